#include <memory>
#include <vector>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "platform/base/NamedMutex.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarkStoreSupport.h"
#include "storage/DatabaseMessages.h"
#include "storage/DatabaseThread.h"
#include "storage/FTPBookmark.h"
#include "storage/FTPBookmarksDBThread.h"
#include "storage/IRCBookmark.h"
#include "storage/IRCBookmarksDBThread.h"
#include "support/Printers.h"

namespace {

// The columns of the FTP table before the connection settings were added.
const QString OldFTPTable = QStringLiteral(
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,ftpbk_type INTEGER,ftpbk_host TEXT,ftpbk_username TEXT,"
    "ftpbk_password TEXT,ftpbk_account TEXT,ftpbk_initdir TEXT,ftpbk_name TEXT,ftpbk_port "
    "INTEGER,ftpbk_passive "
    "INTEGER,ftpbk_usetls INTEGER,ftpbk_proxyhost TEXT,ftpbk_proxyusername TEXT,ftpbk_proxypassword TEXT,"
    "ftpbk_proxytype INTEGER,ftpbk_proxyport INTEGER,ftpbk_parent_id INTEGER,ftpbk_last_modified TEXT,"
    "ftpbk_position INTEGER%1);"
    "INSERT INTO bookmarks (id, ftpbk_type, ftpbk_host, ftpbk_name, ftpbk_parent_id, ftpbk_position) "
    "VALUES (1, 0, 'root', 'root', -1, 0), (2, 2, 'ftp.example.org', 'Example', 1, 1);");

template <typename TStore> class ServerStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    void TearDown() override {
        if (Store)
            StopStore(*Store);
    }

    [[nodiscard]] QString File() const { return FDir.filePath(TStore::FileName()); }

    // Starts the store and answers whether it reported ready.
    bool Start() {
        Store = std::make_unique<TStore>(&Hub, File());
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        keys.ProtectionKeyFile = FDir.filePath(QStringLiteral("key.bin"));
        Store->SetPasswordKeys(keys);
        Store->Start();
        const auto report = Hub.WaitForStatus();
        return report.has_value() && report->OK;
    }

    // Loads the whole tree through the store's thread; the caller owns the bookmarks.
    std::vector<std::unique_ptr<TCommonBookmark>> LoadTree() {
        TBookmarkReplyWindow window;
        EXPECT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_LOAD_TREE, window.Handle(), 0));
        EXPECT_TRUE(window.WaitFor(1));
        TBookmarkList list;
        EXPECT_TRUE(Store->CopyAllResults(list));
        std::vector<std::unique_ptr<TCommonBookmark>> owned;
        for (int32_t i = 0; i < list.Count(); ++i)
            owned.emplace_back(list.Items[i]);
        return owned;
    }

    // Waits for the hub's n-th report of a queued save.
    bool WaitForPendingSaves(size_t aCount) {
        return SpinUntil([&] {
            size_t count = 0;
            for (const auto& sent : Hub.Sent())
                count += sent.Msg == BMM_PENDING_SAVED ? 1 : 0;
            return count >= aCount;
        });
    }

    QTemporaryDir FDir;
    TRecordingHub Hub;
    std::unique_ptr<TStore> Store;
};

using FTPStoreTest = ServerStoreTest<TFTPBookmarksDBThread>;
using IRCStoreTest = ServerStoreTest<TIRCBookmarksDBThread>;

TEST_F(FTPStoreTest, ANewFileHoldsTheRootAndEightAnonymousArchivesInOrder) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Hub.Messages().empty()) << "creating the FTP table sends no notice";
    EXPECT_EQ(
        RunSqlite(File(), QStringLiteral("SELECT ftpbk_position, ftpbk_name, ftpbk_host, ftpbk_last_modified "
                                         "FROM bookmarks WHERE ftpbk_type=0;")),
        QStringLiteral("0|root|root|1899-12-30 00:00:00"));
    EXPECT_EQ(RunSqlite(File(),
                        QStringLiteral("SELECT group_concat(ftpbk_position) FROM (SELECT ftpbk_position FROM "
                                       "bookmarks WHERE ftpbk_type=2 ORDER BY id);")),
              QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(RunSqlite(File(),
                        QStringLiteral("SELECT COUNT(*) FROM bookmarks WHERE ftpbk_type=2 AND "
                                       "ftpbk_username='anonymous' AND ftpbk_port=21 AND ftpbk_passive=1 AND "
                                       "ftpbk_password<>'' AND ftpbk_password NOT LIKE '%@%';")),
              QStringLiteral("8"))
        << "the placeholder password is kept in its stored form";
}

