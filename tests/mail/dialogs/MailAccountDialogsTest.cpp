// The account form, the wizard and the label editor as the user drives them: ports that follow
// the type and TLS choice, when OK and Save are offered, and the accounts they hand back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "core/EmailConfig.h"
#include "mail/dialogs/EmailAccountConfigForm.h"
#include "mail/dialogs/EmailConfigWizard.h"
#include "mail/dialogs/LabelEditorFrm.h"
#include "mail/dialogs/MailAccountRules.h"
#include "mail/dialogs/MailServerPage.h"
#include "storage/contacts/SignatureDBThread.h"

using namespace Qt::StringLiterals;

namespace {

void FillServer(TMailServerPage& aPage, const QString& aHost, const QString& aUser,
                const QString& aPassword) {
    aPage.HostEdt()->setText(aHost);
    aPage.UsernameEdt()->setText(aUser);
    if (aPage.PasswordEdt() != nullptr)
        aPage.PasswordEdt()->setText(aPassword);
}

TMailAccount StoredIMAPAccount() {
    TMailAccount account;
    InitArticlesFlagsCfgArray(account.Config.FlagsCfg);
    account.Config.ID = 5;
    account.Config.Name = u"Work"_s;
    account.Config.Address = u"me@example.test"_s;
    account.Config.Incoming = {.user = u"me"_s,
                               .password = u"pw"_s,
                               .host = u"imap.example.test"_s,
                               .port = 1143,
                               .acctype = TEmailConfig::AccountIMAP,
                               .secauth = SecAuthLogin,
                               .usetls = TLSItemRequired};
    account.Config.Outgoing = {.user = u"me"_s,
                               .password = u"pw"_s,
                               .host = u"smtp.example.test"_s,
                               .port = 587,
                               .acctype = TEmailConfig::AccountSMTP,
                               .secauth = SecAuthCRAMMD5,
                               .usetls = TLSItemRequired};
    account.Config.KeepAlive = 0;
    account.Config.Filters = {TFilterItem {.ID = 3, .AccountID = 5, .Field = 1, .SearchStr = u"x"_s}};
    return account;
}

TEST(EmailAccountConfigForm, ANewAccountsPortsFollowTypeAndTLS) {
    TEmailAccountConfigForm form(nullptr, {});
    form.SetAccount(TMailAccount {});
    TMailServerPage& in = *form.IncomingPage();
    TMailServerPage& out = *form.OutgoingPage();
    EXPECT_EQ(in.PortEdt()->text(), u"110"_s);
    EXPECT_EQ(out.PortEdt()->text(), u"25"_s);
    in.AccountTypeCb()->setCurrentIndex(1);
    EXPECT_EQ(in.PortEdt()->text(), u"143"_s);
    in.TLSCb()->setCurrentIndex(TLSItemImplicit);
    EXPECT_EQ(in.DefaultPortValueLbl()->text(), u"993"_s);
    // The port shown was the default: it follows, as the label does.
    EXPECT_EQ(in.PortEdt()->text(), u"993"_s);
    out.TLSCb()->setCurrentIndex(TLSItemImplicit);
    EXPECT_EQ(out.PortEdt()->text(), u"465"_s);
    // A port the user typed stays.
    out.PortEdt()->setText(u"2465"_s);
    out.TLSCb()->setCurrentIndex(TLSItemRequired);
    EXPECT_EQ(out.PortEdt()->text(), u"2465"_s);
    EXPECT_EQ(out.DefaultPortValueLbl()->text(), u"25"_s);
}

TEST(EmailAccountConfigForm, AStoredAccountKeepsItsPortsAndComesBackWhole) {
    TEmailAccountConfigForm form(nullptr, {});
    const TMailAccount stored = StoredIMAPAccount();
    form.SetAccount(stored);
    TMailServerPage& in = *form.IncomingPage();
    EXPECT_EQ(in.PortEdt()->text(), u"1143"_s);
    EXPECT_EQ(in.AuthenticationCb()->currentIndex(), 2);
    // Switching a stored account's type leaves its port.
    in.AccountTypeCb()->setCurrentIndex(0);
    EXPECT_EQ(in.PortEdt()->text(), u"1143"_s);
    in.AccountTypeCb()->setCurrentIndex(1);
    EXPECT_FALSE(form.CheckNewMessagesChk()->isChecked());
    EXPECT_EQ(form.UpdateEdt()->value(), 30);
    ASSERT_TRUE(form.OkBtn()->isEnabled());
    const TMailAccount result = form.Account();
    EXPECT_EQ(result.Config.ID, 5);
    EXPECT_EQ(result.Config.Incoming, stored.Config.Incoming);
    EXPECT_EQ(result.Config.Outgoing, stored.Config.Outgoing);
    EXPECT_EQ(result.Config.Filters, stored.Config.Filters);
    EXPECT_EQ(result.Config.KeepAlive, 0);
    EXPECT_TRUE(result.Config.Modified);
}

TEST(EmailAccountConfigForm, OkNeedsEveryLoginFieldAndUsablePorts) {
    TEmailAccountConfigForm form(nullptr, {});
    form.SetAccount(TMailAccount {});
    form.NameEdt()->setText(u"Home"_s);
    form.AddressEdt()->setText(u"me@example.test"_s);
    FillServer(*form.IncomingPage(), u"pop.example.test"_s, u"me"_s, u"pw"_s);
    FillServer(*form.OutgoingPage(), u"smtp.example.test"_s, u"me"_s, u"pw"_s);
    EXPECT_TRUE(form.OkBtn()->isEnabled());
    for (const QString& port : {u"0"_s, u"70000"_s, QString()}) {
        SCOPED_TRACE(port.toStdString());
        form.IncomingPage()->PortEdt()->setText(port);
        EXPECT_FALSE(form.OkBtn()->isEnabled());
    }
    form.IncomingPage()->PortEdt()->setText(u"110"_s);
    // An outgoing server without a login needs no user or password.
    FillServer(*form.OutgoingPage(), u"smtp.example.test"_s, QString(), QString());
    EXPECT_FALSE(form.OkBtn()->isEnabled());
    form.OutgoingPage()->AuthenticationCb()->setCurrentIndex(0);
    EXPECT_TRUE(form.OkBtn()->isEnabled());
    EXPECT_EQ(form.Account().Config.Outgoing.secauth, SecAuthNone);
}

TEST(EmailAccountConfigForm, SchedulerSignatureAndLabelsReachTheAccount) {
    const std::vector<TSignatureInfo> signatures {{.id = 4, .name = u"Short"_s},
                                                  {.id = 9, .name = u"Gone"_s, .deleted = true},
                                                  {.id = 12, .name = u"Long"_s}};
    TEmailAccountConfigForm form(nullptr, signatures);
    TMailAccount stored = StoredIMAPAccount();
    stored.SignatureID = 12;
    stored.VCardID = 77;
    stored.Config.FlagsCfg[2] = {
        .Field = 3, .ImageIdx = 4, .SearchStr = u"[list]"_s, .Description = u"Lists"_s};
    form.SetAccount(stored);
    // "No signature", then the signatures not removed.
    ASSERT_EQ(form.SignaturesCb()->count(), 3);
    EXPECT_EQ(form.SignaturesCb()->currentText(), u"Long"_s);
    EXPECT_EQ(form.FlagsGrd()->item(2, 1)->text(), u"[list]"_s);
    form.CheckNewMessagesChk()->setChecked(true);
    form.UpdateEdt()->setValue(45);
    form.SignaturesCb()->setCurrentIndex(0);
    const TMailAccount result = form.Account();
    EXPECT_EQ(result.Config.KeepAlive, 2700000);
    EXPECT_EQ(result.SignatureID, 0);
    EXPECT_EQ(result.Config.FlagsCfg[2].Description, u"Lists"_s);
    // Without the hub's contacts the vCard is not offered, and the account keeps its own.
    EXPECT_FALSE(form.SelectedVCardLbl()->isVisibleTo(&form));
    EXPECT_EQ(result.VCardID, 77);
}

TEST(EmailAccountConfigForm, ThePlainTextPasswordChoiceIsShownAndHandedBack) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        TMailAccount stored = StoredIMAPAccount();
        stored.Config.AllowPlainTextPassword = allowed;
        TEmailAccountConfigForm form(nullptr, {});
        form.SetAccount(stored);
        EXPECT_EQ(form.PlainTextPasswordChk()->isChecked(), allowed);
        EXPECT_EQ(form.Account().Config.AllowPlainTextPassword, allowed);
        form.PlainTextPasswordChk()->setChecked(!allowed);
        EXPECT_EQ(form.Account().Config.AllowPlainTextPassword, !allowed);
    }
    // A new account starts refusing.
    TEmailAccountConfigForm form(nullptr, {});
    form.SetAccount(TMailAccount {});
    EXPECT_FALSE(form.PlainTextPasswordChk()->isChecked());
}

