/*
 * Runs a real bookmark store thread on a SQLite file in a temporary directory and checks what it
 * writes, what it answers and what it tells its hub. A test usually begins with Start(), which
 * blocks until the hub has heard that the store is ready. Work then reaches the store by direct
 * calls or by posted thread messages, whose replies arrive in a window. Expected rows are read by
 * separate SQL on the same file, independently of the store's own reading. Where requests have to
 * pile up, a test holds the file's named mutex while it queues them.
 */
#include <memory>
#include <vector>

#include <QStringList>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/base/NamedMutex.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkACData.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarkSeeds.h"
#include "storage/BookmarkStoreSupport.h"
#include "storage/BookmarksDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/SpeedDialItem.h"
#include "support/Printers.h"

namespace {

// Has to be the name under which the store locks its file. Under another name the tests that hold
// it would hold nothing back, and the store could run the first request before the second is
// queued.
const QString FileMutex = QStringLiteral("Corvalune_bookmarksdb_mutex");

class WebBookmarkStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    // Store is still null in a test that never called Start(). Otherwise its thread is stopped
    // here, while the hub and the directory it uses still exist.
    void TearDown() override {
        if (Store)
            StopStore(*Store);
    }

    [[nodiscard]] QString File() const { return FDir.filePath(TBookmarksDBThread::FileName()); }
    // Columns come back joined by '|'. A statement that yields no rows gives an empty text, which
    // is why the INSERT, UPDATE and CREATE statements in the tests are compared with QString().
    [[nodiscard]] QString Sql(const QString& aSQL) const { return RunSqlite(File(), aSQL); }

    // True needs three things of the report: that it came at all, that it carries the ready bit
    // and that it tells of success. Tests assert the result before they touch the root's id or the
    // seeded rows, which exist by then.
    bool Start() {
        Store = std::make_unique<TBookmarksDBThread>(&Hub, File());
        Store->Start();
        const auto report = Hub.WaitForStatus();
        return report.has_value() && report->Bit == TBookmarksDBThread::READY_BIT && report->OK;
    }

    // The name is put between the quotes as it is, so it must hold no apostrophe. When no row has
    // that name the empty text turns into 0, an id that belongs to no bookmark.
    [[nodiscard]] int32_t IdOf(const QString& aName) const {
        return Sql(QStringLiteral("SELECT id FROM bookmarks WHERE bk_name='%1';").arg(aName)).toInt();
    }

    // A bookmark under the root, written synchronously.
    int32_t Add(const QString& aName, const QString& aURI, int32_t aType = TCommonBookmark::BOOKMARK_ITEM,
                uint64_t aHash = 0) {
        TBookmark bookmark;
        bookmark.FName = aName;
        bookmark.SetURI(aURI);
        bookmark.FBookmarkType = aType;
        bookmark.FParentID = Store->RootBookmarkID();
        bookmark.FIconHash = aHash;
        // The insert puts the new row's id into bookmark.FID, and that is what the caller gets. A
        // refused insert marks the test as failed but does not end it, so the returned id then
        // names no row.
        EXPECT_TRUE(Store->InsertBookmark(bookmark)) << aName.toStdString();
        return bookmark.FID;
    }

    // Posts a request with a reply window and waits for the reply.
    plat::MSG Request(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0) {
        TBookmarkReplyWindow window;
        // A delete request carries the bookmark's id in wParam and therefore takes the reply
        // window in lParam; aLParam is ignored for it. The other requests sent through here take
        // the window in wParam and keep lParam for their argument, such as a search id.
        const bool windowInLParam = aMsg == BMM_DELETE_BOOKMARK;
        EXPECT_TRUE(plat::PostThreadMessage(Store->ThreadID(), aMsg,
                                            windowInLParam ? aWParam : window.Handle(),
                                            windowInLParam ? window.Handle() : aLParam));
        EXPECT_TRUE(window.WaitFor(1));
        // After a missing reply the test has already failed. The zeroed message just keeps the
        // caller from reading the front of an empty list.
        return window.Received.empty() ? plat::MSG {} : window.Received.front();
    }

    // Runs one auto-complete request through the store; the matches' names, sorted.
    QStringList AutoComplete(const QString& aText, int32_t aSearchID, plat::WPARAM& aReply) {
        QStringList names = Matches(aText, aSearchID, aReply);
        names.sort();
        return names;
    }

    // The same in the store's order.
    QStringList Matches(const QString& aText, int32_t aSearchID, plat::WPARAM& aReply) {
        TBookmarkACData request;
        request.SearchID = aSearchID;
        request.SearchStr = aText;
        // A search is handed over in two steps: the text and its id are copied into the store,
        // then a message with the same id tells the thread to run it. The message alone carries no
        // text, so the copy has to come first.
        EXPECT_TRUE(Store->CopyFromACData(request));
        const plat::MSG reply = Request(BMM_AUTOCOMPLETE, 0, aSearchID);
        EXPECT_EQ(reply.lParam, aSearchID);
        aReply = reply.wParam;
        // The reply holds just the outcome and the id. The matches stay in the store and are
        // fetched by a second copy, into a record whose SearchID must name the search that was
        // run.
        TBookmarkACData result;
        result.SearchID = aSearchID;
        EXPECT_TRUE(Store->CopyToACData(result));
        QStringList names;
        for (int32_t i = 0; i < result.SearchRslt.Count(); ++i)
            names << result.SearchRslt.Items[i]->FName;
        return names;
    }

    QStringList Matches(const QString& aText, int32_t aSearchID) {
        plat::WPARAM reply = 0;
        return Matches(aText, aSearchID, reply);
    }

    // Gives the count at this moment. The store's thread may still be sending, so a test first
    // waits with SpinUntil for the count it needs and compares afterwards.
    size_t SentCount(uint32_t aMsg) const {
        size_t count = 0;
        for (const auto& sent : Hub.Sent())
            count += sent.Msg == aMsg ? 1 : 0;
        return count;
    }

    // Copies the list that the store has loaded and does not read the table itself. A test that
    // has changed the table therefore sends BMM_LOAD_SPEEDDIAL and waits for the answer before it
    // calls this.
    TBookmarksDBThread::TSpeedDialList Tiles() const {
        TBookmarksDBThread::TSpeedDialList tiles;
        EXPECT_TRUE(Store->CopyToSpeedDial(tiles));
        return tiles;
    }

    // Members are destroyed in reverse order: the store goes first, then the hub it was given a
    // pointer to, and last the directory with its file. Keep this order when adding members.
    QTemporaryDir FDir;
    TRecordingHub Hub;
    std::unique_ptr<TBookmarksDBThread> Store;
};

