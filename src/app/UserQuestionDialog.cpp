#include "app/UserQuestionDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TUserQuestionDialog::TUserQuestionDialog(const TUserQuestion& aQuestion, QWidget* aParent)
    : QDialog(aParent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(this);
    if (aQuestion.Kind == TUserQuestion::TKind::Login) {
        setWindowTitle(tr("Login"));
        QString text = tr("The server %1 asks for a user name and password").arg(aQuestion.Host);
        if (!aQuestion.Realm.isEmpty())
            text += tr(" for \"%1\"").arg(aQuestion.Realm);
        text += u'.';
        if (aQuestion.Rejected)
            text += u'\n' + tr("The user name or password given before was not accepted.");
        // Server-chosen texts are shown as plain text, never as markup.
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
        auto* form = new QFormLayout;
        FUsername = new QLineEdit(this);
        FUsername->setObjectName(QStringLiteral("username"));
        FPassword = new QLineEdit(this);
        FPassword->setObjectName(QStringLiteral("password"));
        FPassword->setEchoMode(QLineEdit::Password);
        form->addRow(tr("User name:"), FUsername);
        form->addRow(tr("Password:"), FPassword);
        layout->addLayout(form);
        buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    } else {
        setWindowTitle(tr("Certificate"));
        auto* label = new QLabel(aQuestion.Host + QStringLiteral("\n\n") + aQuestion.Text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
        buttons->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        // Going on with a flawed certificate must be a deliberate choice.
        buttons->button(QDialogButtonBox::No)->setDefault(true);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TUserAnswer TUserQuestionDialog::Answer() const {
    TUserAnswer answer;
    answer.Accepted = result() == QDialog::Accepted;
    if (answer.Accepted && FUsername != nullptr) {
        answer.Username = FUsername->text();
        answer.Password = FPassword->text();
    }
    return answer;
}
