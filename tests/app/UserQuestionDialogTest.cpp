/*
 * Builds the question dialog for a login and for a certificate, presses one of its standard
 * buttons and compares the answer with what that button should give. The dialogs are never run
 * modally: click() emits its signals before it returns, so Answer() can be read on the next line.
 * Each button gets a dialog of its own, so no earlier choice lingers.
 */
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/UserQuestionDialog.h"

namespace {

TUserQuestion LoginQuestion() {
    TUserQuestion question;
    question.Kind = TUserQuestion::TKind::Login;
    question.Host = QStringLiteral("example.org");
    question.Realm = QStringLiteral("staff");
    return question;
}

TEST(UserQuestionDialog, LoginAnswerCarriesWhatWasTypedOnlyWhenAccepted) {
    const struct {
        const char* Name;
        QDialogButtonBox::StandardButton Button;
        bool Accepted;
    } cases[] = {{"Ok", QDialogButtonBox::Ok, true}, {"Cancel", QDialogButtonBox::Cancel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUserQuestionDialog dialog(LoginQuestion());
        // The fields are found by object name, so renaming them in the dialog makes these lookups
        // return null.
        auto* username = dialog.findChild<QLineEdit*>(QStringLiteral("username"));
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("password"));
        ASSERT_NE(username, nullptr);
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        username->setText(QStringLiteral("alice"));
        password->setText(QStringLiteral("s3cret"));
        dialog.findChild<QDialogButtonBox*>()->button(c.Button)->click();

        const TUserAnswer answer = dialog.Answer();
        EXPECT_EQ(answer.Accepted, c.Accepted);
        // The text is typed before either button is pressed, so after Cancel the empty strings
        // show that the dialog held it back.
        EXPECT_EQ(answer.Username, c.Accepted ? QStringLiteral("alice") : QString());
        EXPECT_EQ(answer.Password, c.Accepted ? QStringLiteral("s3cret") : QString());
    }
}

TEST(UserQuestionDialog, CertificateIsRefusedUnlessYesIsChosen) {
    TUserQuestion question;
    question.Kind = TUserQuestion::TKind::Certificate;
    question.Host = QStringLiteral("example.org");
    question.Text = QStringLiteral("The certificate has expired.");
    const struct {
        const char* Name;
        QDialogButtonBox::StandardButton Button;
        bool Accepted;
    } cases[] = {{"Yes", QDialogButtonBox::Yes, true}, {"No", QDialogButtonBox::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUserQuestionDialog dialog(question);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // Without a name findChild matches a line edit at any depth, so null means that this kind
        // of question has no input field at all.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(), nullptr);
        // Enter alone must not go on with the certificate.
        EXPECT_TRUE(buttons->button(QDialogButtonBox::No)->isDefault());
        buttons->button(c.Button)->click();
        EXPECT_EQ(dialog.Answer().Accepted, c.Accepted);
    }
}

} // namespace
