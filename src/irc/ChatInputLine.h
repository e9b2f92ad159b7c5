#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The input line of a chat tab with its Send button: Enter or the button hands the text over
// exactly as typed (a line of blanks included) and empties the line. Where lines go out as text,
// one starting with "/" is first confirmed: users of other IRC clients type commands that way
// ("/msg NickServ identify ..."), and such a line would publish what it holds.
class TChatInputLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxLength = 500;

    // aButtonText: the button's text and hint.
    explicit TChatInputLine(const QString& aButtonText, QWidget* aParent = nullptr);

    void SetButtonText(const QString& aText);
    // Lines starting with "/" are asked about before they are handed over.
    void SetConfirmsSlashLines(bool aValue) { FConfirmsSlashLines = aValue; }
    void SetEnabledInput(bool aEnabled);
    [[nodiscard]] QLineEdit* Edit() const { return FEdit; }

Q_SIGNALS:
    void Submitted(const QString& aText);

private:
    void Submit();
    void ConfirmSlashLine(const QString& aText);

    QLineEdit* FEdit = nullptr;
    QToolButton* FButton = nullptr;
    bool FConfirmsSlashLines = false;
};
