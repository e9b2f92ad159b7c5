/*
 * Keeps bookmarks and speed-dial tiles in an SQLite database, reached both by messages to the
 * store's thread and by direct calls. HandleRequest() turns a message into a save, load or search;
 * tiles, favicon links and search data cross between threads as copies or queues, under critical
 * sections of their own. Code that needs both takes the database mutex first and the critical
 * section second, and new code has to keep that order or two threads can block each other. A
 * change of tiles runs CopyFromSpeedDial(), then SaveSpeedDial(); a search runs CopyFromACData(),
 * SearchAutoComplete(), then CopyToACData().
 */
#include "storage/BookmarksDBThread.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <sqlite3.h>

#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarkSeeds.h"
#include "core/CriticalSectionLock.h"
#include "storage/DatabaseMessages.h"
#include "storage/SQLiteStatement.h"
#include "storage/SpeedDialItem.h"

namespace {

const QString BookmarksTable = QStringLiteral("bookmarks");
const QString SpeedDialTable = QStringLiteral("speeddial");

// The column order matters: the statements select *, and ReadRow() reads by number, from id as 0
// to bk_position as 7. A new column may only go behind these, and FavIconColumn then has to move
// up with it.
const QString CreateBookmarks = QStringLiteral(
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,bk_type INTEGER,bk_uri TEXT,bk_name TEXT,bk_icon_hash "
    "INTEGER,bk_parent_id INTEGER,bk_last_modified TEXT,bk_position INTEGER);");

// Deleting a folder (type 1) first deletes its children. An inserted row gets the highest position
// of its folder plus one, with itself counted: put in at 0 into an empty folder, it ends at 1.
// Inserts and updates also copy the row's date to its parent. Where a trigger would have to fire
// itself, for deeper levels, SQLite does so only with recursive_triggers on.
const std::array<QString, 3> Triggers = {
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_bef_del BEFORE DELETE ON bookmarks FOR EACH ROW WHEN "
        "(OLD.bk_type=1) BEGIN DELETE FROM bookmarks WHERE (bk_parent_id=OLD.id); END"),
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_ins AFTER INSERT ON bookmarks FOR EACH ROW BEGIN "
        "UPDATE bookmarks SET bk_position=(SELECT MAX(bk_position) + 1 FROM bookmarks WHERE "
        "(bk_parent_id=NEW.bk_parent_id)) WHERE (id=NEW.id); UPDATE bookmarks SET "
        "bk_last_modified=NEW.bk_last_modified WHERE (id=NEW.bk_parent_id); END"),
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_upd AFTER UPDATE ON bookmarks FOR EACH ROW BEGIN "
        "UPDATE bookmarks SET bk_last_modified=NEW.bk_last_modified WHERE (id=NEW.bk_parent_id); "
        "END"),
};

// LoadSpeedDial() reads these columns by number too. The last three stand in the order in which
// CreateSpeedDialTable() adds them to an older table, so that old and new files number them alike.
const QString CreateSpeedDial =
    QStringLiteral("CREATE TABLE speeddial (id INTEGER PRIMARY KEY,spd_uri TEXT,spd_title TEXT,spd_position "
                   "INTEGER,spd_snapshot BLOB,spd_favicon BLOB,spd_customimg BLOB,spd_usedimg INTEGER);");

// The favicon row of a bookmark. Two icon addresses may share a hash and then keep a row each, but
// a bookmark links its icon by the hash alone: it takes the newer row, and so is listed once.
const QString FavIconJoin = QStringLiteral(" (cache.id=(SELECT MAX(icons.id) FROM cache AS icons WHERE "
                                           "(icons.rsc_urihash=bookmarks.bk_icon_hash))) ");

// The same favicon as a column of its own, looked up only for a bookmark that links one: the join
// above seeks the cache for every row, which costs an auto-complete search of thousands of
// iconless matches more than the search itself.
const QString FavIconColumnOfRow =
    QStringLiteral(
        "CASE WHEN (bookmarks.bk_icon_hash<>0) THEN (SELECT cache.rsc_datastream FROM cache WHERE") +
    FavIconJoin + QStringLiteral(") END");

// The column that the joined queries add to the eight of the table: the favicon's bytes.
constexpr int FavIconColumn = 8;

// The typed text as a LIKE pattern that matches it literally anywhere, with "\" as the escape.
QString ContainsPattern(const QString& aText) {
    QString pattern;
    pattern.reserve(aText.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : aText) {
        // The text 50%_a becomes %50\%\_a%, which finds just that text. SearchTable() has to name
        // the same character in its ESCAPE clause.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

// SQLite's LIKE folds only the letters A to Z.
char16_t FoldedLikeSQLite(char16_t aChar) {
    return aChar >= u'A' && aChar <= u'Z' ? static_cast<char16_t>(aChar + (u'a' - u'A')) : aChar;
}

// Whether aValue holds aText as LIKE '%aText%' finds it, or nothing when the texts hold characters
// that SQLite would not compare one for one (surrogates, which it converts, or NUL, where it stops).
std::optional<bool> ContainsLikeSQLite(QStringView aValue, QStringView aText) {
    const auto plain = [](QStringView aString) {
        return std::none_of(aString.begin(), aString.end(),
                            [](QChar aChar) { return aChar.isSurrogate() || aChar.isNull(); });
    };
    // One surrogate or NUL in either text is enough for no answer; NarrowLastMatches() then gives
    // up and the table is searched.
    if (!plain(aValue) || !plain(aText))
        return std::nullopt;
    return std::search(aValue.begin(), aValue.end(), aText.begin(), aText.end(),
                       [](QChar aLeft, QChar aRight) {
                           return FoldedLikeSQLite(aLeft.unicode()) == FoldedLikeSQLite(aRight.unicode());
                       }) != aValue.end();
}

std::unique_ptr<TSpeedDialItem> CopyOfItem(const TSpeedDialItem* aItem) {
    auto copy = std::make_unique<TSpeedDialItem>();
    if (!copy->CopyFromItem(aItem))
        return nullptr;
    return copy;
}

} // namespace

TBookmarksDBThread::TBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath)
    : TCommonBookmarksDBThread(aDownloadManagerObj) {
    SetDBPath(aDBPath);
}