TEST_F(FTPStoreTest, PasswordsCannotBeReadInTheFileAndComeBackOnLoading) {
    ASSERT_TRUE(Start());
    TFTPBookmark bookmark;
    bookmark.FName = QStringLiteral("Private");
    bookmark.FHost = QStringLiteral("ftp.example.org");
    bookmark.FPassword = QStringLiteral("Sup3rSecretPw");
    bookmark.Proxy.Password = QStringLiteral("Pr0xySecret");
    bookmark.FParentID = -1;
    Store->StoreBookmark(&bookmark);
    ASSERT_TRUE(WaitForPendingSaves(1));

    const QByteArray bytes = ReadWholeFile(File());
    ASSERT_FALSE(bytes.isEmpty());
    for (const QString& secret : {bookmark.FPassword, bookmark.Proxy.Password}) {
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
        const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
        EXPECT_FALSE(bytes.contains(utf16)) << secret.toStdString();
    }

    const auto tree = LoadTree();
    const TFTPBookmark* loaded = nullptr;
    for (const auto& item : tree) {
        if (item->FName == QStringLiteral("Private"))
            loaded = dynamic_cast<const TFTPBookmark*>(item.get());
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FParentID, Store->RootBookmarkID()) << "a negative parent stands for the root";
    EXPECT_EQ(loaded->FPassword, QStringLiteral("Sup3rSecretPw"));
    EXPECT_EQ(loaded->Proxy.Password, QStringLiteral("Pr0xySecret"));
}

TEST_F(FTPStoreTest, AnOlderTableGainsTheNewColumnsWithTheDefaultsOfANewBookmark) {
    ASSERT_EQ(RunSqlite(File(), OldFTPTable.arg(QString())), QString());
    ASSERT_TRUE(Start());
    EXPECT_EQ(Hub.Messages(), std::vector<uint32_t> {DMM_UPGRADING_DATABASE});
    EXPECT_EQ(RunSqlite(File(), QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('bookmarks');")),
              QStringLiteral("39"));

    std::unique_ptr<TCommonBookmark> folder;
    bool replaced = false;
    ASSERT_TRUE(Store->SelectParentBookmark(1, folder, replaced));
    ASSERT_EQ(folder->FChildren.Count(), 1);
    const auto* upgraded = dynamic_cast<const TFTPBookmark*>(folder->FChildren.Items[0]);
    ASSERT_NE(upgraded, nullptr);
    const TFTPBookmark fresh;
    EXPECT_EQ(upgraded->FHost, QStringLiteral("ftp.example.org"));
    EXPECT_EQ(upgraded->FUseHOST, fresh.FUseHOST);
    EXPECT_EQ(upgraded->FUseKeepAlive, fresh.FUseKeepAlive);
    EXPECT_EQ(upgraded->FUseExtensionDataPort, fresh.FUseExtensionDataPort);
    EXPECT_EQ(upgraded->FTryNATFastTrack, fresh.FTryNATFastTrack);
    EXPECT_EQ(upgraded->FIdleTimeMS, 15000);
    EXPECT_EQ(upgraded->FIntervalMS, 15000);
    EXPECT_EQ(upgraded->FListenTimeout, 10000);
    EXPECT_EQ(upgraded->FReadTimeout, 60000);
}

TEST_F(FTPStoreTest, AFailedUpgradeReportsTheStoreFailedAndLeavesTheTableAsItWas) {
    // A column of the upgrade that already exists makes the upgrade fail half-way.
    ASSERT_EQ(RunSqlite(File(), OldFTPTable.arg(QStringLiteral(",ftpbk_usehost INTEGER"))), QString());
    EXPECT_FALSE(Start());
    EXPECT_EQ(Store->Status(), TDatabaseThread::DBSTATUS_FAILED);
    EXPECT_EQ(RunSqlite(File(), QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('bookmarks');")),
              QStringLiteral("20"))
        << "the columns added before the failure are rolled back";
}

TEST_F(FTPStoreTest, AWholeTreeWithAFolderMovedIntoALaterFolderKeepsTheMovedContents) {
    ASSERT_TRUE(Start());
    const int32_t root = Store->RootBookmarkID();
    const auto make = [&](int32_t aID, int32_t aType, int32_t aParent, int32_t aPosition, const char* aName) {
        auto bookmark = std::make_unique<TFTPBookmark>();
        bookmark->FID = aID;
        bookmark->FBookmarkType = aType;
        bookmark->FParentID = aParent;
        bookmark->FPosition = aPosition;
        bookmark->FName = QString::fromLatin1(aName);
        bookmark->FHost = QStringLiteral("ftp.example.org");
        return bookmark;
    };
    std::vector<std::unique_ptr<TFTPBookmark>> owned;
    owned.push_back(make(root, 0, -1, 0, "root"));
    owned.push_back(make(500, 1, root, 1, "Later"));
    // Made before "Later" (a smaller id) and moved into it.
    owned.push_back(make(100, 1, 500, 1, "Moved"));
    owned.push_back(make(101, 2, 100, 1, "Inside moved"));
    owned.push_back(make(102, 2, 100, 2, "Second inside moved"));
    owned.push_back(make(600, 2, root, 2, "Top"));
    // Its parent chain never reaches the root.
    owned.push_back(make(700, 2, 999, 1, "Orphan"));
    TBookmarkList list;
    for (const auto& bookmark : owned)
        list.Add(bookmark.get());
    list.SortBookmarks();

    TBookmarkReplyWindow window;
    ASSERT_TRUE(Store->SaveAllResults(window.Handle(), list));
    ASSERT_TRUE(window.WaitFor(1));
    EXPECT_EQ(window.Received[0].message, BMM_ALL_IMPORTED);
    EXPECT_EQ(window.Received[0].wParam, 1U);

    EXPECT_EQ(
        RunSqlite(File(),
                  QStringLiteral(
                      "SELECT c.ftpbk_name || '<' || p.ftpbk_name || ':' || c.ftpbk_position FROM bookmarks "
                      "c JOIN bookmarks p ON c.ftpbk_parent_id=p.id ORDER BY c.ftpbk_name;")),
        QStringLiteral("Inside moved<Moved:2\nLater<root:2\nMoved<Later:2\nSecond inside moved<Moved:3\n"
                       "Top<root:3"))
        << "the insert trigger places each row after its siblings, so the list order is kept";

    // Deleting a folder takes its whole subtree.
    const QString laterID =
        RunSqlite(File(), QStringLiteral("SELECT id FROM bookmarks WHERE ftpbk_name='Later';"));
    EXPECT_TRUE(Store->SyncBookmarkDeletion(laterID.toInt()));
    EXPECT_EQ(RunSqlite(File(), QStringLiteral("SELECT group_concat(ftpbk_name) FROM bookmarks;")),
              QStringLiteral("root,Top"));
}

TEST_F(FTPStoreTest, ASavedTreeIsWrittenEvenWhenALoadWasAskedJustBefore) {
    ASSERT_TRUE(Start());
    const int32_t root = Store->RootBookmarkID();
    TFTPBookmark edited;
    edited.FID = 900;
    edited.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    edited.FParentID = root;
    edited.FPosition = 1;
    edited.FName = QStringLiteral("Only edited server");
    edited.FHost = QStringLiteral("ftp.edited.example");
    TBookmarkList tree;
    tree.Add(&edited);

    // The store cannot finish the load until the file's mutex is free again, so the load is served
    // after the tree was handed over and before the tree's own request.
    plat::TNamedMutex fileMutex(QStringLiteral("Corvalune_ftpbookmarksdb_mutex"));
    ASSERT_TRUE(fileMutex.Acquire());
    TBookmarkReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_LOAD_TREE, window.Handle(), 0));
    ASSERT_TRUE(Store->SaveAllResults(window.Handle(), tree));
    fileMutex.Release();
    ASSERT_TRUE(window.WaitFor(2));
    EXPECT_EQ(window.Received[1].message, BMM_ALL_IMPORTED);
    EXPECT_EQ(window.Received[1].wParam, 1U);

    EXPECT_EQ(
        RunSqlite(File(),
                  QStringLiteral("SELECT group_concat(ftpbk_name) FROM bookmarks WHERE id<>%1;").arg(root)),
        QStringLiteral("Only edited server"))
        << "the edited tree, not the loaded one";
    TBookmarkList loaded;
    ASSERT_TRUE(Store->CopyAllResults(loaded)) << "the load's result stays for its window";
    EXPECT_GT(loaded.Count(), 1);
    loaded.ClearAndFree();
}

