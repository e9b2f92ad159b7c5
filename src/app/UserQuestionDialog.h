#pragma once

#include <QDialog>

#include "broker/logins/UserQuestions.h"

class QLineEdit;

// Asks the user one question a fetch worker waits on: a login for a server's realm (user name and
// password), or whether to go on with a certificate that failed its check.
class TUserQuestionDialog : public QDialog {
    Q_OBJECT

public:
    TUserQuestionDialog(const TUserQuestion& aQuestion, QWidget* aParent = nullptr);

    // What the user chose once the dialog has closed: refused unless it was accepted.
    [[nodiscard]] TUserAnswer Answer() const;

private:
    QLineEdit* FUsername = nullptr;
    QLineEdit* FPassword = nullptr;
};
