// A composer against a hub with real mail and signature stores: an open composer follows the
// signatures the mail settings dialog stores, and a reply or forward ends with its account's
// signature, not with the one the answered message was written with.
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "ComposerStoreFixture.h"

#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubContacts.h"
#include "broker/stores/HubMailNews.h"
#include "compose/composer/EmailMsgEditorPanel.h"
#include "compose/composer/ReplyBuilder.h"
#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "mail/dialogs/EmailConfigDlg.h"
#include "mail/dialogs/MailAccountDialogs.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the real composer and the modal mail settings dialog on the test's own thread, over the
// stores the fixture sets up. Each test stores signatures or an account first, because an account
// refers to its signature by the id that storing returns. The composer then gets the hub, and its
// worker reads accounts and messages in the background. So each change is passed as a step to
// AccountsShownAfter or MessageShownAfter, which connect to the composer's signal before running
// the step and cannot miss an early answer.
class ComposerMailSettingsTest : public TComposerStoreFixture {
protected:
    // Runs the mail settings dialog as the menus do; aEdit changes it before OK.
    bool RunSettings(const std::function<void(TEmailConfigDlg&)>& aEdit) {
        // The dialog call below does not return until the dialog closes, so the edit has to come
        // from a timer that fires inside the dialog's own event loop. The timer repeats because
        // the dialog may not be the active modal widget at the first tick.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<TEmailConfigDlg*>(QApplication::activeModalWidget())) {
                // Stopped before the edit, so that an event loop run by aEdit or accept cannot
                // start the edit a second time.
                poll.stop();
                aEdit(*dialog);
                dialog->accept();
            }
        });
        poll.start();
        return RunMailSettingsDialog(*FHub, nullptr);
    }

    // Gives the names in the order of the box, including the entry for no signature in row 0.
    static QStringList Offered(const TMsgEditorPanel& aBody) {
        QStringList names;
        for (int i = 0; i < aBody.SignaturesCb()->count(); ++i)
            names.append(aBody.SignaturesCb()->itemText(i));
        return names;
    }
};

TEST_F(ComposerMailSettingsTest, AnOpenComposerOffersTheSignaturesTheSettingsStore) {
    // Id 0 goes in with a new signature; the ids used from here on are those read back from the
    // store.
    const std::vector<int32_t> ids =
        StoreSignatures({{.id = 0, .name = u"Work"_s, .contents = u"<p>W</p>"_s}});
    ASSERT_EQ(ids.size(), 1U);
    ASSERT_GT(StoreAccount(ids[0]), 0);
    TEmailMsgEditorPanel composer;
    composer.AfterCreation();
    ASSERT_TRUE(AccountsShownAfter(composer, [&] {
        composer.SetDownloadManager(FHub.get());
        return true;
    }));
    auto* body = composer.findChild<TMsgEditorPanel*>();
    ASSERT_NE(body, nullptr);
    // The text of the entry for no signature is read from the box, so the test does not depend on
    // its wording.
    const QString none = body->SignaturesCb()->itemText(0);
    ASSERT_EQ(Offered(*body), QStringList({none, u"Work"_s}));
    ASSERT_EQ(body->SelectedSignatureID(), ids[0]);
    // Typed before the settings change, so the checks below show that refreshing the signatures
    // leaves the message text alone.
    body->Editor()->setPlainText(u"Hello Bob"_s);

    // Added: offered at once, and the choice stays.
    ASSERT_TRUE(AccountsShownAfter(composer, [&] {
        return RunSettings([](TEmailConfigDlg& aDialog) { aDialog.AddSignature(u"Home"_s, u"<p>H</p>"_s); });
    }));
    EXPECT_EQ(Offered(*body), QStringList({none, u"Work"_s, u"Home"_s}));
    EXPECT_EQ(body->SelectedSignatureID(), ids[0]);
    EXPECT_EQ(body->Editor()->toPlainText(), u"Hello Bob"_s);

    // The chosen one removed: no longer offered, and the message goes without it.
    ASSERT_TRUE(AccountsShownAfter(composer, [&] {
        return RunSettings([](TEmailConfigDlg& aDialog) {
            // The dialog's list has no entry for no signature, so row 0 is Work here, while Work
            // is row 1 in the composer's box.
            aDialog.SignaturesLb()->setCurrentRow(0);
            aDialog.RemoveSelectedSignature();
        });
    }));
    EXPECT_EQ(Offered(*body), QStringList({none, u"Home"_s}));
    // With its signature gone the composer falls back to 0, no signature, and does not move on to
    // Home.
    EXPECT_EQ(body->SelectedSignatureID(), 0);
    EXPECT_EQ(composer.ArticleInfo().FText, u"Hello Bob"_s);
}