TEST_F(WebBookmarkStoreTest, ANewFileHoldsTheSeededTreeWithItsPositionsAndZeroTimeStamps) {
    ASSERT_TRUE(Start());
    const int32_t root = Store->RootBookmarkID();
    ASSERT_GT(root, 0);
    EXPECT_EQ(Sql(QStringLiteral("SELECT bk_position, bk_uri, bk_name, bk_parent_id FROM bookmarks WHERE "
                                 "bk_type=0;")),
              QStringLiteral("0|root|root|-1"));
    // The rows are ordered by id and not by position, so the list 1 to 18 shows that the children
    // were also inserted in the order of their positions, without a gap or a duplicate. The
    // ordering sits in an inner SELECT because group_concat() takes rows as they reach it.
    EXPECT_EQ(Sql(QStringLiteral("SELECT group_concat(bk_position) FROM (SELECT bk_position FROM bookmarks "
                                 "WHERE bk_parent_id=%1 ORDER BY id);")
                      .arg(root)),
              QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT group_concat(bk_type || ':' || bk_name, ',') FROM (SELECT * FROM "
                                 "bookmarks WHERE bk_parent_id=%1 AND bk_type=1 ORDER BY bk_position);")
                      .arg(root)),
              QStringLiteral("1:Corvalune,1:Shopping,1:Search engines"));

    struct TFolderCase {
        const char* Name;
        const char* Folder;
        const char* Children;
    };
    // Each child is written as type:position, where type 1 is a folder and type 2 a bookmark.
    // "1:1,2:2,2:3" is thus a sub-folder in first place, followed by two bookmarks.
    const TFolderCase folders[] = {
        {"product pages", "Corvalune", "2:1,2:2,2:3,2:4,2:5"},
        {"shopping: marketplace folder first", "Shopping", "1:1,2:2,2:3"},
        {"marketplace national sites", "Amazon", "2:1,2:2,2:3,2:4,2:5,2:6,2:7,2:8,2:9,2:10,2:11,2:12,2:13"},
    };
    for (const TFolderCase& c : folders) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(
            Sql(QStringLiteral("SELECT group_concat(bk_type || ':' || bk_position) FROM (SELECT * FROM "
                               "bookmarks WHERE bk_parent_id=(SELECT id FROM bookmarks WHERE bk_name='%1' "
                               "AND bk_type=1) ORDER BY bk_position);")
                    .arg(QString::fromLatin1(c.Folder))),
            QString::fromLatin1(c.Children));
    }
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT COUNT(*) FROM bookmarks WHERE bk_parent_id=(SELECT id FROM bookmarks "
                           "WHERE bk_name='Search engines');")),
        QStringLiteral("30"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT bk_uri FROM bookmarks WHERE bk_parent_id=(SELECT id FROM bookmarks "
                                 "WHERE bk_name='Search engines') AND bk_position=1;")),
              SearchEngineBookmarkSeeds().front().URI)
        << "the product's own search comes first";
    // The total adds up from the checks above: of the root's 18 children 3 are folders and 15
    // bookmarks, and the folders hold 5, 2, 13 and 30 bookmarks. That makes 65 bookmarks, and with
    // 4 folders and the root 70 rows. One distinct time stamp that equals the maximum settles the
    // stamp without listing the rows.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT bk_last_modified), MAX(bk_last_modified), "
                                 "MAX(bk_icon_hash) FROM bookmarks;")),
              QStringLiteral("70|1|1899-12-30 00:00:00|0"))
        << "the root, 4 folders and 65 bookmarks, all with the zero time stamp and no icon";
}

TEST_F(WebBookmarkStoreTest, DeletingAFolderRemovesItsWholeSubtree) {
    struct TCase {
        const char* Name;
        const char* Folder; // empty: aID is used
        int32_t ID;
        bool ThroughQueue;
        bool Expected;
        int RowsGone;
    };
    // The cases run one after another on the same file, so the rows are counted as a difference
    // within each case. Shopping loses 17: the folder itself, its 2 bookmarks, the Amazon folder
    // and the 13 bookmarks in that. Adding a case that needs an already deleted folder would find
    // id 0 and be refused.
    const TCase cases[] = {
        {"search engines with their 30 bookmarks", "Search engines", 0, false, true, 31},
        {"shopping with its sub-folder and 15 bookmarks", "Shopping", 0, true, true, 17},
        {"a single bookmark", "Qt", 0, false, true, 1},
        {"id 0 is refused", "", 0, false, false, 0},
        {"a negative id is refused", "", -3, true, false, 0},
    };
    ASSERT_TRUE(Start());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = Sql(QStringLiteral("SELECT COUNT(*) FROM bookmarks;")).toInt();
        // Names are looked up when their case starts, since ids are given out by the database. The
        // refused ids 0 and -3 belong to no row and so have to be given as numbers.
        const int32_t id = *c.Folder != '\0' ? IdOf(QString::fromLatin1(c.Folder)) : c.ID;
        bool result = false;
        if (c.ThroughQueue) {
            const plat::MSG reply = Request(BMM_DELETE_BOOKMARK, static_cast<plat::WPARAM>(id));
            EXPECT_EQ(reply.message, BMM_BOOKMARK_DELETED);
            result = reply.wParam == 1;
        } else {
            result = Store->SyncBookmarkDeletion(id);
        }
        EXPECT_EQ(result, c.Expected);
        EXPECT_EQ(before - Sql(QStringLiteral("SELECT COUNT(*) FROM bookmarks;")).toInt(), c.RowsGone);
    }
    // Rows left behind by their deleted parent could no longer be reached through the tree, so
    // they are looked for by name.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM bookmarks WHERE bk_name LIKE 'Amazon.%';")),
              QStringLiteral("0"))
        << "the grandchildren went with the shopping folder";
}

TEST_F(WebBookmarkStoreTest, InsertBookmarkComputesThePositionAndTheTriggerStoresOneMore) {
    ASSERT_TRUE(Start());
    TBookmark bookmark;
    bookmark.FName = QStringLiteral("Travel");
    bookmark.SetURI(QStringLiteral("https://travel.example/"));
    bookmark.FParentID = IdOf(QStringLiteral("Shopping"));
    ASSERT_TRUE(Store->InsertBookmark(bookmark));
    // Shopping already holds positions 1 to 3, so the new bookmark is given 4. The object keeps
    // this 4 while the row ends up with 5, because a trigger adds one after the insert. Code that
    // needs the stored position has to read it back and not rely on the object.
    EXPECT_EQ(bookmark.FPosition, 4);
    EXPECT_GT(bookmark.FID, 0);
    EXPECT_EQ(Sql(QStringLiteral("SELECT bk_position FROM bookmarks WHERE id=%1;").arg(bookmark.FID)),
              QStringLiteral("5"));
}

TEST_F(WebBookmarkStoreTest, StoreBookmarkFillsInTheNameAndTheRootAndRefusesAnEmptyAddress) {
    struct TCase {
        const char* Name;
        const char* URI;
        const char* Title;
        int32_t Parent;     // -2: the search engine folder
        const char* Stored; // "name|parent is root" or empty for nothing stored
    };
    const TCase cases[] = {
        {"an empty name takes the address", "https://noname.example/", "", -1, "https://noname.example/|1"},
        {"a negative parent stands for the root", "https://neg.example/", "Negative", -5, "Negative|1"},
        {"a folder keeps its parent", "https://engine.example/", "Engine", -2, "Engine|0"},
        {"an empty address stores nothing", "", "Nothing", -1, ""},
    };
    ASSERT_TRUE(Start());
    const int32_t engines = IdOf(QStringLiteral("Search engines"));
    {
        // StoreBookmark() queues its bookmark for the store's thread, which cannot write while the
        // file is held here. All four calls thus end up in one batch. Without the lock the thread
        // could save the first while the others are still being queued, and more than one
        // BMM_PENDING_SAVED might follow.
        plat::TNamedMutex file(FileMutex);
        ASSERT_TRUE(file.Acquire());
        // The parent -2 is a mark of this table and is replaced by the folder's id before the
        // call, while -1 and -5 reach the store as they are. The icon hash 7 tags the rows written
        // here, so that the check below can tell them from seeded ones.
        for (const TCase& c : cases)
            Store->StoreBookmark(QString::fromLatin1(c.URI), QString::fromLatin1(c.Title),
                                 TCommonBookmark::BOOKMARK_ITEM, c.Parent == -2 ? engines : c.Parent, 0, 7,
                                 0);
        file.Release();
    }
    ASSERT_TRUE(SpinUntil([&] { return SentCount(BMM_PENDING_SAVED) >= 1; }));
    EXPECT_EQ(SentCount(BMM_PENDING_SAVED), 1u) << "one request covers the whole batch";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The comparison of the parent gives 1 or 0, so "Engine|0" is a bookmark that does not lie
        // under the root. The condition on the hash matters for the empty address: the seeded
        // folders have an empty address as well, and without it they would be returned where
        // nothing is expected.
        EXPECT_EQ(
            Sql(QStringLiteral("SELECT bk_name || '|' || (bk_parent_id=%1) FROM bookmarks WHERE bk_uri='%2' "
                               "AND bk_icon_hash=7;")
                    .arg(Store->RootBookmarkID())
                    .arg(QString::fromLatin1(c.URI))),
            QString::fromLatin1(c.Stored));
    }
}