TEST_F(FTPStoreTest, TwoTreesSavedInARowAreEachWrittenByTheirOwnRequest) {
    ASSERT_TRUE(Start());
    const int32_t root = Store->RootBookmarkID();
    const auto server = [&](const char* aName) {
        auto bookmark = std::make_unique<TFTPBookmark>();
        bookmark->FID = 900;
        bookmark->FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
        bookmark->FParentID = root;
        bookmark->FPosition = 1;
        bookmark->FName = QString::fromLatin1(aName);
        bookmark->FHost = QStringLiteral("ftp.example.org");
        return bookmark;
    };
    const auto first = server("First");
    const auto second = server("Second");
    TBookmarkList firstTree;
    firstTree.Add(first.get());
    TBookmarkList secondTree;
    secondTree.Add(second.get());

    plat::TNamedMutex fileMutex(QStringLiteral("Corvalune_ftpbookmarksdb_mutex"));
    ASSERT_TRUE(fileMutex.Acquire());
    TBookmarkReplyWindow firstWindow;
    TBookmarkReplyWindow secondWindow;
    ASSERT_TRUE(Store->SaveAllResults(firstWindow.Handle(), firstTree));
    // Queued behind the first save: once the first is answered, the file shows the first tree.
    TBookmarkReplyWindow checkWindow;
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_LOAD_TREE, checkWindow.Handle(), 0));
    ASSERT_TRUE(Store->SaveAllResults(secondWindow.Handle(), secondTree));
    fileMutex.Release();
    ASSERT_TRUE(checkWindow.WaitFor(1));
    TBookmarkList between;
    ASSERT_TRUE(Store->CopyAllResults(between));
    QStringList namesBetween;
    for (int32_t i = 0; i < between.Count(); ++i)
        if (between.Items[i]->FID != root)
            namesBetween.append(between.Items[i]->FName);
    between.ClearAndFree();
    EXPECT_EQ(namesBetween, QStringList {QStringLiteral("First")}) << "the first request wrote its own tree";
    ASSERT_TRUE(secondWindow.WaitFor(1));
    EXPECT_EQ(
        RunSqlite(File(),
                  QStringLiteral("SELECT group_concat(ftpbk_name) FROM bookmarks WHERE id<>%1;").arg(root)),
        QStringLiteral("Second"));
}