TEST_F(ComposerMailSettingsTest, RepliesAndForwardsEndWithTheirAccountsSignature) {
    const std::vector<int32_t> ids =
        StoreSignatures({{.id = 0, .name = u"Work"_s, .contents = u"<p>W</p>"_s},
                         {.id = 0, .name = u"Old"_s, .contents = u"<p>O</p>"_s}});
    ASSERT_EQ(ids.size(), 2U);
    // The account uses Work (ids[0]) and the message below is stored with Old (ids[1]), so the id
    // a composer ends up with tells which of the two it followed.
    const int32_t account = StoreAccount(ids[0]);
    ASSERT_GT(account, 0);
    TArticle received;
    ASSERT_TRUE(received.LoadFromBytes("From: Ann Lee <ann@example.test>\r\nTo: me@example.test\r\n"
                                       "Subject: Plans\r\nMessage-ID: <p-1@example.test>\r\n\r\nNoon?\r\n"));
    // Stored with another signature than its account's.
    const int32_t id = StoreMessage(received, account, TEmailDBThread::FolderInbox, ids[1]);
    ASSERT_GT(id, 0);
    const struct {
        const char* Name;
        int32_t Action;
        int32_t Expected;
    } cases[] = {
        {"new", ComposeAction::New, ids[0]},
        {"reply", ComposeAction::Reply, ids[0]},
        {"reply all", ComposeAction::ReplyAll, ids[0]},
        {"forward", ComposeAction::Forward, ids[0]},
        {"a draft keeps its own", ComposeAction::Edit, ids[1]},
    };
    // A new composer for each case, so no signature choice carries over from the case before.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TEmailMsgEditorPanel composer;
        composer.AfterCreation();
        composer.SetDownloadManager(FHub.get());
        ASSERT_TRUE(
            MessageShownAfter(composer, [&] { return composer.OpenFromStoredMessage(test.Action, id); }));
        // Checks both the choice shown in the box and the id in the message the composer would
        // hand on, since the two could differ.
        EXPECT_EQ(composer.findChild<TMsgEditorPanel*>()->SelectedSignatureID(), test.Expected);
        EXPECT_EQ(composer.ArticleInfo().FSignatureID, test.Expected);
    }
}

TEST_F(ComposerMailSettingsTest, AReplyToAllOfAStoredMessageLeavesOutTheAccountsOwnAddress) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    TArticle received;
    ASSERT_TRUE(received.LoadFromBytes("From: Ann Lee <ann@example.test>\r\nTo: Me <me@example.test>\r\n"
                                       "Cc: Carol <carol@example.test>\r\nSubject: Plans\r\n"
                                       "Message-ID: <p-2@example.test>\r\n\r\nNoon?\r\n"));
    const int32_t id = StoreMessage(received, account, TEmailDBThread::FolderInbox, 0);
    ASSERT_GT(id, 0);
    TEmailMsgEditorPanel composer;
    composer.AfterCreation();
    // Asked for before the worker read the accounts: the reply waits for the sender's address.
    ASSERT_TRUE(MessageShownAfter(composer, [&] {
        composer.SetDownloadManager(FHub.get());
        return composer.OpenFromStoredMessage(ComposeAction::ReplyAll, id);
    }));
    const TArticleInfo info = composer.ArticleInfo();
    const QList<TRecipientItem> expected {{TRecipientItem::KindTo, u"Ann Lee"_s, u"ann@example.test"_s},
                                          {TRecipientItem::KindCc, u"Carol"_s, u"carol@example.test"_s}};
    EXPECT_EQ(info.FRecipients, expected);
    EXPECT_EQ(info.FSubject, u"Re: Plans"_s);
    EXPECT_EQ(info.FFromAddress, u"me@example.test"_s);
}

} // namespace