TBookmarksDBThread::~TBookmarksDBThread() = default;

void TBookmarksDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TBookmarksDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("BookmarksDB ("));
}

QString TBookmarksDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_bookmarksdb_mutex");
}

// The tiles are read only after the base class has succeeded. The outcome of that read is ignored,
// because LoadSpeedDial() also returns false for a table without rows, which is no reason to fail
// the opening.
bool TBookmarksDBThread::OpenDatabase(bool aCheckIntegrity) {
    if (!TCommonBookmarksDBThread::OpenDatabase(aCheckIntegrity))
        return false;
    // The hub copies the tiles out as soon as the store reports ready.
    static_cast<void>(LoadSpeedDial(0));
    return true;
}

// Built once, at the first call. The texts fill the fields of TStatements by position, so their
// order matters. The parameters of INSERT and UPDATE follow BindBookmark(), with the id of UPDATE
// as the eighth. The outer joins keep bookmarks that have no favicon, and the DELETE without an id
// spares the root, the row of type 0.
const TCommonBookmarksDBThread::TStatements& TBookmarksDBThread::Statements() const {
    static const TStatements statements {
        QStringLiteral("SELECT id FROM bookmarks WHERE (bk_type=0);"),
        QStringLiteral("INSERT INTO bookmarks (bk_type, bk_uri, bk_name, bk_icon_hash, bk_parent_id, "
                       "bk_last_modified, bk_position) VALUES (?, ?, ?, ?, ?, ?, ?);"),
        QStringLiteral("UPDATE bookmarks SET bk_type=?, bk_uri=?, bk_name=?, bk_icon_hash=?, bk_parent_id=?, "
                       "bk_last_modified=?, bk_position=?   WHERE (id=?);"),
        QStringLiteral("DELETE FROM bookmarks WHERE (id=?);"),
        QStringLiteral("SELECT * FROM bookmarks WHERE (id = ?);"),
        QStringLiteral("SELECT bookmarks.*, cache.rsc_datastream FROM bookmarks LEFT OUTER JOIN cache ON") +
            FavIconJoin +
            QStringLiteral("WHERE (bookmarks.bk_parent_id = ?)  ORDER BY bookmarks.bk_position;"),
        QStringLiteral("SELECT bookmarks.*, cache.rsc_datastream FROM bookmarks LEFT OUTER JOIN cache ON") +
            FavIconJoin + QStringLiteral("ORDER BY bookmarks.bk_parent_id,bookmarks.bk_position;"),
        QStringLiteral("DELETE FROM bookmarks WHERE NOT(bk_type=0);"),
        QStringLiteral("UPDATE bookmarks SET bk_last_modified=? WHERE (id=?);"),
    };
    return statements;
}

std::unique_ptr<TCommonBookmark> TBookmarksDBThread::NewBookmark() const {
    return std::make_unique<TBookmark>();
}

// Returns how many parameters are bound, or 0 on failure or for a bookmark of another class. With
// a new parent the row also gets the current time: aNewParentID 12 binds 12 and now, while without
// it the bookmark's own parent and date are bound. aBookmark itself is not changed.
int TBookmarksDBThread::BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                     std::optional<int32_t> aNewParentID) const {
    const auto* b = dynamic_cast<const TBookmark*>(&aBookmark);
    if (b == nullptr)
        return 0;
    // The unsigned hash is stored bit for bit as a signed number, the largest one as -1; ReadRow()
    // casts it back.
    const bool ok = BindInt64(aStatement, 1, b->FBookmarkType) && BindText(aStatement, 2, b->URI()) &&
                    BindText(aStatement, 3, b->FName) &&
                    BindInt64(aStatement, 4, static_cast<int64_t>(b->FIconHash)) &&
                    BindInt64(aStatement, 5, aNewParentID.value_or(b->FParentID)) &&
                    BindText(aStatement, 6, DateTimeToDBStr(aNewParentID ? UTCNow() : b->FLastModified)) &&
                    BindInt64(aStatement, 7, b->FPosition);
    return ok ? 7 : 0;
}

std::unique_ptr<TCommonBookmark> TBookmarksDBThread::ReadBookmark(const TSQLiteStatement& aStatement) const {
    auto b = std::make_unique<TBookmark>();
    ReadRow(aStatement, *b);
    return b;
}

// The statement has to stand on a row that starts with the table's eight columns. The fields read
// from them are overwritten without exception, as SearchTable() passes in used objects.
void TBookmarksDBThread::ReadRow(const TSQLiteStatement& aStatement, TBookmark& aBookmark) const {
    aBookmark.FID = static_cast<int32_t>(aStatement.ColumnInt64(0));
    aBookmark.FBookmarkType = static_cast<int32_t>(aStatement.ColumnInt64(1));
    aBookmark.SetURI(aStatement.ColumnText(2));
    aBookmark.FName = aStatement.ColumnText(3);
    aBookmark.FIconHash = static_cast<uint64_t>(aStatement.ColumnInt64(4));
    aBookmark.FParentID = static_cast<int32_t>(aStatement.ColumnInt64(5));
    // The date text is only parsed, so it is read in place instead of copied; sqlite keeps it until
    // the next step.
    const auto* date = static_cast<const QChar*>(sqlite3_column_text16(aStatement.Handle(), 6));
    // The byte count is asked for after the text, since it belongs to the UTF-16 form; 38 bytes
    // are 19 characters. A NULL date becomes 0. The QString only borrows sqlite's buffer, so it
    // must not be kept.
    aBookmark.FLastModified =
        date == nullptr
            ? 0
            : DBStrToDateTime(QString::fromRawData(date, sqlite3_column_bytes16(aStatement.Handle(), 6) / 2));
    aBookmark.FPosition = static_cast<int32_t>(aStatement.ColumnInt64(7));
    QByteArray favIcon;
    // A plain SELECT * has the columns 0 to 7, so column 8 is read only if the query added it and
    // a hash is set.
    if (aBookmark.FIconHash != 0 && sqlite3_column_count(aStatement.Handle()) > FavIconColumn)
        static_cast<void>(ColumnToStream(aStatement, FavIconColumn, favIcon));
    // Called without an icon as well, because a refilled object may still hold the picture of
    // another bookmark.
    aBookmark.SetFavIcon(favIcon);
}