TEST_F(FTPStoreTest, DeletionAnswersByIdTable) {
    ASSERT_TRUE(Start());
    struct TCase {
        const char* Name;
        int32_t ID;
        bool Expected;
    };
    const TCase cases[] = {
        {"ExistingRow", 2, true},
        {"UnknownRow", 12345, true},
        {"ZeroId", 0, false},
        {"NegativeId", -3, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBookmarkReplyWindow window;
        ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_DELETE_BOOKMARK,
                                            static_cast<plat::WPARAM>(c.ID),
                                            static_cast<plat::LPARAM>(window.Handle())));
        ASSERT_TRUE(window.WaitFor(1));
        EXPECT_EQ(window.Received[0].message, BMM_BOOKMARK_DELETED);
        EXPECT_EQ(window.Received[0].wParam, c.Expected ? 1U : 0U);
    }
    EXPECT_EQ(RunSqlite(File(), QStringLiteral("SELECT COUNT(*) FROM bookmarks WHERE id=2;")),
              QStringLiteral("0"));
}

TEST_F(FTPStoreTest, AQueuedBatchWithAFailingBookmarkIsNotReportedAsSaved) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(
        RunSqlite(File(), QStringLiteral("CREATE TRIGGER reject BEFORE INSERT ON bookmarks WHEN "
                                         "NEW.ftpbk_name='bad' BEGIN SELECT RAISE(ABORT, 'rejected'); END;")),
        QString());
    {
        // Holding the file keeps the store thread from taking the batch before all five are queued.
        plat::TNamedMutex file(QStringLiteral("Corvalune_ftpbookmarksdb_mutex"));
        ASSERT_TRUE(file.Acquire());
        for (const char* name : {"one", "two", "bad", "four", "five"}) {
            TFTPBookmark bookmark;
            bookmark.FName = QString::fromLatin1(name);
            bookmark.FHost = QStringLiteral("ftp.example.org");
            bookmark.FParentID = -1;
            Store->StoreBookmark(&bookmark);
        }
        file.Release();
    }
    ASSERT_TRUE(WaitForPendingSaves(1));
    std::vector<uint32_t> results;
    for (const auto& sent : Hub.Sent()) {
        if (sent.Msg == BMM_PENDING_SAVED)
            results.push_back(sent.WParam);
    }
    EXPECT_EQ(results, std::vector<uint32_t> {0});
    EXPECT_EQ(RunSqlite(File(), QStringLiteral("SELECT group_concat(ftpbk_name) FROM (SELECT ftpbk_name FROM "
                                               "bookmarks WHERE ftpbk_host='ftp.example.org' ORDER BY id);")),
              QStringLiteral("one,two,four,five"))
        << "the others are still written";
}

TEST_F(FTPStoreTest, TwoQuickUpdatesOfDifferentBookmarksAreBothSaved) {
    ASSERT_TRUE(Start());
    std::unique_ptr<TCommonBookmark> root;
    bool replaced = false;
    ASSERT_TRUE(Store->SelectParentBookmark(Store->RootBookmarkID(), root, replaced));
    ASSERT_GE(root->FChildren.Count(), 2);
    auto* first = dynamic_cast<TFTPBookmark*>(root->FChildren.Items[0]);
    auto* second = dynamic_cast<TFTPBookmark*>(root->FChildren.Items[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->FName = QStringLiteral("First renamed");
    second->FName = QStringLiteral("Second renamed");
    TFTPBookmark noHost;
    noHost.FName = QStringLiteral("no host");

    TBookmarkReplyWindow window;
    EXPECT_TRUE(Store->AsyncBookmarkUpdate(first, window.Handle()));
    EXPECT_TRUE(Store->AsyncBookmarkUpdate(second, window.Handle()));
    EXPECT_FALSE(Store->AsyncBookmarkUpdate(&noHost, window.Handle())) << "a bookmark without a host";
    ASSERT_TRUE(window.WaitFor(2));
    for (const auto& reply : window.Received) {
        EXPECT_EQ(reply.message, BMM_BOOKMARK_UPDATED);
        EXPECT_EQ(reply.wParam, 1U);
    }
    EXPECT_EQ(RunSqlite(File(),
                        QStringLiteral("SELECT group_concat(ftpbk_name) FROM bookmarks WHERE id IN (%1, %2);")
                            .arg(first->FID)
                            .arg(second->FID)),
              QStringLiteral("First renamed,Second renamed"));
}

TEST_F(FTPStoreTest, SelectParentBookmarkFallsBackToTheRootAndAnEmptyFolderAnswersFalse) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(
        RunSqlite(File(), QStringLiteral("INSERT INTO bookmarks (ftpbk_type, ftpbk_name, ftpbk_host, "
                                         "ftpbk_parent_id, ftpbk_position) VALUES (1, 'Empty', '', %1, 0);")
                              .arg(Store->RootBookmarkID())),
        QString());
    const int32_t emptyID =
        RunSqlite(File(), QStringLiteral("SELECT id FROM bookmarks WHERE ftpbk_name='Empty';")).toInt();

    std::unique_ptr<TCommonBookmark> folder;
    bool replaced = true;
    EXPECT_FALSE(Store->SelectParentBookmark(emptyID, folder, replaced));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->FName, QStringLiteral("Empty"));
    EXPECT_FALSE(replaced);

    EXPECT_TRUE(Store->SelectParentBookmark(987654, folder, replaced));
    EXPECT_TRUE(replaced);
    EXPECT_EQ(folder->FBookmarkType, TCommonBookmark::BOOKMARK_ROOT);
    EXPECT_EQ(folder->FChildren.Count(), 9);
}