// The root and the folders are rows of the same table as the bookmarks, and their addresses count
// like any other. That is why "root" is found, although it is no web address, and a true answer
// does not by itself mean that a bookmark exists.
TEST_F(WebBookmarkStoreTest, CheckURIComparesTheWholeAddressExactly) {
    struct TCase {
        const char* Name;
        const char* URI;
        bool Expected;
    };
    const TCase cases[] = {
        {"stored address", "https://www.qt.io/", true},
        {"without the trailing slash", "https://www.qt.io", false},
        {"other letter case", "https://www.QT.io/", false},
        {"the root's address", "root", true},
        {"a part of an address", "qt.io", false},
        {"empty", "", true}, // the seeded folders have no address
    };
    ASSERT_TRUE(Start());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Store->CheckURI(QString::fromLatin1(c.URI)), c.Expected);
    }
}

TEST_F(WebBookmarkStoreTest, AFolderThatIsGoneIsReplacedByTheRootWithItsChildren) {
    ASSERT_TRUE(Start());
    const int32_t engines = IdOf(QStringLiteral("Search engines"));
    std::unique_ptr<TCommonBookmark> folder;
    // Starts as true so that the first check proves that the store has written false, and does not
    // pass on a value nobody touched.
    bool replaced = true;
    ASSERT_TRUE(Store->SelectParentBookmark(engines, folder, replaced));
    EXPECT_FALSE(replaced);
    EXPECT_EQ(folder->FChildren.Count(), 30);

    ASSERT_TRUE(Store->SyncBookmarkDeletion(engines));
    // The id now belongs to no row, yet the call succeeds: it hands back the root in place of the
    // folder and says so through replaced. The root had 18 children and has lost one, which leaves
    // 17.
    ASSERT_TRUE(Store->SelectParentBookmark(engines, folder, replaced));
    EXPECT_TRUE(replaced);
    EXPECT_EQ(folder->FID, Store->RootBookmarkID());
    EXPECT_EQ(folder->FChildren.Count(), 17);

    // A folder without children gives no child rows, just as a deleted folder does. The store has
    // to look for the folder's own row to tell the two apart; otherwise the user would be sent to
    // the root from each new folder.
    const int32_t empty = Add(QStringLiteral("Empty"), QString(), TCommonBookmark::BOOKMARK_FOLDER);
    ASSERT_TRUE(Store->SelectParentBookmark(empty, folder, replaced)) << "an empty folder is found";
    EXPECT_FALSE(replaced);
    EXPECT_EQ(folder->FChildren.Count(), 0);
}

TEST_F(WebBookmarkStoreTest, SelectAllFoldersListsTheRootAndEveryFolderOnly) {
    ASSERT_TRUE(Start());
    TBookmarkList list;
    ASSERT_TRUE(Store->SelectAllFolders(list));
    QStringList names;
    for (int32_t i = 0; i < list.Count(); ++i) {
        names << list.Items[i]->FName;
        // The bookmarks belong to the caller and the list does not free them, so each is deleted
        // once its name is taken. The list keeps the dead pointers until it goes, so Items must
        // not be used after this loop.
        delete list.Items[i];
    }
    // The list is flat and does not follow the tree: Amazon lies inside Shopping but comes last,
    // after Search engines.
    EXPECT_EQ(names,
              (QStringList {QStringLiteral("root"), QStringLiteral("Corvalune"), QStringLiteral("Shopping"),
                            QStringLiteral("Search engines"), QStringLiteral("Amazon")}));
}

TEST_F(WebBookmarkStoreTest, TwoQuickEditsOfDifferentBookmarksAreBothSavedAndBothAnswered) {
    ASSERT_TRUE(Start());
    TBookmark first;
    first.FID = IdOf(QStringLiteral("Qt"));
    first.FName = QStringLiteral("Qt renamed");
    first.SetURI(QStringLiteral("https://qt.example/"));
    first.FParentID = Store->RootBookmarkID();
    first.FPosition = 4;
    TBookmark second;
    second.FID = IdOf(QStringLiteral("SQLite"));
    second.FName = QStringLiteral("SQLite renamed");
    second.SetURI(QStringLiteral("https://sqlite.example/"));
    second.FParentID = Store->RootBookmarkID();
    second.FPosition = 5;
    TBookmarkReplyWindow window;
    {
        // With the file held, both edits are waiting at the same time. A store that kept just the
        // latest pending edit would lose the first one or leave its caller without a reply, and
        // this is the situation that would show it. Both bookmarks and the window live on until
        // the two replies are in.
        plat::TNamedMutex file(FileMutex);
        ASSERT_TRUE(file.Acquire());
        EXPECT_TRUE(Store->AsyncBookmarkUpdate(&first, window.Handle()));
        EXPECT_TRUE(Store->AsyncBookmarkUpdate(&second, window.Handle()));
        file.Release();
    }
    ASSERT_TRUE(window.WaitFor(2));
    for (const plat::MSG& reply : window.Received) {
        EXPECT_EQ(reply.message, BMM_BOOKMARK_UPDATED);
        EXPECT_EQ(reply.wParam, 1u);
    }
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT group_concat(bk_name || '|' || bk_uri, ',') FROM (SELECT * FROM bookmarks "
                           "WHERE id IN (%1, %2) ORDER BY id);")
                .arg(first.FID)
                .arg(second.FID)),
        QStringLiteral("Qt renamed|https://qt.example/,SQLite renamed|https://sqlite.example/"));
}

// Only the id and the new name are filled in, as a rename needs no more. The seeded row carries
// the zero date, so a stamp written along with the name would show at once.
TEST_F(WebBookmarkStoreTest, RenamingKeepsTheRowsTimeStamp) {
    ASSERT_TRUE(Start());
    TBookmark bookmark;
    bookmark.FID = IdOf(QStringLiteral("zlib"));
    bookmark.FName = QStringLiteral("zlib home");
    ASSERT_TRUE(Store->UpdateBookmarkName(bookmark));
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT bk_name, bk_last_modified FROM bookmarks WHERE id=%1;").arg(bookmark.FID)),
        QStringLiteral("zlib home|1899-12-30 00:00:00"));
}