// ---------------------------------------------------------------------------------------------
// Tables and seeds

bool TBookmarksDBThread::CreateTables() {
    return TCommonBookmarksDBThread::CreateTables() && CreateBookmarksTable() && CreateSpeedDialTable();
}

bool TBookmarksDBThread::CreateBookmarksTable() {
    // An existing table gets neither triggers nor seeds, so seeded bookmarks the user has deleted
    // do not come back; only the root has to be there.
    if (TableExists(BookmarksTable))
        return FindOrCreateRoot();
    if (!ExecSQL(CreateBookmarks))
        return false;
    // The triggers come before the seed rows, whose stored positions they set.
    for (const QString& trigger : Triggers) {
        if (!ExecSQL(trigger))
            return false;
    }
    // One transaction for all seed rows: committed one by one they cost a fresh profile's start
    // hundreds of disk syncs before the hub was ready. Rows written before a failure are kept.
    TTransaction transaction(*this);
    const bool seeded = transaction.Open() && SeedBookmarks();
    return transaction.Finish(true) && seeded;
}

// Gives the root three folders at positions 0 to 2 and the 15 credits from 3 to 17. Only a missing
// root makes it fail: a folder or bookmark that cannot be written is left out, and the remaining
// groups are still tried.
bool TBookmarksDBThread::SeedBookmarks() {
    if (!FindOrCreateRoot())
        return false;
    const int32_t root = RootBookmarkID();
    // A fresh seed row: no icon, the zero time stamp, which the triggers carry up to the root.
    const auto seed = [](int32_t aType, int32_t aParent, int32_t aPosition, const QString& aName,
                         const QString& aURI) {
        auto bookmark = std::make_unique<TBookmark>();
        bookmark->Initialize();
        bookmark->FBookmarkType = aType;
        bookmark->FParentID = aParent;
        bookmark->FPosition = aPosition;
        bookmark->FName = aName;
        bookmark->SetURI(aURI);
        return bookmark;
    };
    // A folder in its own transaction; its id, or 0 when it could not be written.
    const auto folder = [&](int32_t aParent, int32_t aPosition, const QString& aName) -> int32_t {
        auto bookmark = seed(TCommonBookmark::BOOKMARK_FOLDER, aParent, aPosition, aName, QString());
        return AppendBookmark(*bookmark, true) ? bookmark->FID : 0;
    };
    // The children of one folder; the first that fails ends the list.
    const auto items = [&](int32_t aParent, int32_t& aPosition, const std::vector<TBookmarkSeed>& aSeeds) {
        for (const TBookmarkSeed& s : aSeeds) {
            // The position is the caller's variable, so a second list in the same folder goes on
            // counting: the shopping folder has the marketplace at 0 and the two other sites at 1
            // and 2.
            auto bookmark = seed(TCommonBookmark::BOOKMARK_ITEM, aParent, aPosition++, s.Name, s.URI);
            if (!AppendBookmark(*bookmark, false))
                return false;
        }
        return true;
    };

    int32_t rootPosition = 0;
    if (const int32_t product = folder(root, rootPosition++, QStringLiteral("Corvalune")); product != 0) {
        int32_t position = 0;
        static_cast<void>(items(product, position, ProductBookmarkSeeds()));
    }
    if (const int32_t shopping = folder(root, rootPosition++, FSeedTexts.Shopping); shopping != 0) {
        int32_t position = 0;
        // If the marketplace folder or one of its sites fails, the two sites behind it are not
        // tried; the shopping folder stays.
        bool listed = true;
        if (const int32_t market = folder(shopping, position++, MarketplaceFolderName()); market != 0) {
            int32_t marketPosition = 0;
            listed = items(market, marketPosition, MarketplaceBookmarkSeeds());
        } else {
            listed = false;
        }
        if (listed)
            static_cast<void>(items(shopping, position, ShoppingBookmarkSeeds()));
    }
    if (const int32_t engines = folder(root, rootPosition++, FSeedTexts.SearchEngines); engines != 0) {
        int32_t position = 0;
        static_cast<void>(items(engines, position, SearchEngineBookmarkSeeds()));
    }
    // Unlike items(), this loop goes on after a failure, so a credit that cannot be written costs
    // only itself.
    for (const TBookmarkSeed& s : CreditBookmarkSeeds()) {
        auto bookmark = seed(TCommonBookmark::BOOKMARK_ITEM, root, rootPosition++, s.Name, s.URI);
        static_cast<void>(AppendBookmark(*bookmark, false));
    }
    return true;
}