TEST_F(IRCStoreTest, ANewFileHoldsSixteenNetworksWithANeutralIdentity) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(RunSqlite(File(), QStringLiteral(
                                    "SELECT group_concat(n) FROM (SELECT COUNT(s.id) AS n FROM bookmarks f "
                                    "LEFT JOIN bookmarks s ON s.ircbk_parent_id=f.id WHERE f.ircbk_type=1 "
                                    "GROUP BY f.id ORDER BY f.ircbk_position);")),
              QStringLiteral("17,1,7,18,4,1,1,5,2,14,3,6,1,4,1,3"));
    EXPECT_EQ(RunSqlite(File(),
                        QStringLiteral("SELECT group_concat(ircbk_position) FROM (SELECT ircbk_position FROM "
                                       "bookmarks WHERE ircbk_type<2 ORDER BY id);")),
              QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"));
    EXPECT_EQ(
        RunSqlite(File(), QStringLiteral("SELECT DISTINCT ircbk_username || '|' || ircbk_nickname || '|' || "
                                         "ircbk_realname || '|' || ircbk_password FROM bookmarks WHERE "
                                         "ircbk_type=2;")),
        QStringLiteral("CorvaluneUser|CorvaluneUser|CorvaluneUser|"));
    EXPECT_EQ(RunSqlite(File(), QStringLiteral("SELECT COUNT(*) FROM bookmarks WHERE ircbk_type=2 AND NOT "
                                               "((ircbk_usetls=1 AND ircbk_port=6697) OR (ircbk_usetls=0 AND "
                                               "ircbk_port=6667));")),
              QStringLiteral("0"))
        << "TLS servers use 6697, plain ones 6667";
    EXPECT_NE(RunSqlite(File(), QStringLiteral("SELECT COUNT(*) FROM bookmarks WHERE ircbk_usetls=1;")),
              QStringLiteral("0"));
}

TEST_F(IRCStoreTest, ATLSFlagReadsBackOnForAnyNonZeroValueAndAnExistingFileKeepsItsRows) {
    ASSERT_TRUE(Start());
    StopStore(*Store);
    Store.reset();
    ASSERT_EQ(RunSqlite(File(),
                        QStringLiteral("DELETE FROM bookmarks WHERE ircbk_type<>0; INSERT INTO bookmarks "
                                       "(ircbk_type, ircbk_name, ircbk_host, ircbk_usetls, ircbk_parent_id, "
                                       "ircbk_position) VALUES (2, 'odd', 'irc.example.org', 5, 1, 1);")),
              QString());
    TRecordingHub secondHub;
    Store = std::make_unique<TIRCBookmarksDBThread>(&secondHub, File());
    Store->Start();
    ASSERT_TRUE(secondHub.WaitForStatus().has_value());
    EXPECT_TRUE(secondHub.Messages().empty());

    std::unique_ptr<TCommonBookmark> root;
    bool replaced = false;
    ASSERT_TRUE(Store->SelectParentBookmark(Store->RootBookmarkID(), root, replaced));
    ASSERT_EQ(root->FChildren.Count(), 1) << "opening an existing file adds nothing";
    const auto* server = dynamic_cast<const TIRCBookmark*>(root->FChildren.Items[0]);
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->FUseTLS);
}

