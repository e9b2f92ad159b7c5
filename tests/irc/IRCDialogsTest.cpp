/*
 * Drives the IRC dialogs and the bookmark explorer through their widgets, against a hub that runs
 * a real bookmark store in a test folder. The connect form is tested alone, by filling it from a
 * bookmark and reading it back. The other tests send requests to the hub and must wait with
 * SpinUntil until the answer has arrived before they look at a tree, a list or a result. Message
 * boxes would stop a test, so a timer started beforehand reads and closes them. The hub is
 * declared before the dialogs that use it and so outlives them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "../broker/FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "irc/ChatConfigDlg.h"
#include "irc/IRCBookmarkExplorer.h"
#include "irc/IRCBookmarkManager.h"
#include "irc/IRCConnectFrm.h"
#include "storage/CommonBookmark.h"
#include "storage/IRCBookmark.h"
#include "support/HubWithStore.h"
#include "support/ServerBookmarkFileJob.h"
#include "support/SpinUntil.h"

namespace {

// A missing bookmark name counts against the settings only while the name row is shown. A host of
// blanks counts as none. Both nicknames follow the same rule: a digit or a dash may not come
// first, though "alice-2" is fine, and brackets or braces may start the name. User name and
// password stay empty in each row, so they are not required.
TEST(IRCConnectFrmTest, OkIsOfferedOnlyForUsableSettings) {
    const struct {
        const char* Name;
        bool ShowName;
        const char* BookmarkName;
        const char* Host;
        const char* Realname;
        const char* Nickname;
        const char* AltNickname;
        bool Usable;
    } cases[] = {
        {"everything", true, "Libera", "irc.libera.chat", "Real", "alice", "alice_", true},
        {"no name row", false, "", "irc.libera.chat", "Real", "alice", "alice_", true},
        {"bookmark without a name", true, "", "irc.libera.chat", "Real", "alice", "alice_", false},
        {"no host", false, "", "", "Real", "alice", "alice_", false},
        {"blank host", false, "", "   ", "Real", "alice", "alice_", false},
        {"no real name", false, "", "h", "", "alice", "alice_", false},
        {"no nickname", false, "", "h", "Real", "", "alice_", false},
        {"nickname starting with a digit", false, "", "h", "Real", "9alice", "alice_", false},
        {"nickname starting with a dash", false, "", "h", "Real", "-alice", "alice_", false},
        {"nickname with a blank", false, "", "h", "Real", "al ice", "alice_", false},
        {"no alternative nickname", false, "", "h", "Real", "alice", "", false},
        {"alternative starting with a digit", false, "", "h", "Real", "alice", "1alice", false},
        {"letters, a dash and a digit", false, "", "h", "Real", "alice-2", "bob", true},
        {"starting with [", false, "", "h", "Real", "[alice]", "{bob}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TIRCConnectFrm dialog;
        dialog.Prepare(c.ShowName);
        TIRCBookmark settings;
        settings.FName = QString::fromLatin1(c.BookmarkName);
        settings.FHost = QString::fromLatin1(c.Host);
        settings.FRealname = QString::fromLatin1(c.Realname);
        settings.FNickname = QString::fromLatin1(c.Nickname);
        settings.FAltNickname = QString::fromLatin1(c.AltNickname);
        // Filling the fields from a bookmark has to refresh the OK button by itself, as nothing is
        // typed in this test.
        dialog.UpdateFromConfig(settings);
        EXPECT_EQ(dialog.OkBtn()->isEnabled(), c.Usable);
    }
}

TEST(IRCConnectFrmTest, KeepsEverySettingAndTheEncodingThroughAnEdit) {
    TIRCConnectFrm dialog;
    dialog.Prepare(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("IRC bookmark"));
    TIRCBookmark settings;
    settings.FName = QStringLiteral("Libera");
    settings.FHost = QStringLiteral("irc.libera.chat");
    settings.FUsername = QStringLiteral("user");
    settings.FPassword = QStringLiteral("secret");
    settings.FNickname = QStringLiteral("alice");
    settings.FAltNickname = QStringLiteral("alice_");
    settings.FRealname = QStringLiteral("Alice");
    settings.FPort = 6697;
    settings.FUseTLS = true;
    settings.FTextEncoding = 4;
    dialog.UpdateFromConfig(settings);
    // The bookmark stores the encoding as a number and the box shows its name; 4 has to select
    // UTF-8 here and come back as 4 below.
    EXPECT_EQ(dialog.EncodingCb()->currentText(), QStringLiteral("UTF-8"));
    // A new bookmark receives the copy, so the values compared below come from the dialog and not
    // from the settings that filled it.
    TIRCBookmark back;
    dialog.CopyToConfig(back);
    EXPECT_EQ(back.FName, settings.FName);
    EXPECT_EQ(back.FHost, settings.FHost);
    EXPECT_EQ(back.FUsername, settings.FUsername);
    EXPECT_EQ(back.FPassword, settings.FPassword);
    EXPECT_EQ(back.FNickname, settings.FNickname);
    EXPECT_EQ(back.FAltNickname, settings.FAltNickname);
    EXPECT_EQ(back.FRealname, settings.FRealname);
    EXPECT_EQ(back.FPort, 6697);
    EXPECT_TRUE(back.FUseTLS);
    EXPECT_EQ(back.FTextEncoding, 4);

    TIRCConnectFrm connect;
    connect.Prepare(false);
    EXPECT_EQ(connect.windowTitle(), QStringLiteral("Connect"));
    // The dialog is not shown, so isVisible would be false for every field. isVisibleTo asks
    // whether the field would appear along with the dialog.
    EXPECT_FALSE(connect.NameEdt()->isVisibleTo(&connect));
    // No bookmark was loaded into this form, so these are the values a user starts from.
    EXPECT_EQ(connect.PortSpn()->value(), 6667);
    EXPECT_FALSE(connect.UseTLSChk()->isChecked());
}

// OK follows the typing: with TLS chosen and the password left empty, the last field typed offers it
// without the focus leaving it.
TEST(IRCConnectFrmTest, TypingIsCheckedAsItIsTyped) {
    TIRCConnectFrm dialog;
    dialog.Prepare(false);
    dialog.UseTLSChk()->setChecked(true);
    dialog.NicknameEdt()->setText(QStringLiteral("alice"));
    dialog.AltNicknameEdt()->setText(QStringLiteral("alice_"));
    dialog.HostEdt()->setText(QStringLiteral("irc.example.test"));
    // Only the real name is missing at this point, so the next step alone decides about the
    // button.
    EXPECT_FALSE(dialog.OkBtn()->isEnabled());
    // Inserting text does not send editingFinished, which Qt keeps for Return or a loss of focus.
    // The form therefore has to react to the change of the text itself.
    dialog.RealnameEdt()->insert(QStringLiteral("Alice"));
    EXPECT_TRUE(dialog.OkBtn()->isEnabled());
    // The check works in both directions: a field emptied later withdraws OK again.
    dialog.HostEdt()->clear();
    EXPECT_FALSE(dialog.OkBtn()->isEnabled());
}

// A hub running only the IRC bookmark store, on a data folder of its own.
class THubWithIRCStore : public THubWithStore {
public:
    THubWithIRCStore() : THubWithStore(THubThread::htIRCBookmarksStore) {}
};

// The names of a node's children, in order.
QStringList ChildNames(const QTreeWidgetItem* aNode) {
    QStringList names;
    for (int i = 0; i < aNode->childCount(); ++i)
        names.append(aNode->child(i)->text(0));
    return names;
}

// Looks at direct children only and returns the first one with that name, or null, which callers
// have to rule out before using the node.
const QTreeWidgetItem* Child(const QTreeWidgetItem* aNode, const QString& aName) {
    for (int i = 0; i < aNode->childCount(); ++i) {
        if (aNode->child(i)->text(0) == aName)
            return aNode->child(i);
    }
    return nullptr;
}

TEST(IRCBookmarkManagerTest, SavesTheArrangedTreeAndMovesItThroughXBEL) {
    THubWithIRCStore hub;
    ASSERT_TRUE(hub.Started);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("servers.xbel"));
    {
        // The inner block destroys this manager before the second one is created, so what the
        // second shows must have come from the hub and not from widgets still alive.
        TIRCBookmarkManager manager(*hub.Hub);
        ASSERT_TRUE(manager.RequestBookmarks());
        ASSERT_TRUE(SpinUntil([&] { return manager.Loaded(); }));
        // A new store holds the public networks.
        EXPECT_GT(manager.RootNode()->childCount(), 0);
        auto folderBookmark = std::make_unique<TIRCBookmark>();
        folderBookmark->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        folderBookmark->FName = QStringLiteral("Mine");
        // The tree takes over the bookmark, and folderBookmark is empty afterwards. The returned
        // node serves as the parent of the server added next.
        QTreeWidgetItem* mine = manager.AddNode(manager.RootNode(), std::move(folderBookmark));
        auto server = std::make_unique<TIRCBookmark>();
        server->FName = QStringLiteral("Home server");
        server->FHost = QStringLiteral("irc.home.test");
        server->FNickname = QStringLiteral("alice");
        server->FPassword = QStringLiteral("secret");
        server->FPort = 6697;
        server->FUseTLS = true;
        manager.AddNode(mine, std::move(server));
        // False exports and true imports. The export runs before the save, so the file is written
        // from the tree as arranged in the dialog.
        ASSERT_TRUE(RunServerBookmarkFileJob(manager, false, file));
        manager.SaveBookmarks();
        // Saving ends later, when the hub has answered and the dialog is accepted. Leaving the
        // block earlier would destroy the manager with the save still under way.
        ASSERT_TRUE(SpinUntil([&] { return manager.result() == QDialog::Accepted; }));
    }
    TIRCBookmarkManager again(*hub.Hub);
    ASSERT_TRUE(again.RequestBookmarks());
    ASSERT_TRUE(SpinUntil([&] { return again.Loaded(); }));
    const QTreeWidgetItem* mine = Child(again.RootNode(), QStringLiteral("Mine"));
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(ChildNames(mine), QStringList {QStringLiteral("Home server")});
    const TIRCBookmark* saved = again.BookmarkOf(mine->child(0));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->FHost, QStringLiteral("irc.home.test"));
    // The store keeps the password, in contrast to the exported file checked further down.
    EXPECT_EQ(saved->FPassword, QStringLiteral("secret"));
    EXPECT_EQ(saved->FPort, 6697);
    EXPECT_TRUE(saved->FUseTLS);

    // The exported file comes back under a folder of its own, without the password.
    const int before = again.RootNode()->childCount();
    ASSERT_TRUE(RunServerBookmarkFileJob(again, true, file));
    // An import adds exactly one top-level folder, placed last. With 5 children before, it is
    // found at index 5, which is why the old count serves as the index below.
    ASSERT_EQ(again.RootNode()->childCount(), before + 1);
    const QTreeWidgetItem* imported = again.RootNode()->child(before);
    EXPECT_EQ(imported->text(0), QStringLiteral("Imported XBEL bookmarks"));
    // The folder structure survives the trip through the file: Mine sits inside the import folder
    // and still holds its one server.
    const QTreeWidgetItem* importedMine = Child(imported, QStringLiteral("Mine"));
    ASSERT_NE(importedMine, nullptr);
    ASSERT_EQ(importedMine->childCount(), 1);
    const TIRCBookmark* back = again.BookmarkOf(importedMine->child(0));
    EXPECT_EQ(back->FHost, QStringLiteral("irc.home.test"));
    EXPECT_TRUE(back->FPassword.isEmpty());
    EXPECT_EQ(back->FPort, 6697);
    // A file that cannot be found makes the job report failure.
    EXPECT_FALSE(RunServerBookmarkFileJob(again, true, folder.filePath(QStringLiteral("missing.xbel"))));
}

TEST(ChatConfigDlgTest, EditsAWorkingCopyThatTheHubKeeps) {
    THubWithIRCStore hub;
    ASSERT_TRUE(hub.Started);
    TIRCConfig config = StoredIRCConfig(*hub.Hub);
    EXPECT_EQ(config.OtherText.FontStyle, 2);
    // The dialog gets a plain pointer and does not own the hub.
    TChatConfigDlg dialog(hub.Hub.get());
    dialog.SetConfig(config);
    EXPECT_EQ(dialog.AwayMessageEdt()->text(), config.AwayMessage);
    // Setting the text from code does not send editingFinished, so the signal is raised by hand,
    // as if the user had left the field.
    dialog.AwayMessageEdt()->setText(QStringLiteral("Back soon"));
    Q_EMIT dialog.AwayMessageEdt()->editingFinished();
    dialog.AddLineChk()->click();
    EXPECT_EQ(dialog.Config().AwayMessage, QStringLiteral("Back soon"));
    // The comparison with the local config works because the dialog edits a copy: click turns
    // AddLine over in the dialog while config keeps its old value.
    EXPECT_EQ(dialog.Config().AddLine, !config.AddLine);
    ASSERT_TRUE(StoreIRCConfig(*hub.Hub, dialog.Config()));
    const TIRCConfig stored = StoredIRCConfig(*hub.Hub);
    // Reading the configuration back from the hub and comparing it as a whole also covers the
    // settings that were not edited.
    EXPECT_EQ(stored, dialog.Config());

    // The integrity check of the store answers in a box over the dialog, which this watch closes.
    QString answer;
    QTimer watch;
    watch.setInterval(20);
    // A modal box runs an event loop of its own, in which this timer goes on firing. The text is
    // saved before done closes the box, and a tick with no box open does nothing.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    watch.start();
    dialog.CheckBtn()->click();
    // The check is still running right after the click, and OK stays disabled until its answer has
    // been shown and dismissed.
    EXPECT_FALSE(dialog.OkBtn()->isEnabled());
    ASSERT_TRUE(SpinUntil([&] { return !answer.isEmpty(); }));
    EXPECT_EQ(answer, QStringLiteral("The database integrity check was successful."));
    EXPECT_TRUE(dialog.OkBtn()->isEnabled());
}

// The rows' texts.
QStringList RowTexts(const QListWidget* aList) {
    QStringList texts;
    for (int i = 0; i < aList->count(); ++i)
        texts.append(aList->item(i)->text());
    return texts;
}

TEST(IRCBookmarkExplorerTest, WalksTheFoldersHandsServersOverAndDeletesAfterAsking) {
    THubWithIRCStore hub;
    ASSERT_TRUE(hub.Started);
    const auto explorer = NewIRCBookmarkExplorer(*hub.Hub, nullptr);
    std::vector<QString> clicked;
    // The handler records a host for each server handed over. Opening a folder must not call it,
    // which the comparison with a single entry proves later.
    explorer->OnItemClick = [&](const TCommonBookmark& aBookmark) {
        const auto* server = dynamic_cast<const TIRCBookmark*>(&aBookmark);
        clicked.push_back(server != nullptr ? server->FHost : QString());
    };
    // The handler is set first, then AfterCreation starts the loading; until the root arrives,
    // DisplayedFolder is null.
    explorer->AfterCreation();
    const int32_t root = hub.Hub->IRCBookmark_RootBookmarkID();
    ASSERT_TRUE(SpinUntil([&] { return explorer->DisplayedFolder() != nullptr; }));
    EXPECT_EQ(explorer->DisplayedFolder()->FID, root);
    QListWidget* list = explorer->List();
    ASSERT_GT(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Add this server to bookmarks"));
    EXPECT_FALSE(RowTexts(list).contains(QStringLiteral(".."))) << "the root has no way up";

    // A network's folder opens, shows the way up and hands its servers over.
    QListWidgetItem* network = list->item(1);
    // In the root, row 0 offers to add a server, so the bookmarks begin at row 1. Inside a folder
    // the way up takes row 1 and they begin at row 2.
    const TCommonBookmark* networkFolder = explorer->BookmarkOf(network);
    ASSERT_NE(networkFolder, nullptr);
    ASSERT_EQ(networkFolder->FBookmarkType, TCommonBookmark::BOOKMARK_FOLDER);
    // The ID is copied because opening the folder replaces the rows, and the wait below needs a
    // value that does not hang on the old ones.
    const int32_t networkID = networkFolder->FID;
    explorer->ActivateRow(network);
    ASSERT_TRUE(SpinUntil([&] { return explorer->DisplayedFolder()->FID == networkID; }));
    ASSERT_GT(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral(".."));
    const auto* server = dynamic_cast<const TIRCBookmark*>(explorer->BookmarkOf(list->item(2)));
    ASSERT_NE(server, nullptr);
    // Host and name are copied for the same reason: they are compared after the server itself has
    // been deleted.
    const QString host = server->FHost;
    const QString name = server->FName;
    explorer->ActivateRow(list->item(2));
    EXPECT_EQ(clicked, std::vector<QString> {host});

    // Deleting asks first: No keeps the server, Yes deletes it.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        QString asked;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->done(yes ? QMessageBox::Yes : QMessageBox::No);
            }
        });
        watch.start();
        const int rows = list->count();
        // The question is asked and answered inside this call, so the timer has to be running
        // already and asked can be checked right after it. The pass with No comes first, as it
        // leaves the server in place for the pass with Yes.
        explorer->DeleteRow(list->item(2));
        EXPECT_EQ(asked, name);
        // A deletion has to go through the hub, so the shorter list is waited for; after No the
        // count is compared at once.
        if (yes)
            EXPECT_TRUE(SpinUntil([&] { return list->count() == rows - 1; }));
        else
            EXPECT_EQ(list->count(), rows);
    }
    EXPECT_FALSE(RowTexts(list).contains(name));

    // Row 1 is still the way up after the deletion and leads back to the root.
    explorer->ActivateRow(list->item(1));
    EXPECT_TRUE(SpinUntil([&] { return explorer->DisplayedFolder()->FID == root; }));
}

} // namespace