// Favicons come back with the bookmarks that the joined queries read.
TEST_F(WebBookmarkStoreTest, TheTreeAndTheMatchesCarryTheFavIconsOfTheCacheTable) {
    ASSERT_TRUE(Start());
    // Hash 4242 gets a row in the cache table below and 4343 gets none, so the join is tried with
    // and without a partner. A bookmark whose icon is not cached still has to be listed.
    Add(QStringLiteral("qzwithicon"), QStringLiteral("https://icon.example/"), TCommonBookmark::BOOKMARK_ITEM,
        4242);
    Add(QStringLiteral("qznoicon"), QStringLiteral("https://noicon.example/"), TCommonBookmark::BOOKMARK_ITEM,
        4343);
    ASSERT_EQ(Sql(QStringLiteral("INSERT INTO cache (rsc_urihash, rsc_datastream, rsc_uri) VALUES (4242, "
                                 "X'89504E47', 'https://icon.example/favicon.ico');")),
              QString());

    // The reply says that the tree has been read. The bookmarks themselves wait in the store until
    // CopyAllResults() fetches them, so the copy must not be made before the reply is in.
    const plat::MSG loaded = Request(BMM_LOAD_TREE);
    EXPECT_EQ(loaded.wParam, 1u);
    TBookmarkList tree;
    ASSERT_TRUE(Store->CopyAllResults(tree));
    ASSERT_GT(tree.Count(), 0);
    EXPECT_EQ(tree.Items[0]->FBookmarkType, TCommonBookmark::BOOKMARK_ROOT) << "the root comes first";
    QByteArray withIcon;
    // Starts with a text so that the final isEmpty() check also fails when the bookmark is missing
    // from the tree. An array that was empty from the start would pass without the bookmark having
    // been seen.
    QByteArray withoutIcon = "unset";
    for (int32_t i = 0; i < tree.Count(); ++i) {
        // The list holds pointers to the common base, while the favicon is read through TBookmark.
        // The assertion requires each entry to be a TBookmark, the root included.
        const auto* bookmark = dynamic_cast<const TBookmark*>(tree.Items[i]);
        ASSERT_NE(bookmark, nullptr);
        if (bookmark->FName == QStringLiteral("qzwithicon"))
            withIcon = bookmark->FavIcon();
        if (bookmark->FName == QStringLiteral("qznoicon"))
            withoutIcon = bookmark->FavIcon();
    }
    // The list does not free the fetched bookmarks by itself, so the caller does it here. Both
    // favicons were copied into arrays of their own and can still be checked afterwards.
    tree.ClearAndFree();
    EXPECT_EQ(withIcon, QByteArray::fromHex("89504E47"));
    EXPECT_TRUE(withoutIcon.isEmpty()) << "an icon hash without a cache row gives no favicon";

    TBookmarkACData request;
    request.SearchID = 1;
    request.SearchStr = QStringLiteral("qzwith");
    ASSERT_TRUE(Store->CopyFromACData(request));
    EXPECT_EQ(Request(BMM_AUTOCOMPLETE, 0, 1).wParam, 1u);
    // The record that carried the request also takes the result. This works because its SearchID
    // still names the search that was just run; the text in it plays no part in finding the
    // result.
    ASSERT_TRUE(Store->CopyToACData(request));
    ASSERT_EQ(request.SearchRslt.Count(), 1);
    EXPECT_EQ(request.SearchRslt.Items[0]->FavIcon(), QByteArray::fromHex("89504E47"));
}

TEST_F(WebBookmarkStoreTest, TwoIconRowsUnderOneHashListEachBookmarkOnceWithTheNewerIcon) {
    ASSERT_TRUE(Start());
    // Both bookmarks carry the hash under which two cache rows are inserted below. A plain join
    // would give 2 x 2 = 4 rows and list each bookmark twice. Expected is each bookmark once, with
    // the picture X'02' of the row that was inserted later.
    Add(QStringLiteral("qzfirst"), QStringLiteral("https://first.example/"), TCommonBookmark::BOOKMARK_ITEM,
        4242);
    Add(QStringLiteral("qzsecond"), QStringLiteral("https://second.example/"), TCommonBookmark::BOOKMARK_ITEM,
        4242);
    // Two icon addresses with one hash keep a row each.
    ASSERT_EQ(Sql(QStringLiteral("INSERT INTO cache (rsc_urihash, rsc_datastream, rsc_uri) VALUES (4242, "
                                 "X'01', 'https://first.example/favicon.ico'), (4242, X'02', "
                                 "'https://second.example/favicon.ico');")),
              QString());

    EXPECT_EQ(Request(BMM_LOAD_TREE).wParam, 1u);
    TBookmarkList tree;
    ASSERT_TRUE(Store->CopyAllResults(tree));
    QStringList names;
    for (int32_t i = 0; i < tree.Count(); ++i) {
        const auto* bookmark = dynamic_cast<const TBookmark*>(tree.Items[i]);
        ASSERT_NE(bookmark, nullptr);
        // The seeded bookmarks are in the tree as well. The prefix picks out those of this test,
        // which is why test bookmarks here get names that start with "qz".
        if (bookmark->FName.startsWith(QStringLiteral("qz"))) {
            names << bookmark->FName;
            EXPECT_EQ(bookmark->FavIcon(), QByteArray::fromHex("02")) << bookmark->FName.toStdString();
        }
    }
    tree.ClearAndFree();
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("qzfirst"), QStringLiteral("qzsecond")}));

    // Auto-complete runs a query of its own against the cache table, so it could still list a
    // bookmark twice when the tree does not.
    plat::WPARAM reply = 0;
    EXPECT_EQ(AutoComplete(QStringLiteral("qz"), 1, reply),
              QStringList({QStringLiteral("qzfirst"), QStringLiteral("qzsecond")}));
}

TEST_F(WebBookmarkStoreTest, AutoCompleteMatchesTheTypedTextLiterally) {
    struct TCase {
        const char* Name;
        QString Text;
        QStringList Expected;
    };
    // The stored names come in near twins that expose a wildcard: as a pattern "za_c" would also
    // find "qzabcq", and "qz50%" would also find "qz500 off". A backslash read as an escape would
    // search for "qzd" and miss "qz\dir". SQLite's LIKE folds the letter case for ASCII only, so
    // the capital accented text does not find the small one.
    const TCase cases[] = {
        {"underscore is no wildcard", QStringLiteral("za_c"), {QStringLiteral("qza_cq")}},
        {"plain text", QStringLiteral("zabc"), {QStringLiteral("qzabcq")}},
        {"percent is no wildcard", QStringLiteral("qz50%"), {QStringLiteral("qz50% off")}},
        {"backslash is no escape", QStringLiteral("qz\\d"), {QStringLiteral("qz\\dir")}},
        {"ASCII letters ignore case", QStringLiteral("QZABCQ"), {QStringLiteral("qzabcq")}},
        {"accented letters keep their case", QStringLiteral("QZ\u00C9T\u00C9"), {}},
        {"accented letters match themselves",
         QStringLiteral("qz\u00E9t\u00E9"),
         {QStringLiteral("qz\u00E9t\u00E9")}},
        {"the address is searched too", QStringLiteral("two.qz.example"), {QStringLiteral("qza_cq")}},
        {"untrimmed text stays as typed", QStringLiteral(" qzabcq"), {}},
        {"folders never match", QStringLiteral("qzfolder"), {}},
        {"blanks only run no search", QStringLiteral("   "), {}},
        {"empty text", QString(), {}},
    };
    ASSERT_TRUE(Start());
    Add(QStringLiteral("qzabcq"), QStringLiteral("https://one.qz.example/"));
    Add(QStringLiteral("qza_cq"), QStringLiteral("https://two.qz.example/"));
    Add(QStringLiteral("qz50% off"), QStringLiteral("https://three.qz.example/"));
    Add(QStringLiteral("qz500 off"), QStringLiteral("https://four.qz.example/"));
    Add(QStringLiteral("qz\\dir"), QStringLiteral("https://five.qz.example/"));
    Add(QStringLiteral("qzXdir"), QStringLiteral("https://six.qz.example/"));
    Add(QStringLiteral("qz\u00E9t\u00E9"), QStringLiteral("https://seven.qz.example/"));
    Add(QStringLiteral("qzfolder"), QString(), TCommonBookmark::BOOKMARK_FOLDER);
    // Each search gets an id of its own, from 11 on. Results are fetched by id, so the matches of
    // an earlier case cannot be mistaken for those of the current one.
    int32_t id = 10;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // 99 is neither of the two possible answers, so a reply that was not written cannot pass
        // for a 0 or a 1.
        plat::WPARAM reply = 99;
        EXPECT_EQ(AutoComplete(c.Text, ++id, reply), c.Expected);
        EXPECT_EQ(reply, c.Expected.isEmpty() ? 0u : 1u);
    }
}