// The file each server store has always written, the format its files on disk are in: the table
// and the three triggers, in the FTP column names; the IRC store's triggers are the same in its own.
const QString FTPTableSQL = QStringLiteral(
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,ftpbk_type INTEGER,ftpbk_host TEXT,ftpbk_username TEXT,"
    "ftpbk_password TEXT,ftpbk_account TEXT,ftpbk_initdir TEXT,ftpbk_name TEXT,ftpbk_port INTEGER,"
    "ftpbk_passive INTEGER,ftpbk_usetls INTEGER,ftpbk_proxyhost TEXT,ftpbk_proxyusername TEXT,"
    "ftpbk_proxypassword TEXT,ftpbk_proxytype INTEGER,ftpbk_proxyport INTEGER,ftpbk_parent_id INTEGER,"
    "ftpbk_last_modified TEXT,ftpbk_position INTEGER,ftpbk_useccc INTEGER,ftpbk_passiveusecontrolhost "
    "INTEGER,ftpbk_dataportprotection INTEGER,ftpbk_authcmd INTEGER,ftpbk_dataport INTEGER,"
    "ftpbk_dataportmin INTEGER,ftpbk_dataportmax INTEGER,ftpbk_externalip TEXT,ftpbk_transfertimeout "
    "INTEGER,ftpbk_listentimeout INTEGER,ftpbk_useextensiondataport INTEGER,ftpbk_usemlis INTEGER,"
    "ftpbk_trynatfasttrack INTEGER,ftpbk_usehost INTEGER,ftpbk_usekeepalive INTEGER,ftpbk_idletimems "
    "INTEGER,ftpbk_intervalms INTEGER,ftpbk_readtimeout INTEGER,ftpbk_connecttimeout INTEGER,"
    "ftpbk_ipversion INTEGER)");
const QString IRCTableSQL = QStringLiteral(
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,ircbk_type INTEGER,ircbk_host TEXT,ircbk_username TEXT,"
    "ircbk_password TEXT,ircbk_nickname TEXT,ircbk_altnickname TEXT,ircbk_realname TEXT,ircbk_name TEXT,"
    "ircbk_port INTEGER,ircbk_usetls INTEGER,ircbk_parent_id INTEGER,ircbk_last_modified TEXT,ircbk_position "
    "INTEGER,ircbk_encoding INTEGER)");
const QString FTPTriggersSQL = QStringLiteral(
    "CREATE TRIGGER bookmarks_aft_ins AFTER INSERT ON bookmarks FOR EACH ROW BEGIN UPDATE bookmarks SET "
    "ftpbk_position=(SELECT MAX(ftpbk_position) + 1 FROM bookmarks WHERE "
    "(ftpbk_parent_id=NEW.ftpbk_parent_id)) WHERE (id=NEW.id); UPDATE bookmarks SET "
    "ftpbk_last_modified=NEW.ftpbk_last_modified WHERE (id=NEW.ftpbk_parent_id); END\n"
    "CREATE TRIGGER bookmarks_aft_upd AFTER UPDATE ON bookmarks FOR EACH ROW BEGIN UPDATE bookmarks SET "
    "ftpbk_last_modified=NEW.ftpbk_last_modified WHERE (id=NEW.ftpbk_parent_id); END\n"
    "CREATE TRIGGER bookmarks_bef_del BEFORE DELETE ON bookmarks FOR EACH ROW WHEN (OLD.ftpbk_type=1) BEGIN "
    "DELETE FROM bookmarks WHERE (ftpbk_parent_id=OLD.id); END");