// Handles three states: no table, which is created and seeded; a table without favicons; and one
// without the custom picture and the choice of picture. An old table can pass through both
// upgrades in one call, favicon first, because SQLite appends new columns and LoadSpeedDial()
// expects the favicon as 5, the custom picture as 6 and the choice as 7.
bool TBookmarksDBThread::CreateSpeedDialTable() {
    if (!TableExists(SpeedDialTable))
        return ExecSQL(CreateSpeedDial) && SeedSpeedDial();
    if (!ColumnExists(SpeedDialTable, QStringLiteral("spd_favicon"))) {
        SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
        if (!AddColumn(SpeedDialTable, QStringLiteral("spd_favicon"), QStringLiteral("BLOB")))
            return false;
    }
    if (!ColumnExists(SpeedDialTable, QStringLiteral("spd_usedimg"))) {
        SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
        TSQLiteStatement statement;
        // An added column is NULL in the rows that exist, so the UPDATE, which has no WHERE, gives
        // each tile an explicit choice.
        const bool ok = AddColumn(SpeedDialTable, QStringLiteral("spd_customimg"), QStringLiteral("BLOB")) &&
                        AddColumn(SpeedDialTable, QStringLiteral("spd_usedimg"), QStringLiteral("INTEGER")) &&
                        PrepareStatement(QStringLiteral("UPDATE speeddial SET spd_usedimg=?;"), statement) &&
                        BindInt64(statement, 1, TSpeedDialItem::USEDIMG_FAVICON) &&
                        StepStatement(statement) == SQLITE_DONE;
        if (!ok)
            return false;
    }
    return true;
}

// Each tile is inserted with a transaction requested for it alone, and the first failure ends the
// loop. The index is both the position and the number of the snapshot, so tiles and fill colours
// are paired by order.
bool TBookmarksDBThread::SeedSpeedDial() {
    const std::array<std::pair<QString, QString>, 3> tiles = {{
        {ProductHomePage(), QStringLiteral("Corvalune")},
        {ProductForumPage(), FSeedTexts.Forum},
        {ProductHelpPage(), FSeedTexts.Help},
    }};
    const QByteArray favIcon = SpeedDialSeedFavIcon();
    TSpeedDialItem item;
    for (size_t i = 0; i < tiles.size(); ++i) {
        item.Initialize();
        item.FURI = tiles[i].first;
        item.FTitle = tiles[i].second;
        item.FPosition = static_cast<int32_t>(i);
        item.LoadSnapshotFromStream(SpeedDialSeedSnapshot(static_cast<int32_t>(i)));
        item.LoadFavIconFromStream(favIcon);
        if (!InsertSpeedDialRow(item, true))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Bookmarks on the caller's thread

void TBookmarksDBThread::StoreBookmark(const QString& aURI, const QString& aName, int32_t aType,
                                       int32_t aParentID, int32_t aPosition, uint64_t aHash,
                                       TDateTime aLastModified) {
    // The bookmark is handed to AddPendingBookmark() and not written here, so there is no result
    // to report. An empty address is ignored.
    if (Terminated() || aURI.isEmpty())
        return;
    auto bookmark = std::make_unique<TBookmark>();
    bookmark->SetURI(aURI);
    bookmark->FName = aName.isEmpty() ? aURI : aName;
    bookmark->FBookmarkType = aType;
    // A negative parent, such as -1, means the root; 0 is passed on as it is.
    bookmark->FParentID = aParentID < 0 ? RootBookmarkID() : aParentID;
    bookmark->FPosition = aPosition;
    bookmark->FIconHash = aHash;
    bookmark->FLastModified = aLastModified;
    AddPendingBookmark(std::move(bookmark));
}

// Puts the bookmark at the end of the folder in FParentID. The position the caller set is
// overwritten, in aBookmark too.
bool TBookmarksDBThread::InsertBookmark(TBookmark& aBookmark) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    int32_t position = 0;
    {
        // MAX without GROUP BY gives one row even for no bookmarks, so another outcome is an
        // error. The block ends the query before AppendBookmark() starts to write.
        TSQLiteStatement statement;
        if (!PrepareStatement(
                QStringLiteral("SELECT MAX(bk_position) FROM bookmarks WHERE (bk_parent_id=?);"),
                statement) ||
            !BindInt64(statement, 1, aBookmark.FParentID) || StepStatement(statement) != SQLITE_ROW)
            return false;
        // An empty folder gives NULL, read as 0.
        position = static_cast<int32_t>(statement.ColumnInt64(0)) + 1;
    }
    // A highest position of 4 gives 5, and an empty folder gives 1.
    aBookmark.FPosition = position;
    return AppendBookmark(aBookmark, true);
}

// Writes the name alone. An id that no row has still counts as success, since an UPDATE without
// matches ends in SQLITE_DONE as well.
bool TBookmarksDBThread::UpdateBookmarkName(const TBookmark& aBookmark) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    bool renamed = false;
    {
        TSQLiteStatement statement;
        renamed =
            PrepareStatement(QStringLiteral("UPDATE bookmarks SET bk_name=? WHERE (id=?);"), statement) &&
            BindText(statement, 1, aBookmark.FName) && BindInt64(statement, 2, aBookmark.FID) &&
            StepStatement(statement) == SQLITE_DONE;
    }
    // A failed step changed nothing, so the transaction is committed either way.
    return transaction.Finish(true) && renamed;
}

// Asks for everything but items, so the root is listed with the folders. The rows are added to
// what aBookmarkList already holds. False means none was read; after an early end by Terminated()
// the rows read so far still count.
bool TBookmarksDBThread::SelectAllFolders(TBookmarkList& aBookmarkList) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    SetStatus(DBSTATUS_BUSY);
    int32_t count = 0;
    TSQLiteStatement statement;
    if (PrepareStatement(
            QStringLiteral("SELECT *  FROM bookmarks WHERE (bk_type<>?) ORDER BY bk_parent_id,bk_position;"),
            statement) &&
        BindInt64(statement, 1, TCommonBookmark::BOOKMARK_ITEM)) {
        while (StepStatement(statement) == SQLITE_ROW && !Terminated()) {
            if (std::unique_ptr<TCommonBookmark> bookmark = ReadBookmark(statement)) {
                aBookmarkList.AddOwned(std::move(bookmark));
                ++count;
            }
        }
    }
    SetStatus(DBSTATUS_READY);
    return count > 0;
}