// Typing on narrows the last matches instead of searching the table again: each keystroke must
// still find exactly what a search of the table finds, letter case, wildcard characters and
// letters beyond ASCII compared as LIKE compares them.
TEST_F(WebBookmarkStoreTest, TypingOnFindsWhatASearchOfTheTableFinds) {
    ASSERT_TRUE(Start());
    // Each bookmark sets a trap for narrowing in memory: one matches through its address alone,
    // one differs in ASCII case, two differ in an accented capital, and others hold '%' or '_'
    // beside a twin without it. The emoji takes two UTF-16 units in a QString although it is one
    // character to SQLite. The folder has a matching name and must stay out.
    Add(QStringLiteral("qzAbc"), QStringLiteral("https://one.example/"));
    Add(QStringLiteral("other"), QStringLiteral("https://qzabc.example/"));
    Add(QStringLiteral("QZABC DEF"), QStringLiteral("https://three.example/"));
    Add(QStringLiteral("qz\u00C9t\u00E9"), QStringLiteral("https://four.example/"));
    Add(QStringLiteral("qz\u00E9t\u00E9"), QStringLiteral("https://five.example/"));
    Add(QStringLiteral("qz50% off"), QStringLiteral("https://six.example/"));
    Add(QStringLiteral("qz5000 off"), QStringLiteral("https://seven.example/"));
    Add(QStringLiteral("qz a_b"), QStringLiteral("https://eight.example/"));
    Add(QStringLiteral("qz axb"), QStringLiteral("https://nine.example/"));
    Add(QStringLiteral("qy\U0001F600 abc"), QStringLiteral("https://ten.example/"));
    Add(QStringLiteral("qzfolder abc"), QString(), TCommonBookmark::BOOKMARK_FOLDER);
    // Each inner list is one round of typing, in which every text contains the one before it. This
    // is what allows narrowing: whatever matches the longer text has matched the shorter one too.
    // The last round grows at the front, from "abc" to "zabc", so comparing just the beginnings of
    // the texts would not cover it.
    const std::vector<std::vector<QString>> typings = {
        {QStringLiteral("qz"), QStringLiteral("qza"), QStringLiteral("qzab"), QStringLiteral("qzabc"),
         QStringLiteral("qzabc d"), QStringLiteral("qzabc de")},
        {QStringLiteral("QZ"), QStringLiteral("QZA"), QStringLiteral("QZAB")},
        {QStringLiteral("qz"), QStringLiteral("qz\u00E9"), QStringLiteral("qz\u00E9t")},
        {QStringLiteral("qz\u00C9"), QStringLiteral("qz\u00C9t\u00E9")},
        {QStringLiteral("qz5"), QStringLiteral("qz50"), QStringLiteral("qz50%"), QStringLiteral("qz50% ")},
        {QStringLiteral("qz "), QStringLiteral("qz a"), QStringLiteral("qz a_"), QStringLiteral("qz a_b")},
        {QStringLiteral("qy"), QStringLiteral("qy\U0001F600"), QStringLiteral("qy\U0001F600 a")},
        {QStringLiteral("abc"), QStringLiteral("zabc")},
    };
    int32_t id = 0;
    for (const std::vector<QString>& typing : typings) {
        std::vector<QStringList> typed;
        // The whole round is typed first, with no other search in between, so that each text can
        // build on the matches of the previous one. The answers are kept and compared below with
        // searches that have nothing to build on.
        for (const QString& text : typing)
            typed.push_back(Matches(text, ++id));
        for (size_t i = 0; i < typing.size(); ++i) {
            SCOPED_TRACE(typing[i].toStdString());
            // A text that holds none of the typed ones makes the next search go through the table.
            EXPECT_TRUE(Matches(QStringLiteral("\u00A7\u00A7"), ++id).isEmpty());
            // Matches() is used and not AutoComplete(), which sorts: narrowed matches have to come
            // in the same order as those of a table search.
            EXPECT_EQ(typed[i], Matches(typing[i], ++id));
        }
    }
}

// Between two keystrokes the file may change, through the store or through another connection:
// the next keystroke sees the change.
TEST_F(WebBookmarkStoreTest, TypingOnSeesRowsChangedSinceTheLastKeystroke) {
    ASSERT_TRUE(Start());
    Add(QStringLiteral("qzchange one"), QStringLiteral("https://one.example/"));
    EXPECT_EQ(Matches(QStringLiteral("qzch"), 1), QStringList {QStringLiteral("qzchange one")});
    Add(QStringLiteral("qzchange two"), QStringLiteral("https://two.example/"));
    EXPECT_EQ(Matches(QStringLiteral("qzcha"), 2),
              (QStringList {QStringLiteral("qzchange one"), QStringLiteral("qzchange two")}));
    // This row is written past the store, so the store cannot learn of it from its own calls and
    // has to notice that the file has changed. Narrowing the two kept matches of "qzcha" would
    // miss it.
    ASSERT_EQ(Sql(QStringLiteral("INSERT INTO bookmarks (bk_type, bk_uri, bk_name, bk_icon_hash, "
                                 "bk_parent_id, bk_last_modified) VALUES (2, 'https://three.example/', "
                                 "'qzchange three', 0, %1, '2026-01-01 00:00:00');")
                      .arg(Store->RootBookmarkID())),
              QString());
    EXPECT_EQ(Matches(QStringLiteral("qzchan"), 3),
              (QStringList {QStringLiteral("qzchange one"), QStringLiteral("qzchange two"),
                            QStringLiteral("qzchange three")}));
    // Again from outside, one kept match is renamed and another deleted. Narrowing the three old
    // matches would still show "one" and "two". The renamed row keeps its place in front of the
    // third.
    ASSERT_EQ(Sql(QStringLiteral("UPDATE bookmarks SET bk_name='qzchange uno' WHERE bk_name='qzchange one';"
                                 "DELETE FROM bookmarks WHERE bk_name='qzchange two';")),
              QString());
    EXPECT_EQ(Matches(QStringLiteral("qzchang"), 4),
              (QStringList {QStringLiteral("qzchange uno"), QStringLiteral("qzchange three")}));
}

