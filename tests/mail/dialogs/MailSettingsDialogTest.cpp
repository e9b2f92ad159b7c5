// The mail settings dialog on its copies (accounts, signatures, options), the signature editor, and
// a signature from the editor at the end of a new message.
#include <climits>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ComposerStoreFixture.h"

#include "compose/composer/EmailMsgEditorPanel.h"
#include "compose/composer/ReplyBuilder.h"
#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "storage/messages/Article.h"
#include "mail/dialogs/EmailConfigDlg.h"
#include "mail/dialogs/MailAccountRules.h"
#include "mail/dialogs/SignatureEditor.h"

using namespace Qt::StringLiterals;

namespace {

TMailAccount Account(int32_t aID, const QString& aName, const QString& aAddress, bool aDefault = false) {
    TMailAccount account;
    account.Config.ID = aID;
    account.Config.Name = aName;
    account.Config.Address = aAddress;
    account.DefaultCfg = aDefault;
    return account;
}

TEST(EmailConfigDlg, RemovingAndAddingAccountsKeepsOneDefault) {
    TEmailConfigDlg dialog(nullptr);
    dialog.SetData({Account(1, u"Home"_s, u"me@home.test"_s, true), Account(2, u"Work"_s, u"me@work.test"_s)},
                   {}, {});
    ASSERT_EQ(dialog.AccountsLb()->topLevelItemCount(), 2);
    EXPECT_FALSE(dialog.EditAccountBtn()->isEnabled());
    dialog.AccountsLb()->setCurrentItem(dialog.AccountsLb()->topLevelItem(0));
    EXPECT_TRUE(dialog.EditAccountBtn()->isEnabled());
    dialog.RemoveSelectedAccount();
    ASSERT_EQ(dialog.AccountsLb()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.AccountsLb()->topLevelItem(0)->text(0), u"Work"_s);
    // The removed account stays in the copy, marked, for the store to delete.
    ASSERT_EQ(dialog.Accounts().size(), 2u);
    EXPECT_TRUE(dialog.Accounts()[0].Config.Deleted);
    EXPECT_TRUE(dialog.Accounts()[1].DefaultCfg);
    EXPECT_TRUE(dialog.Accounts()[1].Config.Modified);
    dialog.AddAccount(Account(0, u"New"_s, u"new@example.test"_s, true));
    EXPECT_FALSE(dialog.Accounts()[1].DefaultCfg);
    EXPECT_TRUE(dialog.Accounts()[2].DefaultCfg);
    // Two new accounts, both without an id, are edited one at a time.
    dialog.AddAccount(Account(0, u"Other"_s, u"other@example.test"_s));
    dialog.AccountsLb()->setCurrentItem(dialog.AccountsLb()->topLevelItem(2));
    TMailAccount renamed = dialog.Accounts()[3];
    renamed.Config.Name = u"Renamed"_s;
    dialog.EditSelectedAccount(renamed);
    EXPECT_EQ(dialog.Accounts()[2].Config.Name, u"New"_s);
    EXPECT_EQ(dialog.Accounts()[3].Config.Name, u"Renamed"_s);
}

TEST(EmailConfigDlg, TheRemovalQuestionNamesTheAccount) {
    const QString head = u"Are you sure you want to delete that email account?\n\n"
                         u"All the messages in that account will be lost if it's deleted.\n\n"_s;
    const struct {
        const char16_t* Name;
        const char16_t* Address;
        const char16_t* Last;
    } cases[] = {
        {u"Home", u"me@home.test", u"\nAccount : Home (me@home.test)"},
        {u"Home", u"", u"\nAccount : Home"},
        {u"", u"me@home.test", u"\nAccount : me@home.test"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Last).toStdString());
        EXPECT_EQ(TEmailConfigDlg::RemovalQuestion(
                      Account(1, QString::fromUtf16(c.Name), QString::fromUtf16(c.Address))),
                  head + QString::fromUtf16(c.Last));
    }
}