// The address is compared exactly, including upper and lower case, and one row is enough, so the
// statement is stepped once.
bool TBookmarksDBThread::CheckURI(const QString& aURI) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    SetStatus(DBSTATUS_BUSY);
    TSQLiteStatement statement;
    const bool found =
        PrepareStatement(QStringLiteral("SELECT * FROM bookmarks WHERE (bk_uri = ?);"), statement) &&
        BindText(statement, 1, aURI) && StepStatement(statement) == SQLITE_ROW &&
        statement.ColumnInt64(0) != 0;
    SetStatus(DBSTATUS_READY);
    return found;
}

// ---------------------------------------------------------------------------------------------
// Speed dial

bool TBookmarksDBThread::InsertSpeedDialRow(const TSpeedDialItem& aItem, bool aUseTransaction) {
    // Skipping a tile with a negative position counts as success, so it does not spoil the save of
    // the others. LoadSpeedDial() drops such rows likewise.
    if (aItem.FPosition < 0)
        return true;
    if (Terminated() || IsFailed())
        return false;
    // Without a transaction of its own the row joins the caller's, or is written on its own.
    std::optional<TTransaction> transaction;
    // The transaction is built only on request; an optional left empty tells the end of the method
    // that the caller decides about the commit.
    if (aUseTransaction && !transaction.emplace(*this).Open())
        return false;
    const TBusyStatus busy(*this);
    bool written = false;
    {
        TSQLiteStatement statement;
        const auto picture = [&](int aIndex, const QByteArray& aBytes) {
            // An absent picture is NULL, never an empty blob.
            return aBytes.isEmpty() ||
                   BindBlob(statement, aIndex, static_cast<int>(aBytes.size()), aBytes.constData());
        };
        written = PrepareStatement(QStringLiteral("INSERT INTO speeddial (spd_uri, spd_title, spd_position, "
                                                  "spd_snapshot, spd_favicon, spd_customimg, spd_usedimg) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?);"),
                                   statement) &&
                  BindText(statement, 1, aItem.FURI) && BindText(statement, 2, aItem.FTitle) &&
                  BindInt64(statement, 3, aItem.FPosition) && picture(4, aItem.FSnapshot) &&
                  picture(5, aItem.FFavIcon) && picture(6, aItem.FCustomImg) &&
                  BindInt64(statement, 7, aItem.FUsedImg) && StepStatement(statement) == SQLITE_DONE;
    }
    return transaction ? transaction->Finish(written) : written;
}

// Replaces the tiles in memory with those of the table and calls PostReply() in every case, so
// that a failed load is reported too. True means at least one row was read, even one dropped for
// its position; an empty table gives false.
bool TBookmarksDBThread::LoadSpeedDial(plat::HWND aHandle) {
    bool loaded = false;
    const TDBMutexLock dbLock(*this);
    const TCriticalSectionLock lock(SpeedDialCS);
    if (dbLock.Owned() && lock.Owned() && !Terminated() && !IsFailed()) {
        SetStatus(DBSTATUS_BUSY);
        TSQLiteStatement statement;
        if (PrepareStatement(QStringLiteral("SELECT * FROM speeddial ORDER BY spd_position;"), statement)) {
            // Cleared only once the query is prepared, so an earlier failure keeps the old tiles.
            FSpeedDialList.clear();
            while (StepStatement(statement) == SQLITE_ROW && !Terminated()) {
                loaded = true;
                auto item = std::make_unique<TSpeedDialItem>();
                item->FURI = statement.ColumnText(1);
                item->FTitle = statement.ColumnText(2);
                item->FPosition = static_cast<int32_t>(statement.ColumnInt64(3));
                item->FUsedImg = static_cast<int32_t>(statement.ColumnInt64(7));
                QByteArray bytes;
                if (ColumnToStream(statement, 4, bytes))
                    item->LoadSnapshotFromStream(bytes);
                // One buffer serves three pictures; it is emptied in between so that none is
                // carried over to the next.
                bytes.clear();
                if (ColumnToStream(statement, 5, bytes))
                    item->LoadFavIconFromStream(bytes);
                bytes.clear();
                if (ColumnToStream(statement, 6, bytes))
                    item->LoadCustomImgFromStream(bytes);
                if (item->FPosition >= 0)
                    FSpeedDialList.push_back(std::move(item));
            }
        }
        SetStatus(DBSTATUS_READY);
    }
    PostReply(aHandle, BMM_SPEEDDIAL_LOADED, loaded);
    return loaded;
}

// Rewrites the whole table from FSpeedDialList, which CopyFromSpeedDial() has to fill first with
// any changes. The DELETE and the inserts share one transaction, so the tiles are replaced as a
// set. The stored position is each tile's FPosition, not its index in the list.
bool TBookmarksDBThread::SaveSpeedDial() {
    const TDBMutexLock dbLock(*this);
    const TCriticalSectionLock lock(SpeedDialCS);
    if (!dbLock.Owned() || !lock.Owned() || Terminated() || IsFailed())
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    const TBusyStatus busy(*this);
    bool saved = ExecSQL(QStringLiteral("DELETE FROM speeddial;"));
    for (size_t i = 0; saved && i < FSpeedDialList.size(); ++i)
        saved = InsertSpeedDialRow(*FSpeedDialList[i], false);
    // A save that cannot be written whole leaves the previous tiles in place.
    return transaction.Finish(saved);
}