// A kind of server store with a file of the format above that an earlier version wrote: the root
// (id 1) and one server (id 2) whose every column holds a value of its own.
struct TFTPKind {
    using TStore = TFTPBookmarksDBThread;
    static constexpr const char* Prefix = "ftpbk_";
    static QString Table() { return FTPTableSQL; }
    static QString Triggers() { return FTPTriggersSQL; }
    static QString ExistingRows() {
        return QStringLiteral(
            "INSERT INTO bookmarks VALUES (1,0,'root','','','','','root',21,1,0,'','','',0,1,-1,"
            "'2020-01-01 00:00:00',0,0,0,0,0,0,0,0,'',0,10000,1,1,1,0,1,15000,15000,60000,0,0);"
            "INSERT INTO bookmarks VALUES (2,2,'ftp.example.org','user','','acct','/pub','Example',2121,0,1,"
            "'proxy.example.org','puser','',3,8021,1,'2021-02-03 04:05:06',5,1,1,2,3,20,1000,2000,"
            "'192.0.2.7',30,40,0,0,0,1,0,50,60,70,80,2);");
    }
    static void ExpectExistingServer(const TCommonBookmark& aBookmark) {
        const auto* b = dynamic_cast<const TFTPBookmark*>(&aBookmark);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->FID, 2);
        EXPECT_EQ(b->FName, QStringLiteral("Example"));
        EXPECT_EQ(b->FHost, QStringLiteral("ftp.example.org"));
        EXPECT_EQ(b->FUsername, QStringLiteral("user"));
        EXPECT_EQ(b->FAccount, QStringLiteral("acct"));
        EXPECT_EQ(b->FInitDir, QStringLiteral("/pub"));
        EXPECT_EQ(b->FPort, 2121);
        EXPECT_FALSE(b->FPassive);
        EXPECT_EQ(b->FUseTLS, 1);
        EXPECT_EQ(b->Proxy.Host, QStringLiteral("proxy.example.org"));
        EXPECT_EQ(b->Proxy.Username, QStringLiteral("puser"));
        EXPECT_EQ(b->Proxy.ProxyType, 3);
        EXPECT_EQ(b->Proxy.Port, 8021);
        EXPECT_EQ(b->FParentID, 1);
        EXPECT_EQ(b->FPosition, 5);
        EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(b->FLastModified), QStringLiteral("2021-02-03 04:05:06"));
        EXPECT_TRUE(b->FUseCCC);
        EXPECT_TRUE(b->FPassiveUseControlHost);
        EXPECT_EQ(b->FDataPortProtection, 2);
        EXPECT_EQ(b->FAUTHCmd, 3);
        EXPECT_EQ(b->FDataPort, 20);
        EXPECT_EQ(b->FDataPortMin, 1000);
        EXPECT_EQ(b->FDataPortMax, 2000);
        EXPECT_EQ(b->FExternalIP, QStringLiteral("192.0.2.7"));
        EXPECT_EQ(b->FTransferTimeout, 30);
        EXPECT_EQ(b->FListenTimeout, 40);
        EXPECT_FALSE(b->FUseExtensionDataPort);
        EXPECT_FALSE(b->FUseMLIS);
        EXPECT_FALSE(b->FTryNATFastTrack);
        EXPECT_TRUE(b->FUseHOST);
        EXPECT_FALSE(b->FUseKeepAlive);
        EXPECT_EQ(b->FIdleTimeMS, 50);
        EXPECT_EQ(b->FIntervalMS, 60);
        EXPECT_EQ(b->FReadTimeout, 70);
        EXPECT_EQ(b->FConnectTimeout, 80);
        EXPECT_EQ(b->FIPVersion, 2);
    }
    // Changes a field at each end of the row.
    static void Change(TCommonBookmark& aBookmark) {
        auto& b = dynamic_cast<TFTPBookmark&>(aBookmark);
        b.FHost = QStringLiteral("ftp2.example.org");
        b.FIPVersion = 1;
    }
    static QString ChangedRowQuery() {
        return QStringLiteral(
            "SELECT ftpbk_type, ftpbk_host, ftpbk_username, ftpbk_account, ftpbk_initdir, "
            "ftpbk_port, ftpbk_passive, ftpbk_proxyport, ftpbk_parent_id, ftpbk_position, "
            "ftpbk_externalip, ftpbk_idletimems, ftpbk_ipversion FROM bookmarks WHERE id=2;");
    }
    static QString ChangedRow() {
        return QStringLiteral("2|ftp2.example.org|user|acct|/pub|2121|0|8021|1|5|192.0.2.7|50|1");
    }
    static std::unique_ptr<TFTPBookmark> NewServer() {
        auto b = std::make_unique<TFTPBookmark>();
        b->FName = QStringLiteral("Added");
        b->FHost = QStringLiteral("ftp.example.net");
        b->FInitDir = QStringLiteral("/incoming");
        b->FPort = 990;
        b->FIPVersion = 2;
        b->FParentID = -1;
        return b;
    }
    static QString AddedRowQuery() {
        return QStringLiteral("SELECT ftpbk_type, ftpbk_host, ftpbk_initdir, ftpbk_port, ftpbk_parent_id, "
                              "ftpbk_position, ftpbk_ipversion FROM bookmarks WHERE ftpbk_name='Added';");
    }
    static QString AddedRow() { return QStringLiteral("2|ftp.example.net|/incoming|990|1|6|2"); }
};