// The address bar keeps one record for all its searches, and the store refills the bookmarks of
// the previous search: each answer must hold exactly the matches of its own search, field for
// field as a fresh record would get them, whether the previous search found more, fewer or other
// bookmarks (with or without a favicon).
TEST_F(WebBookmarkStoreTest, ARecordReusedForEverySearchHoldsOnlyTheLatestMatches) {
    ASSERT_TRUE(Start());
    Add(QStringLiteral("qzwithicon"), QStringLiteral("https://icon.example/"), TCommonBookmark::BOOKMARK_ITEM,
        4242);
    Add(QStringLiteral("qzplain one"), QStringLiteral("https://one.example/"));
    Add(QStringLiteral("qzplain two"), QStringLiteral("https://two.example/"));
    Add(QStringLiteral("qzplain three"), QStringLiteral("https://three.example/"));
    ASSERT_EQ(Sql(QStringLiteral("INSERT INTO cache (rsc_urihash, rsc_datastream, rsc_uri) VALUES (4242, "
                                 "X'89504E47', 'https://icon.example/favicon.ico');")),
              QString());
    struct TSearch {
        const char* Name;
        QString Text;
        int32_t Count;
    };
    // The counts run 4, 1, 3, 1, 0, 4, so the reused list has to shrink, grow, become empty and
    // fill up again. After "qzw" its first bookmark is the one with the icon; "qzplain" then puts
    // a bookmark without an icon in that place, where a picture left over from before would show.
    const TSearch searches[] = {
        {.Name = "AllFour", .Text = QStringLiteral("qz"), .Count = 4},
        {.Name = "FewerWithTheIcon", .Text = QStringLiteral("qzw"), .Count = 1},
        {.Name = "MoreWithoutIcons", .Text = QStringLiteral("qzplain"), .Count = 3},
        {.Name = "OneWithoutIcon", .Text = QStringLiteral("qzplain two"), .Count = 1},
        {.Name = "None", .Text = QStringLiteral("qznothing"), .Count = 0},
        {.Name = "AllAgain", .Text = QStringLiteral("qz"), .Count = 4},
    };
    TBookmarkACData reused;
    int32_t id = 0;
    for (const TSearch& search : searches) {
        SCOPED_TRACE(search.Name);
        reused.SearchID = ++id;
        reused.SearchStr = search.Text;
        ASSERT_TRUE(Store->CopyFromACData(reused));
        ASSERT_EQ(Request(BMM_AUTOCOMPLETE, 0, id).lParam, id);
        ASSERT_TRUE(Store->CopyToACData(reused));
        // The same search is fetched a second time, into an empty record. The result thus has to
        // stay in the store after the first copy, and the empty record shows what the matches look
        // like when nothing was there to be refilled.
        TBookmarkACData fresh;
        fresh.SearchID = id;
        ASSERT_TRUE(Store->CopyToACData(fresh));
        ASSERT_EQ(fresh.SearchRslt.Count(), search.Count);
        ASSERT_EQ(reused.SearchRslt.Count(), search.Count);
        for (int32_t i = 0; i < search.Count; ++i) {
            const TBookmark& got = *reused.SearchRslt.Items[i];
            const TBookmark& want = *fresh.SearchRslt.Items[i];
            EXPECT_EQ(got.FID, want.FID);
            EXPECT_EQ(got.FName, want.FName);
            EXPECT_EQ(got.URI(), want.URI());
            EXPECT_EQ(got.FIconHash, want.FIconHash);
            EXPECT_EQ(got.FavIcon(), want.FavIcon()) << got.FName.toStdString();
            // Tests the fresh record itself. If both records had lost the icon, or both had gained
            // one, the comparison above would still find them equal.
            EXPECT_EQ(want.FavIcon(), want.FName == QStringLiteral("qzwithicon")
                                          ? QByteArray::fromHex("89504E47")
                                          : QByteArray())
                << want.FName.toStdString();
            EXPECT_EQ(got.FParentID, want.FParentID);
            EXPECT_EQ(got.FPosition, want.FPosition);
            EXPECT_EQ(got.FLastModified, want.FLastModified);
            EXPECT_EQ(got.FBookmarkType, want.FBookmarkType);
        }
    }
}

TEST_F(WebBookmarkStoreTest, AReplacedAutoCompleteRequestIsNotRunAndAnswersWithItsOwnId) {
    ASSERT_TRUE(Start());
    Add(QStringLiteral("qzabcq"), QStringLiteral("https://one.qz.example/"));
    TBookmarkReplyWindow window;
    {
        // While the file is held, both requests can be copied in and posted before a search runs.
        // The store keeps one pending request, so the text and id of the second copy take the
        // place of the first, although both messages remain in the queue.
        plat::TNamedMutex file(FileMutex);
        ASSERT_TRUE(file.Acquire());
        TBookmarkACData request;
        request.SearchID = 1;
        request.SearchStr = QStringLiteral("qza");
        ASSERT_TRUE(Store->CopyFromACData(request));
        ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_AUTOCOMPLETE, window.Handle(), 1));
        request.SearchID = 2;
        request.SearchStr = QStringLiteral("qzab");
        ASSERT_TRUE(Store->CopyFromACData(request));
        ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_AUTOCOMPLETE, window.Handle(), 2));
        file.Release();
    }
    ASSERT_TRUE(window.WaitFor(2));
    // Messages are handled in the order they were posted. The first one names id 1 while the
    // stored request has id 2 by then, so it is answered with 0 and its own id and no search is
    // run for it. The second finds its request and answers 1.
    EXPECT_EQ(window.Received[0].lParam, 1);
    EXPECT_EQ(window.Received[0].wParam, 0u);
    EXPECT_EQ(window.Received[1].lParam, 2);
    EXPECT_EQ(window.Received[1].wParam, 1u);
    // A result is handed out just for the id it was found for. Asking with the replaced id fails,
    // so a late caller does not get the matches of a different text.
    TBookmarkACData older;
    older.SearchID = 1;
    EXPECT_FALSE(Store->CopyToACData(older));
    TBookmarkACData newer;
    newer.SearchID = 2;
    ASSERT_TRUE(Store->CopyToACData(newer));
    EXPECT_EQ(newer.SearchRslt.Count(), 1);
}

TEST_F(WebBookmarkStoreTest, QueuedFavIconLinksAreWrittenInOneRequestAndTheLaterHashWins) {
    ASSERT_TRUE(Start());
    const int32_t a = Add(QStringLiteral("qzpage"), QStringLiteral("https://page.example/"));
    const int32_t b = Add(QStringLiteral("qzpage twin"), QStringLiteral("https://page.example/"));
    // Differs from the other two in nothing but the missing slash at the end. Addresses are
    // compared whole, so this bookmark has to keep the hash 0.
    const int32_t other = Add(QStringLiteral("qzother"), QStringLiteral("https://page.example"));
    {
        // Holding the file makes the three links wait together. The same address is queued twice
        // with different hashes, and the order of the calls decides: the second hash is the one
        // that has to reach the rows.
        plat::TNamedMutex file(FileMutex);
        ASSERT_TRUE(file.Acquire());
        Store->UpdateFavIconHash(QStringLiteral("https://page.example/"), 111);
        Store->UpdateFavIconHash(QStringLiteral("https://nobookmark.example/"), 222);
        // The top bit of this hash is set, and SQLite's integers are signed with 64 bits. It is
        // therefore stored as the negative number -81985529216486896, and the expected text below
        // goes through int64_t for the same reason.
        Store->UpdateFavIconHash(QStringLiteral("https://page.example/"), 0xFEDCBA9876543210ULL);
        file.Release();
    }
    ASSERT_TRUE(SpinUntil([&] { return SentCount(BMM_FAVICON_LINKS_SAVED) >= 1; }));
    std::vector<uint32_t> results;
    // The result of each such message is collected, so that one comparison with {1} checks both
    // that there was a single request and that it succeeded.
    for (const auto& sent : Hub.Sent()) {
        if (sent.Msg == BMM_FAVICON_LINKS_SAVED)
            results.push_back(sent.WParam);
    }
    EXPECT_EQ(results, std::vector<uint32_t> {1}) << "one request, true also for the unknown address";
    EXPECT_EQ(Sql(QStringLiteral("SELECT group_concat(bk_icon_hash) FROM (SELECT bk_icon_hash FROM bookmarks "
                                 "WHERE id IN (%1, %2, %3) ORDER BY id);")
                      .arg(a)
                      .arg(b)
                      .arg(other)),
              QStringLiteral("%1,%1,0").arg(static_cast<int64_t>(0xFEDCBA9876543210ULL)));
    // The exact time cannot be known in advance, so the check is limited to the stamp not being
    // the zero date.
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT bk_last_modified <> '1899-12-30 00:00:00' FROM bookmarks WHERE id=%1;")
                .arg(a)),
        QStringLiteral("1"));
}