// Runs with SpeedDialCS held by the caller. Tiles are found by exact address, and an empty picture
// in the entry means that nothing newer is known of that kind, so the tile keeps its own.
void TBookmarksDBThread::ApplyNewerPictures(TSpeedDialList& aList) const {
    for (const std::unique_ptr<TSpeedDialItem>& item : aList) {
        const auto newer = FNewerPictures.constFind(item->FURI);
        if (newer == FNewerPictures.constEnd())
            continue;
        if (!newer->FavIcon.isEmpty())
            item->LoadFavIconFromStream(newer->FavIcon);
        if (!newer->Snapshot.isEmpty())
            item->LoadSnapshotFromStream(newer->Snapshot);
    }
}

// Changes memory only; SaveSpeedDial() does the writing. Null entries and failed copies are left
// out. Suppose a caller copies the tiles, a new snapshot is stored, and the caller then hands back
// its reordered copy: without ApplyNewerPictures() the next save would put the old snapshot back.
bool TBookmarksDBThread::CopyFromSpeedDial(const TSpeedDialList& aSrcList) {
    const TCriticalSectionLock lock(SpeedDialCS);
    if (!lock.Owned())
        return false;
    FSpeedDialList.clear();
    for (const std::unique_ptr<TSpeedDialItem>& item : aSrcList) {
        if (std::unique_ptr<TSpeedDialItem> copy = item ? CopyOfItem(item.get()) : nullptr)
            FSpeedDialList.push_back(std::move(copy));
    }
    // The caller's copy may predate pictures that reached the table since it was taken.
    ApplyNewerPictures(FSpeedDialList);
    return true;
}

// The list is copied and FNewerPictures emptied under one lock. A picture arriving in between
// would otherwise be forgotten although the caller's copy lacks it.
bool TBookmarksDBThread::CopyToSpeedDial(TSpeedDialList& aDstList) {
    const TCriticalSectionLock lock(SpeedDialCS);
    if (!lock.Owned())
        return false;
    aDstList.clear();
    for (const std::unique_ptr<TSpeedDialItem>& item : FSpeedDialList) {
        if (std::unique_ptr<TSpeedDialItem> copy = CopyOfItem(item.get()))
            aDstList.push_back(std::move(copy));
    }
    // The store's tiles carry every newer picture, so the caller's copy is now up to date.
    FNewerPictures.clear();
    return true;
}

bool TBookmarksDBThread::UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                       const QByteArray& aFavIcon) {
    return UpdatePicture(TPicture::FavIcon, aCurrentURI, aInitialURI, aFavIcon);
}

bool TBookmarksDBThread::UpdateSnapshot(const QString& aCurrentURI, const QString& aInitialURI,
                                        const QByteArray& aSnapshot) {
    return UpdatePicture(TPicture::Snapshot, aCurrentURI, aInitialURI, aSnapshot);
}

// Stores the picture for tiles that have either address, so a tile is found by the address first
// asked for as well as by the current one. True means the UPDATE ran and was committed, not that a
// tile matched. An empty bitmap is refused, so a picture cannot be erased this way.
bool TBookmarksDBThread::UpdatePicture(TPicture aPicture, const QString& aCurrentURI,
                                       const QString& aInitialURI, const QByteArray& aBitmap) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || aBitmap.isEmpty() || IsFailed())
        return false;
    bool updated = false;
    {
        TTransaction transaction(*this);
        if (!transaction.Open())
            return false;
        const TBusyStatus busy(*this);
        TSQLiteStatement statement;
        updated = PrepareStatement(aPicture == TPicture::FavIcon
                                       ? QStringLiteral("UPDATE speeddial SET spd_favicon=?  WHERE "
                                                        "(spd_uri=?) OR (spd_uri=?);")
                                       : QStringLiteral("UPDATE speeddial SET spd_snapshot=?  WHERE "
                                                        "(spd_uri=?) OR (spd_uri=?);"),
                                   statement) &&
                  BindBlob(statement, 1, static_cast<int>(aBitmap.size()), aBitmap.constData()) &&
                  BindText(statement, 2, aCurrentURI) && BindText(statement, 3, aInitialURI) &&
                  StepStatement(statement) == SQLITE_DONE;
        // The statement would otherwise live until the end of the block, past the commit, so it is
        // reset by hand first.
        statement.Reset();
        updated = transaction.Finish(true) && updated;
    }
    if (!updated)
        return false;
    // Remember the picture until the hub's copy holds it, and put it into the store's own tiles.
    const TCriticalSectionLock lock(SpeedDialCS);
    // The table is already written here, so failing to get this lock does not make the result
    // false.
    if (lock.Owned()) {
        for (const QString& uri : {aCurrentURI, aInitialURI}) {
            if (uri.isEmpty())
                continue;
            // An entry is made even if no tile has the address, so a tile the caller has added
            // gets the picture in CopyFromSpeedDial(). Only one of the two pictures is set; the
            // other keeps what an earlier call stored.
            TNewerPictures& newer = FNewerPictures[uri];
            (aPicture == TPicture::FavIcon ? newer.FavIcon : newer.Snapshot) = aBitmap;
        }
        ApplyNewerPictures(FSpeedDialList);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Favicon links

void TBookmarksDBThread::UpdateFavIconHash(const QString& aURI, uint64_t aHash) {
    if (Terminated())
        return;
    const TCriticalSectionLock lock(FavIconCS);
    if (!lock.Owned())
        return;
    FFavIconList.push_back({aURI, aHash});
    // One message covers the whole queue: three links added before the thread gets to it cause one
    // message and one transaction. If posting fails the flag stays false, so the next link tries
    // again.
    const TCriticalSectionLock pendingLock(HasPendingFavIconsCS);
    if (pendingLock.Owned() && !FHasPendingFavIcons)
        FHasPendingFavIcons = plat::PostThreadMessage(ThreadID(), BMM_SAVE_FAVICON_LINKS, 0, 0);
}

bool TBookmarksDBThread::SaveFavIconLinks() {
    const TDBMutexLock dbLock(*this);
    const TCriticalSectionLock lock(FavIconCS);
    const TCriticalSectionLock pendingLock(HasPendingFavIconsCS);
    if (!dbLock.Owned() || !lock.Owned() || !pendingLock.Owned() || Terminated() || IsFailed() ||
        FFavIconList.empty())
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    const TBusyStatus busy(*this);
    // Cleared while both favicon locks are held: a link queued after this save finds the flag
    // false and posts a new message.
    FHasPendingFavIcons = false;
    TSQLiteStatement statement;
    if (PrepareStatement(
            QStringLiteral("UPDATE bookmarks SET bk_icon_hash=?, bk_last_modified=? WHERE (bk_uri=?);"),
            statement)) {
        // One time serves the whole batch. Links are written in queue order, so for an address
        // queued twice the later hash stays.
        const QString now = DateTimeToDBStr(UTCNow());
        for (size_t i = 0; i < FFavIconList.size() && !Terminated(); ++i) {
            // An address no bookmark has changes nothing, which is no failure.
            static_cast<void>((BindInt64(statement, 1, static_cast<int64_t>(FFavIconList[i].hash)) &&
                               BindText(statement, 2, now) && BindText(statement, 3, FFavIconList[i].URI) &&
                               StepStatement(statement) == SQLITE_DONE));
            static_cast<void>(ResetStatement(statement));
        }
    }
    // The queue is emptied whatever became of the single links, so none is tried again by the next
    // save.
    FFavIconList.clear();
    statement.Reset();
    return transaction.Finish(true);
}

// ---------------------------------------------------------------------------------------------
// Auto-complete

bool TBookmarksDBThread::CopyFromACData(const TBookmarkACData& aSrcACData) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned())
        return false;
    // The previous matches leave the list at once; their objects are refilled by the next
    // search on the store thread, or freed there, instead of freed here.
    // Matches in the list are the last search's answer, kept in order for a longer text to narrow.
    std::vector<std::unique_ptr<TBookmark>>& keep = FLastMatches.empty() ? FLastMatches : FSpareMatches;
    // The pointers pass from the list to unique_ptr. Space is reserved first, so that no
    // reallocation can fail while a pointer has two owners.
    keep.reserve(keep.size() + static_cast<size_t>(FACData.SearchRslt.Count()));
    for (int32_t i = 0; i < FACData.SearchRslt.Count(); ++i)
        keep.emplace_back(FACData.SearchRslt.Items[i]);
    // The objects belong to the other container now, so the list has to drop the pointers without
    // deleting them.
    FACData.SearchRslt.Clear();
    FACData.SearchID = aSrcACData.SearchID;
    FACData.SearchStr = aSrcACData.SearchStr;
    return true;
}

