#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The input line of a chat tab with its Send button: Enter or the button hands the text over
// exactly as typed (a line of blanks included) and empties the line.
class TChatInputLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxLength = 500;

    // aButtonText: the button's text and hint.
    explicit TChatInputLine(const QString& aButtonText, QWidget* aParent = nullptr);

    void SetEnabledInput(bool aEnabled);
    [[nodiscard]] QLineEdit* Edit() const { return FEdit; }

Q_SIGNALS:
    void Submitted(const QString& aText);

private:
    void Submit();

    QLineEdit* FEdit = nullptr;
    QToolButton* FButton = nullptr;
};