TEST(EmailConfigDlg, SignaturesAddedHereKeepTheirOwnIdsUntilStored) {
    TEmailConfigDlg dialog(nullptr);
    dialog.SetData({}, {{.id = 3, .name = u"Old"_s, .contents = u"<p>old</p>"_s}}, {});
    dialog.AddSignature(u"First"_s, u"<p>1</p>"_s);
    dialog.AddSignature(u"Second"_s, u"<p>2</p>"_s);
    ASSERT_EQ(dialog.SignaturesLb()->count(), 3);
    const std::vector<TSignatureInfo>& signatures = dialog.Signatures();
    EXPECT_LE(signatures[1].id, 0);
    EXPECT_LE(signatures[2].id, 0);
    EXPECT_NE(signatures[1].id, signatures[2].id);
    // Added and removed again: handed back marked, with its new-signature id.
    dialog.SignaturesLb()->setCurrentRow(1);
    dialog.RemoveSelectedSignature();
    EXPECT_EQ(dialog.SignaturesLb()->count(), 2);
    EXPECT_TRUE(dialog.Signatures()[1].deleted);
    EXPECT_EQ(dialog.Signatures()[1].id, INT32_MIN);
    dialog.SignaturesLb()->setCurrentRow(0);
    dialog.EditSelectedSignature(u"Older"_s, u"<p>older</p>"_s);
    EXPECT_TRUE(dialog.Signatures()[0].modified);
    EXPECT_EQ(dialog.Signatures()[0].name, u"Older"_s);
}

TEST(EmailConfigDlg, AFontThatIsNotInstalledGivesTheFirstFont) {
    TEmailConfigDlg dialog(nullptr);
    TMailOptions options;
    options.DefaultFont = u"No Such Font 12345"_s;
    options.ReplyOptions = 2;
    options.ForwardOptions = 1;
    options.PanelArrangement = 1;
    options.AskOpenLink = false;
    options.LoadExternalLinks = true;
    dialog.SetData({}, {}, options);
    ASSERT_GT(dialog.DefaultFontCmb()->count(), 0);
    TMailOptions expected = options;
    expected.DefaultFont = dialog.DefaultFontCmb()->itemText(0);
    EXPECT_EQ(dialog.Options(), expected);
}

TEST(MailAccountRules, AccountsGetTheStoredIdsOfSignaturesAddedWithThem) {
    const std::vector<TSignatureInfo> before {{.id = 3, .name = u"Old"_s}};
    const std::vector<TSignatureInfo> edited {{.id = 3, .name = u"Old"_s},
                                              {.id = INT32_MIN, .name = u"Gone"_s, .deleted = true},
                                              {.id = INT32_MIN + 1, .name = u"A"_s},
                                              {.id = INT32_MIN + 2, .name = u"B"_s}};
    const std::vector<TSignatureInfo> stored {
        {.id = 3, .name = u"Old"_s}, {.id = 8, .name = u"A"_s}, {.id = 9, .name = u"B"_s}};
    std::vector<TMailAccount> accounts(4);
    accounts[0].SignatureID = 3;
    accounts[1].SignatureID = INT32_MIN + 2;
    accounts[2].SignatureID = INT32_MIN;
    accounts[3].SignatureID = INT32_MIN + 1;
    MapNewSignatureIDs(accounts, edited, before, stored);
    EXPECT_EQ(accounts[0].SignatureID, 3);
    EXPECT_EQ(accounts[1].SignatureID, 9);
    EXPECT_EQ(accounts[2].SignatureID, 0);
    EXPECT_EQ(accounts[3].SignatureID, 8);
    EXPECT_FALSE(accounts[0].Config.Modified);
    EXPECT_TRUE(accounts[1].Config.Modified);
}

TEST(SignatureEditor, ANameOfBlanksCannotBeConfirmed) {
    TSignatureEditor editor;
    EXPECT_FALSE(editor.OkBtn()->isEnabled());
    editor.NameEdt()->setText(u"   "_s);
    EXPECT_FALSE(editor.OkBtn()->isEnabled());
    editor.NameEdt()->setText(u" Work "_s);
    EXPECT_TRUE(editor.OkBtn()->isEnabled());
    EXPECT_EQ(editor.SigName(), u"Work"_s);
    // Without a text there is no signature to give back.
    EXPECT_TRUE(editor.SigContents().isEmpty());
}