// Fails when another request has replaced the caller's; the caller's matches are then left as they
// are.
bool TBookmarksDBThread::CopyToACData(TBookmarkACData& aDstACData) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned() || aDstACData.SearchID != FACData.SearchID)
        return false;
    // The caller's previous matches are overwritten in place: a keystroke often brings
    // thousands of matches, and freeing and allocating them all again costs more than the copy.
    TFastList<TBookmark>& matches = aDstACData.SearchRslt;
    const int32_t count = FACData.SearchRslt.Count();
    // Going from 10 matches to 4 frees 4 to 9 and overwrites 0 to 3; going from 4 to 10 overwrites
    // four and adds six.
    if (matches.Count() > count)
        matches.FreeAndDeleteRange(count, matches.Count() - 1);
    for (int32_t i = 0; i < count; ++i) {
        const TBookmark* source = FACData.SearchRslt.Items[i];
        if (i < matches.Count()) {
            matches.Items[i]->ClearChildren();
            matches.Items[i]->CopyBookmark(source);
            continue;
        }
        auto copy = std::make_unique<TBookmark>();
        copy->CopyBookmark(source);
        matches.AddOwned(std::move(copy));
    }
    return true;
}

// The result tells whether the request was still current, aFound whether it matched. With requests
// 7 and 8 sent quickly, the data may already be that of 8 when 7 arrives, and 7 then ends here.
// Both locks stay held during the query, so CopyFromACData() waits for it.
bool TBookmarksDBThread::SearchAutoComplete(int32_t aSearchID, bool& aFound) {
    aFound = false;
    const TDBMutexLock dbLock(*this);
    const TCriticalSectionLock lock(ACDataCS);
    // A request that a newer one replaced before the thread reached it is not run.
    if (!dbLock.Owned() || !lock.Owned() || aSearchID != FACData.SearchID)
        return false;
    aFound = RunAutoCompleteQuery();
    return true;
}

bool TBookmarksDBThread::RunAutoCompleteQuery() {
    // A blank text returns before the last matches are touched, so the next text can still narrow
    // them.
    if (Terminated() || IsFailed() || FACData.SearchStr.trimmed().isEmpty() ||
        DownloadManagerObj() == nullptr)
        return false;
    SetStatus(DBSTATUS_BUSY);
    // The stamp is read before the search, so a change another connection makes meanwhile shows up
    // as a different stamp next time.
    const std::optional<TChangeStamp> stamp = ReadChangeStamp();
    const bool narrowed = stamp && NarrowLastMatches(*stamp);
    // What the narrowing did not move into the result is material for SearchTable() to refill, so
    // this step has to stand between the two.
    SpareLastMatches();
    const bool complete = narrowed || SearchTable();
    // Only a complete result may be narrowed later: a row missing from it would be missing for
    // each longer text too. The old entry is removed first, since the matches it describes are
    // gone.
    FLastSearch.reset();
    if (stamp && complete && !Terminated())
        FLastSearch = TLastSearch {.Text = FACData.SearchStr, .Stamp = *stamp};
    FSpareMatches.clear();
    SetStatus(DBSTATUS_READY);
    return FACData.SearchRslt.Count() > 0;
}