TEST(LabelEditorFrm, OkNeedsARuleATextAPictureAndADescription) {
    const QStringList fields {u"None"_s, u"From"_s, u"To"_s, u"Subject"_s};
    TLabelEditorFrm editor(fields);
    // A cleared label: no picture chosen, nothing to confirm.
    EXPECT_EQ(editor.ImageCb()->currentIndex(), -1);
    EXPECT_FALSE(editor.OkBtn()->isEnabled());
    editor.TextEdt()->setText(u"boss"_s);
    editor.ImageCb()->setCurrentIndex(3);
    editor.DescriptionEdt()->setText(u"Boss"_s);
    // The field "None" makes no rule.
    EXPECT_FALSE(editor.OkBtn()->isEnabled());
    editor.FieldCb()->setCurrentIndex(1);
    EXPECT_TRUE(editor.OkBtn()->isEnabled());
    const TArticlesFlagsCfg label = editor.FlagsCfg();
    EXPECT_EQ(label, (TArticlesFlagsCfg {
                         .Field = 1, .ImageIdx = 3, .SearchStr = u"boss"_s, .Description = u"Boss"_s}));
    TLabelEditorViewer viewer;
    EXPECT_FALSE(viewer.Execute({}, nullptr));
}

TEST(EmailConfigWizard, SaveWaitsForTheOutgoingServerAndOnePasswordServesBoth) {
    TEmailConfigWizard wizard(nullptr);
    wizard.NameEdt()->setText(u"Home"_s);
    wizard.AddressEdt()->setText(u"me@example.test"_s);
    wizard.PasswordEdt()->setText(u"pw"_s);
    wizard.ShowStep(1);
    FillServer(*wizard.IncomingPage(), u"pop.example.test"_s, u"me"_s, {});
    wizard.ShowStep(2);
    EXPECT_TRUE(wizard.SaveBtn()->isVisible() || !wizard.isVisible());
    EXPECT_FALSE(wizard.SaveBtn()->isEnabled());
    wizard.OutgoingPage()->HostEdt()->setText(u"smtp.example.test"_s);
    EXPECT_FALSE(wizard.SaveBtn()->isEnabled());
    wizard.OutgoingPage()->UsernameEdt()->setText(u"me"_s);
    EXPECT_TRUE(wizard.SaveBtn()->isEnabled());
    const TMailAccount account = wizard.Account();
    EXPECT_EQ(account.Config.Incoming.password, u"pw"_s);
    EXPECT_EQ(account.Config.Outgoing.password, u"pw"_s);
    EXPECT_TRUE(account.ReplyTo.isEmpty());
    EXPECT_EQ(account.Config.ID, 0);
    // Test on a step without a hub does nothing and leaves the steps usable.
    wizard.TestBtn()->click();
    EXPECT_TRUE(wizard.PrevBtn()->isEnabled());
}

TEST(EmailConfigWizard, AKnownDomainFillsBothServersAndIMAPMovesThePort) {
    TEmailConfigWizard wizard(nullptr);
    wizard.AddressEdt()->setText(u"Jane@Free.FR"_s);
    wizard.PasswordEdt()->setText(u"pw"_s);
    wizard.ApplyProviderPreset();
    TMailServerPage& in = *wizard.IncomingPage();
    EXPECT_EQ(in.HostEdt()->text(), u"pop.free.fr"_s);
    EXPECT_EQ(in.UsernameEdt()->text(), u"Jane"_s);
    EXPECT_EQ(in.PortEdt()->text(), u"995"_s);
    EXPECT_EQ(wizard.OutgoingPage()->PortEdt()->text(), u"465"_s);
    EXPECT_EQ(wizard.OutgoingPage()->TLSCb()->currentIndex(), TLSItemImplicit);
    in.AccountTypeCb()->setCurrentIndex(1);
    EXPECT_EQ(in.PortEdt()->text(), u"993"_s);
    in.AccountTypeCb()->setCurrentIndex(0);
    EXPECT_EQ(in.PortEdt()->text(), u"995"_s);
}

} // namespace