TEST(SignatureEditor, ASignatureComesBackWithItsTextAndBold) {
    TSignatureEditor first;
    first.SetSigContents(u"<p><b>Jane Doe</b></p><p>Corvalune &amp; Co</p>"_s);
    const QString fragment = first.SigContents();
    ASSERT_FALSE(fragment.isEmpty());
    EXPECT_FALSE(fragment.contains(u"<html"_s, Qt::CaseInsensitive));
    TSignatureEditor second;
    second.SetSigContents(fragment);
    EXPECT_EQ(second.Editor()->toPlainText(), u"Jane Doe\nCorvalune & Co"_s);
    QTextCursor cursor(second.Editor()->document());
    cursor.setPosition(2);
    EXPECT_TRUE(cursor.charFormat().font().bold());
    cursor.setPosition(12);
    EXPECT_FALSE(cursor.charFormat().font().bold());
    // Loading and saving again changes nothing.
    EXPECT_EQ(second.SigContents(), fragment);
}

TEST(SignatureEditor, WritesOnTheMessageEditorWithItsBarAndNoSignatureChoice) {
    TSignatureEditor editor;
    ASSERT_NE(editor.SigEditorPnl(), nullptr);
    EXPECT_EQ(editor.SigEditorPnl()->Editor(), editor.Editor());
    EXPECT_NE(editor.SigEditorPnl()->findChild<QWidget*>(u"EditorToolBar"_s), nullptr);
    EXPECT_TRUE(editor.SigEditorPnl()->SignaturesCb()->isHidden());
}

class SignatureEditorDraftTest : public TComposerStoreFixture {};

// A signature written in the editor, chosen in a new message's composer, ends the message's HTML and
// text; the draft stored and opened again shows the text once and the signature chosen, not in the
// text.
TEST_F(SignatureEditorDraftTest, ASavedSignatureEndsANewMessageAndItsDraftOnce) {
    TSignatureEditor editor;
    editor.SetSigName(u"Work"_s);
    editor.SetSigContents(u"<p><b>Jane Doe</b></p>"_s);
    const QString fragment = editor.SigContents();
    ASSERT_TRUE(fragment.contains(u"MsgSig"_s)) << qPrintable(fragment);
    const std::vector<TSignatureInfo> signatures {{.id = 3, .name = editor.SigName(), .contents = fragment}};

    TEmailMsgEditorPanel composer;
    composer.AfterCreation();
    auto* body = composer.findChild<TMsgEditorPanel*>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->SignaturesCb()->isHidden());
    ASSERT_TRUE(body->CopyFromSignatureInfoArray(signatures));
    body->SetSelectedSignatureID(3);
    body->Editor()->setPlainText(u"Hello Bob"_s);
    const TArticleInfo info = composer.ArticleInfo();
    EXPECT_EQ(info.FSignatureID, 3);
    EXPECT_EQ(info.FText, u"Hello Bob\n\nJane Doe"_s);
    const qsizetype end = info.FHTML.lastIndexOf(u"</body>"_s);
    EXPECT_LT(info.FHTML.indexOf(u"Hello Bob"_s), info.FHTML.indexOf(fragment)) << qPrintable(info.FHTML);
    EXPECT_EQ(info.FHTML.indexOf(fragment), end - fragment.size()) << qPrintable(info.FHTML);

    // The same signature in the store, the message kept as a draft with it.
    const std::vector<int32_t> stored =
        StoreSignatures({{.id = 0, .name = editor.SigName(), .contents = fragment}});
    ASSERT_EQ(stored.size(), 1U);
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    TArticle message;
    ASSERT_TRUE(message.CopyFromInfo(info, false));
    const int32_t id = StoreMessage(message, account, TEmailDBThread::FolderDraft, stored[0]);
    ASSERT_GT(id, 0);
    TEmailMsgEditorPanel draft;
    draft.AfterCreation();
    auto* draftBody = draft.findChild<TMsgEditorPanel*>();
    ASSERT_TRUE(MessageShownAfter(draft, [&] {
        draft.SetDownloadManager(FHub.get());
        return draft.OpenFromStoredMessage(ComposeAction::Edit, id);
    }));
    EXPECT_EQ(draftBody->Editor()->toPlainText(), u"Hello Bob"_s);
    EXPECT_EQ(draftBody->SelectedSignatureID(), stored[0]);
    EXPECT_EQ(draft.ArticleInfo().FHTML.count(u"MsgSig"_s), 1);
}

} // namespace