TEST_F(WebBookmarkStoreTest, ANewFileHoldsThreeSeededTilesWithPictures) {
    ASSERT_TRUE(Start());
    // The last part of each entry is three digits side by side: 1 for a snapshot that is there, 1
    // for a custom picture that is NULL, and 0 for the picture choice. "0:Corvalune:110" is thus
    // the tile in slot 0 with a snapshot, no custom picture and choice 0.
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT group_concat(spd_position || ':' || spd_title || ':' || "
                           "(length(spd_snapshot)>0) || (spd_customimg IS NULL) || spd_usedimg, ',') FROM "
                           "(SELECT * FROM speeddial ORDER BY spd_position);")),
        QStringLiteral("0:Corvalune:110,1:Forum:110,2:Help:110"));
    // Counting distinct favicons gives 1 because the three tiles carry the same bytes. 424D is
    // "BM" in ASCII, the two characters with which a BMP file begins.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(DISTINCT spd_favicon), MIN(length(spd_favicon)) > 0, "
                                 "hex(substr(MIN(spd_snapshot), 1, 2)) FROM speeddial;")),
              QStringLiteral("1|1|424D"))
        << "one shared favicon; pictures are BMP files";
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u) << "loaded before the store reported ready";
    EXPECT_EQ(tiles[0]->FURI, ProductHomePage());
    EXPECT_TRUE(tiles[0]->FFavIcon == SpeedDialSeedFavIcon());
}

TEST(SpeedDialSeedPictures, AreBitmapFilesOfTheGivenSizesAndDepths) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        int32_t Width;
        int32_t Height;
        int16_t Bits;
    };
    // The first two are the pictures that new tiles get. The third is 3 pixels wide at 24 bits,
    // which is no multiple of four bytes per row and so needs padding; the other two need none.
    const TCase cases[] = {
        {"snapshot", SpeedDialSeedSnapshot(1), 256, 188, 24},
        {"favicon", SpeedDialSeedFavIcon(), 150, 150, 32},
        {"odd width pads its rows", PlainBitmap(3, 2, 24, 0, 0), 3, 2, 24},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A BMP file header of 14 bytes and an info header of 40 make 54. The reads below reach up
        // to byte 29, so the test must end here when the array is shorter.
        ASSERT_GE(c.Bytes.size(), 54);
        // Header fields are stored little-endian whatever the machine, so they are converted and
        // not just copied. The file size stands at offset 2, the width at 18, the height at 22 and
        // the bits per pixel at 28.
        const auto le32 = [&](int aOffset) {
            return qFromLittleEndian<int32_t>(c.Bytes.constData() + aOffset);
        };
        EXPECT_EQ(c.Bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(le32(2), c.Bytes.size());
        EXPECT_EQ(le32(18), c.Width);
        EXPECT_EQ(le32(22), c.Height);
        EXPECT_EQ(qFromLittleEndian<int16_t>(c.Bytes.constData() + 28), c.Bits);
        // Each row is filled up to a multiple of four bytes. For width 3 at 24 bits that is 9
        // bytes of pixels and (9 + 3) / 4 * 4 = 12 with padding, so two rows and the header make
        // 54 + 24 = 78 bytes.
        const int rowSize = (c.Width * c.Bits / 8 + 3) / 4 * 4;
        EXPECT_EQ(c.Bytes.size(), 54 + rowSize * c.Height);
    }
    EXPECT_TRUE(PlainBitmap(0, 5, 24, 0, 0).isEmpty()) << "no width";
    EXPECT_TRUE(PlainBitmap(5, 5, 16, 0, 0).isEmpty()) << "unsupported depth";
    EXPECT_TRUE(SpeedDialSeedSnapshot(3).isEmpty()) << "only three tiles are seeded";
}