std::optional<TBookmarksDBThread::TChangeStamp> TBookmarksDBThread::ReadChangeStamp() const {
    // The connection's own writes count in total_changes, other connections' commits in data_version.
    TSQLiteStatement statement;
    // Without a stamp the search still runs on the table, but its result is not kept for
    // narrowing.
    if (!PrepareStatement(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version;"),
                          statement) ||
        StepStatement(statement) != SQLITE_ROW)
        return std::nullopt;
    return TChangeStamp {.Changes = statement.ColumnInt64(0), .DataVersion = statement.ColumnInt64(1)};
}

// After "qt", the text "qt d" can be answered from memory; "q", or a different stamp, needs the
// table. On false FLastMatches is unchanged, because the matches are tested before the first is
// moved. The result is appended, so SearchRslt has to be empty, as CopyFromACData() leaves it.
bool TBookmarksDBThread::NarrowLastMatches(const TChangeStamp& aStamp) {
    // Typing on: every row that matches a text holding the last one matched the last one too, so
    // while the file is unchanged the last matches are all there is to look through.
    if (!FLastSearch || FLastSearch->Stamp != aStamp ||
        ContainsLikeSQLite(FACData.SearchStr, FLastSearch->Text) != true)
        return false;
    std::vector<bool> matching;
    matching.reserve(FLastMatches.size());
    for (const std::unique_ptr<TBookmark>& bookmark : FLastMatches) {
        const std::optional<bool> inURI = ContainsLikeSQLite(bookmark->URI(), FACData.SearchStr);
        const std::optional<bool> inName = ContainsLikeSQLite(bookmark->FName, FACData.SearchStr);
        // An unclear comparison in one field gives up the whole narrowing, even when the other
        // field matches.
        if (!inURI || !inName)
            return false;
        matching.push_back(*inURI || *inName);
    }
    // Moving in order keeps the order of the last search; a moved entry leaves a null behind,
    // which SpareLastMatches() skips.
    for (size_t i = 0; i < FLastMatches.size(); ++i) {
        if (matching[i])
            FACData.SearchRslt.AddOwned(std::move(FLastMatches[i]));
    }
    return true;
}

void TBookmarksDBThread::SpareLastMatches() {
    for (std::unique_ptr<TBookmark>& bookmark : FLastMatches) {
        if (bookmark != nullptr)
            FSpareMatches.push_back(std::move(bookmark));
    }
    FLastMatches.clear();
}

// Returns true only if the query ran to its end. A stop by Terminated() or an error leaves a
// partial result, which RunAutoCompleteQuery() then does not keep for narrowing.
bool TBookmarksDBThread::SearchTable() {
    TSQLiteStatement statement;
    // The typed text is matched literally: "%", "_" and "\" in it are escaped, not wildcards.
    const QString pattern = ContainsPattern(FACData.SearchStr);
    if (PrepareStatement(
            QStringLiteral("SELECT bookmarks.*, ") + FavIconColumnOfRow +
                QStringLiteral(" FROM bookmarks WHERE "
                               "(bookmarks.bk_type=?) AND ((bookmarks.bk_uri LIKE ? ESCAPE '\\') OR "
                               "(bookmarks.bk_name LIKE ? ESCAPE '\\'))"),
            statement) &&
        BindInt64(statement, 1, TCommonBookmark::BOOKMARK_ITEM) && BindText(statement, 2, pattern) &&
        BindText(statement, 3, pattern)) {
        int step = SQLITE_ROW;
        while ((step = StepStatement(statement)) == SQLITE_ROW && !Terminated()) {
            std::unique_ptr<TBookmark> bookmark;
            // Used objects are taken from the back, where removal moves no others; which one is
            // taken does not matter, as ReadRow() refills it.
            if (FSpareMatches.empty()) {
                bookmark = std::make_unique<TBookmark>();
            } else {
                bookmark = std::move(FSpareMatches.back());
                FSpareMatches.pop_back();
            }
            ReadRow(statement, *bookmark);
            FACData.SearchRslt.AddOwned(std::move(bookmark));
        }
        // After a stop by Terminated() the last step is still SQLITE_ROW, which gives false.
        return step == SQLITE_DONE;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

bool TBookmarksDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case BMM_SAVE_FAVICON_LINKS: {
        const bool saved = ReplyResult([this] { return SaveFavIconLinks(); });
        // Sent for a failure too, with 0, and likewise when the queue was empty.
        SendDMMessage(BMM_FAVICON_LINKS_SAVED, saved ? 1 : 0, 0);
        return true;
    }
    case BMM_AUTOCOMPLETE: {
        bool found = false;
        // A replaced or failed search is answered as not found. The reply carries the request's
        // lParam, so the receiver can tell an outdated answer from the current one.
        if (!ReplyResult([&] { return SearchAutoComplete(static_cast<int32_t>(aMsg.lParam), found); }))
            found = false;
        PostReply(static_cast<plat::HWND>(aMsg.wParam), BMM_AUTOCOMPLETE_DONE, found, aMsg.lParam);
        return true;
    }
    // LoadSpeedDial() posts the reply itself, so none is sent here.
    case BMM_LOAD_SPEEDDIAL:
        static_cast<void>(LoadSpeedDial(static_cast<plat::HWND>(aMsg.wParam)));
        return true;
    case BMM_SAVE_SPEEDDIAL:
        // Nobody waits for the outcome; an error is the message loop's to log.
        static_cast<void>(SaveSpeedDial());
        return true;
    default:
        return TCommonBookmarksDBThread::HandleRequest(aMsg);
    }
}