struct TIRCKind {
    using TStore = TIRCBookmarksDBThread;
    static constexpr const char* Prefix = "ircbk_";
    static QString Table() { return IRCTableSQL; }
    static QString Triggers() {
        return QString(FTPTriggersSQL).replace(QStringLiteral("ftpbk_"), QStringLiteral("ircbk_"));
    }
    static QString ExistingRows() {
        return QStringLiteral("INSERT INTO bookmarks VALUES "
                              "(1,0,'root','','','','','','root',6667,0,-1,'2020-01-01 00:00:00',0,0);"
                              "INSERT INTO bookmarks VALUES "
                              "(2,2,'irc.example.org','user','','nick','n1ck','Real Name','Example',"
                              "6697,1,1,'2021-02-03 04:05:06',5,4);");
    }
    static void ExpectExistingServer(const TCommonBookmark& aBookmark) {
        const auto* b = dynamic_cast<const TIRCBookmark*>(&aBookmark);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->FID, 2);
        EXPECT_EQ(b->FName, QStringLiteral("Example"));
        EXPECT_EQ(b->FHost, QStringLiteral("irc.example.org"));
        EXPECT_EQ(b->FUsername, QStringLiteral("user"));
        EXPECT_EQ(b->FNickname, QStringLiteral("nick"));
        EXPECT_EQ(b->FAltNickname, QStringLiteral("n1ck"));
        EXPECT_EQ(b->FRealname, QStringLiteral("Real Name"));
        EXPECT_EQ(b->FPort, 6697);
        EXPECT_TRUE(b->FUseTLS);
        EXPECT_EQ(b->FParentID, 1);
        EXPECT_EQ(b->FPosition, 5);
        EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(b->FLastModified), QStringLiteral("2021-02-03 04:05:06"));
        EXPECT_EQ(b->FTextEncoding, 4);
    }
    static void Change(TCommonBookmark& aBookmark) {
        auto& b = dynamic_cast<TIRCBookmark&>(aBookmark);
        b.FHost = QStringLiteral("irc2.example.org");
        b.FTextEncoding = 7;
    }
    static QString ChangedRowQuery() {
        return QStringLiteral(
            "SELECT ircbk_type, ircbk_host, ircbk_username, ircbk_nickname, ircbk_altnickname, "
            "ircbk_realname, ircbk_port, ircbk_usetls, ircbk_parent_id, ircbk_position, "
            "ircbk_encoding FROM bookmarks WHERE id=2;");
    }
    static QString ChangedRow() {
        return QStringLiteral("2|irc2.example.org|user|nick|n1ck|Real Name|6697|1|1|5|7");
    }
    static std::unique_ptr<TIRCBookmark> NewServer() {
        auto b = std::make_unique<TIRCBookmark>();
        b->FName = QStringLiteral("Added");
        b->FHost = QStringLiteral("irc.example.net");
        b->FNickname = QStringLiteral("someone");
        b->FPort = 7000;
        b->FTextEncoding = 3;
        b->FParentID = -1;
        return b;
    }
    static QString AddedRowQuery() {
        return QStringLiteral("SELECT ircbk_type, ircbk_host, ircbk_nickname, ircbk_port, ircbk_parent_id, "
                              "ircbk_position, ircbk_encoding FROM bookmarks WHERE ircbk_name='Added';");
    }
    static QString AddedRow() { return QStringLiteral("2|irc.example.net|someone|7000|1|6|3"); }
};

template <typename TKind> class ServerStoreFileTest : public ServerStoreTest<typename TKind::TStore> {
protected:
    [[nodiscard]] QString Schema() const {
        return RunSqlite(this->File(), QStringLiteral("SELECT sql FROM sqlite_master ORDER BY type, name;"));
    }
    [[nodiscard]] static QString ExpectedSchema() { return TKind::Table() + u'\n' + TKind::Triggers(); }
};

using TServerKinds = ::testing::Types<TFTPKind, TIRCKind>;
TYPED_TEST_SUITE(ServerStoreFileTest, TServerKinds);

TYPED_TEST(ServerStoreFileTest, ANewFileHasTheTableAndTriggersEarlierFilesHave) {
    ASSERT_TRUE(this->Start());
    EXPECT_EQ(this->Schema(), this->ExpectedSchema());
}

// A file an earlier version wrote: every column of its row reads into its field, a changed row
// and an added one land in the right columns, and the file keeps its table and triggers.
TYPED_TEST(ServerStoreFileTest, AnEarlierFileIsReadAndWrittenColumnForColumn) {
    // The rows go in before the triggers, so they keep the positions they are given.
    ASSERT_EQ(RunSqlite(this->File(), TypeParam::Table() + u';' + TypeParam::ExistingRows() +
                                          TypeParam::Triggers().replace(u'\n', u';') + u';'),
              QString());
    ASSERT_TRUE(this->Start());
    EXPECT_TRUE(this->Hub.Messages().empty()) << "an up-to-date file needs no upgrade";
    EXPECT_EQ(this->Store->RootBookmarkID(), 1);

    std::unique_ptr<TCommonBookmark> root;
    bool replaced = false;
    ASSERT_TRUE(this->Store->SelectParentBookmark(1, root, replaced));
    EXPECT_FALSE(replaced);
    ASSERT_EQ(root->FChildren.Count(), 1);
    TCommonBookmark& server = *root->FChildren.Items[0];
    TypeParam::ExpectExistingServer(server);

    TypeParam::Change(server);
    TBookmarkReplyWindow window;
    ASSERT_TRUE(this->Store->AsyncBookmarkUpdate(&server, window.Handle()));
    ASSERT_TRUE(window.WaitFor(1));
    EXPECT_EQ(window.Received[0].wParam, 1U);
    EXPECT_EQ(RunSqlite(this->File(), TypeParam::ChangedRowQuery()), TypeParam::ChangedRow());

    const auto added = TypeParam::NewServer();
    this->Store->StoreBookmark(added.get());
    ASSERT_TRUE(this->WaitForPendingSaves(1));
    EXPECT_EQ(RunSqlite(this->File(), TypeParam::AddedRowQuery()), TypeParam::AddedRow());
    EXPECT_EQ(this->Schema(), this->ExpectedSchema());
}

} // namespace