TEST_F(WebBookmarkStoreTest, AnOlderSpeedDialTableIsUpgradedOnOpening) {
    struct TCase {
        const char* Name;
        const char* Columns;
        const char* Insert;
        size_t Notices;
        const char* FavIcon;
    };
    // The favicon column is one upgrade step, and the custom picture together with the picture
    // choice is another. A table that lacks all three columns gives 2 notices, and one that
    // already has the favicon gives 1.
    const TCase cases[] = {
        {"without favicon, custom picture and picture choice", "", "", 2, ""},
        {"with a favicon but without custom picture and picture choice", ",spd_favicon BLOB", ",spd_favicon",
         1, "01020304"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs an old file of its own, made before a store opens it, so the fixture's
        // directory and store are left unused here.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(TBookmarksDBThread::FileName());
        // Columns, Insert and this value belong together: they declare the favicon column, name it
        // in the INSERT and give its content. All three are filled or all three are empty;
        // otherwise the number of values would not fit the columns. With "01020304" each row ends
        // in ",X'01020304'".
        const QString favIconValue =
            *c.FavIcon != '\0' ? QStringLiteral(",X'%1'").arg(QString::fromLatin1(c.FavIcon)) : QString();
        ASSERT_EQ(
            RunSqlite(file,
                      QStringLiteral("CREATE TABLE speeddial (id INTEGER PRIMARY KEY,spd_uri TEXT,"
                                     "spd_title TEXT,spd_position INTEGER,spd_snapshot BLOB%1);"
                                     "INSERT INTO speeddial (spd_uri, spd_title, spd_position%2) "
                                     "VALUES ('https://a.example/', 'A', 0%3), "
                                     "('https://b.example/', 'B', 1%3);")
                          .arg(QString::fromLatin1(c.Columns), QString::fromLatin1(c.Insert), favIconValue)),
            QString());
        TRecordingHub hub;
        TBookmarksDBThread store(&hub, file);
        store.Start();
        const auto report = hub.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK);
        size_t notices = 0;
        for (const auto& sent : hub.Sent())
            notices += sent.Msg == DMM_UPGRADING_DATABASE ? 1 : 0;
        EXPECT_EQ(notices, c.Notices);
        // The added columns stand behind the old ones. The favicon comes first among them, so both
        // cases end with the same order of columns although they started from different tables.
        EXPECT_EQ(
            RunSqlite(file, QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('speeddial');")),
            QStringLiteral("id,spd_uri,spd_title,spd_position,spd_snapshot,spd_favicon,spd_customimg,"
                           "spd_usedimg"));
        // The old rows get the number 0 for the new picture choice. NULL would leave nothing
        // between the commas, as group_concat() skips it.
        EXPECT_EQ(RunSqlite(file, QStringLiteral("SELECT group_concat(spd_usedimg) FROM speeddial;")),
                  QStringLiteral("0,0"));
        TBookmarksDBThread::TSpeedDialList tiles;
        ASSERT_TRUE(store.CopyToSpeedDial(tiles));
        ASSERT_EQ(tiles.size(), 2u) << "the old rows are kept, none seeded";
        EXPECT_EQ(tiles[1]->FTitle, QStringLiteral("B"));
        EXPECT_EQ(tiles[1]->FFavIcon, QByteArray::fromHex(c.FavIcon));
        EXPECT_EQ(tiles[1]->FUsedImg, TSpeedDialItem::USEDIMG_FAVICON);
        // TearDown() knows the fixture's store and not this local one. Its thread has to end
        // before the hub and the directory of this case are destroyed.
        StopStore(store);
    }
}

TEST_F(WebBookmarkStoreTest, SavingWritesOnlyTilesWithASlotAndAFailedSaveKeepsThePreviousRows) {
    ASSERT_TRUE(Start());
    const auto tile = [](const char* aURI, int32_t aPosition) {
        auto item = std::make_unique<TSpeedDialItem>();
        item->FURI = QString::fromLatin1(aURI);
        item->FTitle = QString::fromLatin1(aURI);
        item->FPosition = aPosition;
        item->FCustomImg = QByteArray("custom");
        item->FUsedImg = TSpeedDialItem::USEDIMG_CUSTOM;
        return item;
    };
    // Saves the given tiles and returns the reply of the reload that follows: 1 when there were
    // tiles to load, 0 when there were none. The save request carries no reply window, so whether
    // it worked shows only in the table, not in the returned number.
    const auto save = [&](const std::vector<std::pair<const char*, int32_t>>& aTiles) {
        TBookmarksDBThread::TSpeedDialList list;
        for (const auto& [uri, position] : aTiles)
            list.push_back(tile(uri, position));
        EXPECT_TRUE(Store->CopyFromSpeedDial(list));
        EXPECT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_SAVE_SPEEDDIAL, 0, 0));
        // Requests are taken in order, so the reload shows what the save left.
        return Request(BMM_LOAD_SPEEDDIAL).wParam;
    };
    // Each row is written as address@position:choice. In "one@0:1" the last 1 is the stored choice
    // of the custom picture, which tile() sets for each item.
    const auto rows = [&] {
        return Sql(
            QStringLiteral("SELECT group_concat(spd_uri || '@' || spd_position || ':' || spd_usedimg, ',') "
                           "FROM (SELECT * FROM speeddial ORDER BY spd_position);"));
    };

    // Position -1 means that a tile has no slot. It is left out of the table, and the tile after
    // it keeps its own position 1 and is not moved.
    EXPECT_EQ(save({{"one", 0}, {"noslot", -1}, {"two", 1}}), 1u);
    EXPECT_EQ(rows(), QStringLiteral("one@0:1,two@1:1"));

    // The trigger lets "x" and "y" pass and aborts at the third tile. The old rows can still be
    // there afterwards only if the whole save is undone as a unit, including whatever it had
    // already done to the table.
    ASSERT_EQ(
        Sql(QStringLiteral("CREATE TRIGGER reject BEFORE INSERT ON speeddial WHEN NEW.spd_uri='bad' BEGIN "
                           "SELECT RAISE(ABORT, 'rejected'); END;")),
        QString());
    // The 1 belongs to the reload, which finds the two old rows. It does not mean that the save
    // succeeded.
    EXPECT_EQ(save({{"x", 0}, {"y", 1}, {"bad", 2}}), 1u);
    EXPECT_EQ(rows(), QStringLiteral("one@0:1,two@1:1"))
        << "a save that fails on its third tile changes nothing";

    // The store does not write such a row itself, so it is put in from outside to show that
    // loading leaves out tiles without a slot as well.
    ASSERT_EQ(
        Sql(QStringLiteral("INSERT INTO speeddial (spd_uri, spd_position, spd_usedimg) VALUES ('neg', -4, "
                           "0);")),
        QString());
    EXPECT_EQ(Request(BMM_LOAD_SPEEDDIAL).wParam, 1u);
    const auto loaded = Tiles();
    ASSERT_EQ(loaded.size(), 2u) << "a row without a slot is not loaded";
    EXPECT_EQ(loaded[0]->FCustomImg, QByteArray("custom"));

    EXPECT_EQ(save({}), 0u) << "no rows to load after an empty save";
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM speeddial;")), QStringLiteral("0"));
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(WebBookmarkStoreTest, AStaleSaveDoesNotRevertANewerFavIcon) {
    ASSERT_TRUE(Start());
    // The hub's working copy, taken before the favicons arrive.
    auto stale = Tiles();
    ASSERT_EQ(stale.size(), 3u);
    const QString home = stale[0]->FURI;
    const QString forum = stale[1]->FURI;
    const QByteArray newer = PlainBitmap(16, 16, 32, 0x00FF00, 0x000000);

    EXPECT_FALSE(Store->UpdateFavIcon(home, QString(), QByteArray())) << "an empty picture";
    // A page opened under the forum's address and redirected to the home page.
    ASSERT_TRUE(Store->UpdateFavIcon(home, forum, newer));
    // The picture goes to the tile of the page that was reached and to the tile of the address
    // that was opened, which makes two of the three. Without the second address the forum tile
    // would keep its old icon, as its own address was left by the redirect.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM speeddial WHERE spd_favicon=X'%1';")
                      .arg(QString::fromLatin1(newer.toHex()))),
              QStringLiteral("2"));

    // The user renames a tile in the stale copy and the hub saves it.
    stale[2]->FTitle = QStringLiteral("Renamed");
    // The copy still holds the seeded favicons for the first two tiles. The save has to take over
    // the new title from it but keep the pictures that reached the store after the copy was made.
    ASSERT_TRUE(Store->CopyFromSpeedDial(stale));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_SAVE_SPEEDDIAL, 0, 0));
    EXPECT_EQ(Request(BMM_LOAD_SPEEDDIAL).wParam, 1u);

    // Each comparison gives 1 or 0 in the order of the slots. The third tile got no new favicon
    // and so counts as 0, which shows that the newer picture was not spread to all tiles.
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT group_concat(spd_favicon=X'%1') FROM (SELECT * FROM speeddial ORDER BY "
                           "spd_position);")
                .arg(QString::fromLatin1(newer.toHex()))),
        QStringLiteral("1,1,0"));
    // Taken after the reload, so this copy holds the newer favicons. That is what sets it apart
    // from the stale one in the last step.
    const auto fresh = Tiles();
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_TRUE(fresh[0]->FFavIcon == newer);
    EXPECT_TRUE(fresh[1]->FFavIcon == newer);
    EXPECT_EQ(fresh[2]->FTitle, QStringLiteral("Renamed")) << "the caller's own change is saved";

    // Once the hub holds the new favicon, its later choices are its own.
    fresh[0]->DestroyFavIcon();
    // The first tile goes in without a favicon, from a copy that had the newest one. The store
    // must now accept the removal and write NULL, where a store that kept putting its own picture
    // back would make it impossible to remove an icon.
    ASSERT_TRUE(Store->CopyFromSpeedDial(fresh));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), BMM_SAVE_SPEEDDIAL, 0, 0));
    EXPECT_EQ(Request(BMM_LOAD_SPEEDDIAL).wParam, 1u);
    EXPECT_EQ(Sql(QStringLiteral("SELECT spd_favicon IS NULL FROM speeddial WHERE spd_position=0;")),
              QStringLiteral("1"));
}

} // namespace
