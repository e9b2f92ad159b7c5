#pragma once

#include <cstdint>

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

// The panel shown while an IMAP account downloads many messages: what is going on, how far it
// got, and a button that cancels the rest (what came in so far is kept). GUI thread.
class TMailProgressPanel : public QFrame {
    Q_OBJECT

public:
    explicit TMailProgressPanel(QWidget* aParent = nullptr);

    // Shows the panel for aAccountID's download of aTotal messages, at 0.
    void Start(int32_t aAccountID, const QString& aTitle, int32_t aTotal);
    // The messages done so far; true once they reach the total.
    bool SetPosition(int32_t aPosition);
    // Hides the panel; the account is then none (-1).
    void Finish();
    void UpdateTranslation();

    [[nodiscard]] int32_t AccountID() const { return FAccountID; }
    [[nodiscard]] QProgressBar* Bar() const { return FBar; }
    [[nodiscard]] QPushButton* CancelBtn() const { return FCancelBtn; }

Q_SIGNALS:
    // The user asked to stop the download of AccountID; the owner hides the panel.
    void Cancelled(int32_t aAccountID);

private:
    QLabel* FTitle = nullptr;
    QProgressBar* FBar = nullptr;
    QPushButton* FCancelBtn = nullptr;
    int32_t FAccountID = -1;
};
