#include "storage/CacheDBThread.h"

#include <algorithm>
#include <utility>

#include <QByteArray>
#include <QDate>

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "core/text/TextHelpers.h"
#include "platform/base/Messages.h"
#include "resources/CacheControl.h"
#include "storage/CacheStoreServices.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/ResourceInfoItem.h"
#include "resources/FeedResourceElement.h"
#include "resources/ImageResourceElement.h"
#include "storage/SQLiteStatement.h"
#include "resources/StyleResourceElement.h"

namespace {

const QString CacheFileName = QStringLiteral("cache.db");

// The columns an element is rebuilt from, then the row's number; the address is the caller's
// already. Both look-ups take the hash as parameter 1 and the address as parameter 2.
const QString LookUpColumns =
    QStringLiteral("SELECT rsc_datastream, rsc_lastmodified, rsc_expires, rsc_date, rsc_responsetime, "
                   "rsc_requesttime, rsc_age, rsc_etag, rsc_cachecontrol, rsc_charset, rsc_contenttype, id "
                   "FROM cache ");
constexpr int RowColumn = 11;
// The hash finds the row through the index, the address tells apart addresses with one hash.
const QString LookUpSQL = LookUpColumns + QStringLiteral("WHERE (rsc_urihash=?1) AND (rsc_uri=?2);");
// A row found before, read by its number without the descent of the index. The hash and the address
// are compared still: a number that another row has taken since finds nothing.
const QString LookUpByRowSQL =
    LookUpColumns + QStringLiteral("WHERE (id=?3) AND (rsc_urihash=?1) AND (rsc_uri=?2);");

[[nodiscard]] bool PrepareOn(const TSQLiteConnection& aConnection, const QString& aSQL,
                             TSQLiteStatement& aStatement) {
    sqlite3_stmt* handle = nullptr;
    const int result = sqlite3_prepare16_v2(aConnection.Handle(), aSQL.utf16(), -1, &handle, nullptr);
    aStatement.Reset(handle);
    return result == SQLITE_OK && handle != nullptr;
}

// Resets a kept statement and clears its bindings when the use ends, however it ends.
struct TStatementReset {
    const TSQLiteStatement& Statement;
    ~TStatementReset() {
        sqlite3_reset(Statement.Handle());
        sqlite3_clear_bindings(Statement.Handle());
    }
};

// Hours kept by the longevity choices "1 day" (2) to "3 week" (10).
constexpr int32_t LongevityHours[] = {24, 48, 72, 96, 120, 144, 168, 336, 504};

// The same time of day one calendar month earlier, the day limited to the length of that month.
[[nodiscard]] TDateTime OneMonthBefore(TDateTime aValue) {
    TDateTimeParts parts = DecodeDateTime(aValue);
    if (--parts.Month < 1) {
        parts.Month = 12;
        --parts.Year;
    }
    parts.Day = std::min(parts.Day, QDate(parts.Year, parts.Month, 1).daysInMonth());
    TDateTime result = 0;
    return TryEncodeDateTime(parts, result) ? result : aValue;
}

} // namespace

TCacheDBThread::TCacheDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath)
    : TCommonCacheDBThread(aDownloadManagerObj), FUTCNow(&UTCNow) {
    SetDBPath(aDBPath);
}

TCacheDBThread::~TCacheDBThread() {
    {
        const TCriticalSectionLock lock(HistoryDataCS);
        if (lock.Owned()) {
            FHistoryData = THistoryData();
            FHistoryURIs.clear();
            FHistoryTitles.clear();
        }
    }
    HistoryDataCS.Destroy();
}

QString TCacheDBThread::DefaultDBPath(const TDataFolder& aDataFolder) {
    return DatabasePath(aDataFolder, CacheFileName);
}

void TCacheDBThread::Execute() {
    // Cache work never competes with the threads that fetch and show pages.
    SetPriority(plat::TThreadPriority::tpLower);
    RunMessageLoop(ReadinessBit);
}

QString TCacheDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("CacheDB ("));
}

QString TCacheDBThread::GetMutexName() const {
    return DatabaseMutexName(CacheFileName);
}

bool TCacheDBThread::CreateTables() {
    if (!TCommonCacheDBThread::CreateTables())
        return false;
    if (TableExists(QStringLiteral("history")))
        return true;
    TSQLiteStatement statement;
    return PrepareStatement(
               QStringLiteral("CREATE TABLE history (id INTEGER PRIMARY KEY,his_uri TEXT,his_title "
                              "TEXT,his_date TEXT);"),
               statement) &&
           StepStatement(statement) == SQLITE_DONE;
}

bool TCacheDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case DBM_CHECK_CACHE_SIZE:
        CheckCacheSize();
        return true;
    case HISTORY_SELECT_ALL:
        static_cast<void>(SelectAllHistory(static_cast<plat::HWND>(aMsg.wParam)));
        return true;
    case HISTORY_DELETE_OLD:
        static_cast<void>(DeleteOldHistoryItems(static_cast<plat::HWND>(aMsg.wParam), aMsg.lParam != 0));
        return true;
    case HISTORY_INSERT:
        InsertNextHistoryItem();
        return true;
    case FILL_KEYS:
        FillKeys();
        return true;
    default:
        return TCommonCacheDBThread::HandleRequest(aMsg);
    }
}

uint32_t TCacheDBThread::NewResourceID() const {
    TDownloadManagerServices* hub = DownloadManagerObj();
    return hub != nullptr ? hub->GetNextResourceID() : 0;
}

bool TCacheDBThread::OpenDatabase(bool aCheckIntegrity) {
    CloseLookUpConnection();
    if (!TCommonCacheDBThread::OpenDatabase(aCheckIntegrity))
        return false;
    OpenLookUpConnection();
    return true;
}

bool TCacheDBThread::RecreateDatabase() {
    // The file is deleted and made anew; an open look-up connection would keep the old one alive.
    CloseLookUpConnection();
    return TCommonCacheDBThread::RecreateDatabase();
}

void TCacheDBThread::OpenLookUpConnection() {
    const std::lock_guard guard(FLookUpLock);
    FLookUpStatement.Reset();
    FLookUpByRowStatement.Reset();
    // Every use of the connection holds FLookUpLock, so SQLite's own mutex would only be taken again
    // on each call. The store's connection made the file already.
    if (!FLookUpDB.OpenExisting(DBPath()))
        return;
    // Only a file in log mode lets a reader pass the writer; a database in memory would be another,
    // empty one on this connection. The connection only reads, and has no busy handler: a look-up
    // that meets a lock (a recovery after a crash) finds nothing rather than wait.
    TSQLiteStatement mode;
    const bool logged = PrepareOn(FLookUpDB, QStringLiteral("PRAGMA journal_mode;"), mode) &&
                        sqlite3_step(mode.Handle()) == SQLITE_ROW &&
                        mode.ColumnText(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0;
    mode.Reset();
    TSQLiteStatement readOnly;
    if (!logged || !PrepareOn(FLookUpDB, QStringLiteral("PRAGMA query_only=true;"), readOnly) ||
        sqlite3_step(readOnly.Handle()) != SQLITE_DONE) {
        FLookUpDB.Close();
        return;
    }
    // Filled on the store's thread once it serves, off the path of the hub's start.
    if (FKeys.Open(DBPath()))
        AskForKeys();
}

void TCacheDBThread::CloseLookUpConnection() {
    const std::lock_guard guard(FLookUpLock);
    FKeys.Close();
    FLookUpStatement.Reset();
    FLookUpByRowStatement.Reset();
    FLookUpDB.Close();
}

void TCacheDBThread::AskForKeys() {
    if (!FKeysAsked.exchange(true) && !plat::PostThreadMessage(ThreadID(), FILL_KEYS, 0, 0))
        FKeysAsked = false;
}

void TCacheDBThread::FillKeys() {
    FKeysAsked = false;
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || Terminated() || IsFailed())
        return;
    // The state is read first: a commit after it, the file mutex notwithstanding, makes the set
    // stale at its first use rather than leave a row out.
    const std::optional<TLogIndexHeader::TMark> mark = FKeys.Mark();
    TSQLiteStatement count;
    TSQLiteStatement statement;
    if (!mark || !PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM cache;"), count) ||
        StepStatement(count) != SQLITE_ROW ||
        !PrepareStatement(QStringLiteral("SELECT rsc_urihash, id FROM cache;"), statement))
        return;
    TCacheKeySet::TKeys keys;
    keys.Reserve(static_cast<size_t>(std::max<int64_t>(count.ColumnInt64(0), 0)));
    count.Reset();
    // Of two rows with one hash, the one read last gives the number.
    int result = SQLITE_ROW;
    while ((result = StepStatement(statement)) == SQLITE_ROW)
        keys.Insert(static_cast<uint64_t>(statement.ColumnInt64(0)), statement.ColumnInt64(1));
    if (result == SQLITE_DONE)
        FKeys.Fill(std::move(keys), *mark);
}

bool TCacheDBThread::WritePendingRows(const TPendingBatch& aBatch) {
    for (const auto& item : aBatch)
        FKeys.Add(item->Hash());
    return TCommonCacheDBThread::WritePendingRows(aBatch);
}

void TCacheDBThread::TransactionBegun() {
    FKeys.TransactionBegun();
}

void TCacheDBThread::TransactionCommitted() {
    if (FKeys.TransactionCommitted())
        AskForKeys();
}

bool TCacheDBThread::StepLookUp(const TSQLiteStatement& aStatement, uint64_t aHash, const QString& aAddress,
                                int64_t aRow) const {
    return BindInt64(aStatement, 1, static_cast<int64_t>(aHash)) && BindKeptText(aStatement, 2, aAddress) &&
           (aRow == TCacheKeyTable::NoRow || BindInt64(aStatement, 3, aRow)) &&
           StepStatement(aStatement) == SQLITE_ROW;
}

template <typename TMake>
bool TCacheDBThread::ReadCachedRow(const TSQLiteStatement& aStatement, TMake& aMake,
                                   TLastRowType& aLastType) const {
    TResourceElement& element = aMake();
    QByteArray data;
    if (ColumnToStream(aStatement, 0, data) && !element.LoadFromStream(data))
        return false;
    // Dates are read where SQLite keeps the row's text: five copies a look-up fewer. The answer's
    // date and the response and request times are mostly one second, and absent dates all one text:
    // a text equal to the one before it is not decoded again.
    QStringView previousText;
    TDateTime previous = 0;
    bool decoded = false;
    const auto date = [&](int aColumn) {
        const QStringView text = aStatement.ColumnView(aColumn);
        if (!decoded || text != previousText) {
            previous = DBStrToDateTime(text);
            previousText = text;
            decoded = true;
        }
        return previous;
    };
    element.SetLastModified(date(1));
    element.SetExpires(date(2));
    element.SetDate(date(3));
    element.SetResponseTime(date(4));
    element.SetRequestTime(date(5));
    element.SetAge(aStatement.ColumnInt64(6));
    element.SetETag(aStatement.ColumnText(7));
    // An empty text costs neither a copy nor a block.
    element.SetCacheControl(aStatement.ColumnView(8).toString());
    aLastType.Apply(element, aStatement.ColumnView(10), aStatement.ColumnView(9));
    element.SetIsCacheCopy(true);
    return true;
}

template <typename TMake> bool TCacheDBThread::ReadCachedResource(const TURI& aURI, TMake& aMake) {
    const uint64_t hash = aURI.Hash();
    const TCacheKeySet::TFound known = FKeys.Find(hash);
    switch (known.Answer) {
    case TCacheKeySet::TAnswer::NotStored:
        return false;
    case TCacheKeySet::TAnswer::Stale:
        AskForKeys();
        break;
    case TCacheKeySet::TAnswer::MayBeStored:
        break;
    }
    FQueriedLookUps.fetch_add(1, std::memory_order_relaxed);
    // Bound without a copy, so it outlives the statements' use below.
    const QString address = aURI.URI();
    {
        const std::lock_guard guard(FLookUpLock);
        if (FLookUpDB.IsOpen()) {
            // Both prepared once per connection; reset after every use, so that neither holds a read
            // snapshot between look-ups, and finalized before the connection closes.
            if (known.Row != TCacheKeyTable::NoRow &&
                (FLookUpByRowStatement.Prepared() ||
                 PrepareOn(FLookUpDB, LookUpByRowSQL, FLookUpByRowStatement))) {
                const TStatementReset reset(FLookUpByRowStatement);
                if (StepLookUp(FLookUpByRowStatement, hash, address, known.Row)) {
                    FLookUpsByRow.fetch_add(1, std::memory_order_relaxed);
                    return ReadCachedRow(FLookUpByRowStatement, aMake, FLookUpType);
                }
            }
            // No row known, or it is no longer the address's: the index decides.
            if (!FLookUpStatement.Prepared() && !PrepareOn(FLookUpDB, LookUpSQL, FLookUpStatement))
                return false;
            const TStatementReset reset(FLookUpStatement);
            if (!StepLookUp(FLookUpStatement, hash, address, TCacheKeyTable::NoRow))
                return false;
            FKeys.LearnRow(hash, FLookUpStatement.ColumnInt64(RowColumn));
            return ReadCachedRow(FLookUpStatement, aMake, FLookUpType);
        }
    }
    const TDBMutexLock lock(*this);
    TSQLiteStatement statement;
    TLastRowType type;
    return lock.Owned() && !Terminated() && !IsFailed() && PrepareStatement(LookUpSQL, statement) &&
           StepLookUp(statement, hash, address, TCacheKeyTable::NoRow) &&
           ReadCachedRow(statement, aMake, type);
}

template <typename TElement, typename TMake>
bool TCacheDBThread::LookUp(const TURI& aURI, std::unique_ptr<TElement>& aResource, TMake aMake) {
    aResource.reset();
    if (Terminated() || IsFailed())
        return false;
    std::unique_ptr<TElement> element;
    const auto make = [&]() -> TResourceElement& {
        element = aMake(NewResourceID());
        return *element;
    };
    if (!ReadCachedResource(aURI, make) || !element)
        return false;
    aResource = std::move(element);
    return true;
}

bool TCacheDBThread::GetImageResourceElement(const TURI& aURI,
                                             std::unique_ptr<TImageResourceElement>& aResource) {
    const TCacheStoreServices* services = CacheServices();
    const bool useGDIPlus = services != nullptr && services->UseGDIPlus();
    return LookUp(aURI, aResource, [useGDIPlus](uint32_t aID) {
        return std::make_unique<TImageResourceElement>(aID, useGDIPlus);
    });
}

bool TCacheDBThread::GetTextResourceElement(const TURI& aURI,
                                            std::unique_ptr<TTextResourceElement>& aResource) {
    return LookUp(aURI, aResource, [](uint32_t aID) { return std::make_unique<TTextResourceElement>(aID); });
}

bool TCacheDBThread::GetStyleResourceElement(const TURI& aURI,
                                             std::unique_ptr<TStyleResourceElement>& aResource) {
    return LookUp(aURI, aResource, [](uint32_t aID) { return std::make_unique<TStyleResourceElement>(aID); });
}

bool TCacheDBThread::GetFeedResourceElement(const TURI& aURI,
                                            std::unique_ptr<TFeedResourceElement>& aResource) {
    return LookUp(aURI, aResource, [](uint32_t aID) { return std::make_unique<TFeedResourceElement>(aID); });
}

void TCacheDBThread::CheckCacheSize() {
    const TDBMutexLock lock(*this);
    const TCacheStoreServices* services = CacheServices();
    if (!lock.Owned() || services == nullptr)
        return;
    const int64_t limit = services->MaxDatabaseSize();
    if (limit <= 0)
        return;
    // Each trim takes the oldest rows of about a fiftieth of the ids; repeated until the file fits
    // (the file is auto-vacuumed, so its page count falls with the rows), or a cache far over its
    // limit would stay over it for dozens of checks.
    while (QueryPageCount() * PageSize() > limit && !Terminated())
        if (!TrimCache())
            break;
}

bool TCacheDBThread::TrimCache() {
    if (Terminated() || !BeginTransaction())
        return false;
    const auto readId = [this](const QString& aSQL, int64_t& aValue) {
        TSQLiteStatement statement;
        if (!PrepareStatement(aSQL, statement) || StepStatement(statement) != SQLITE_ROW)
            return false;
        aValue = statement.ColumnInt64(0);
        return true;
    };
    int64_t minId = 0;
    int64_t maxId = 0;
    bool trimmed = false;
    if (readId(QStringLiteral("SELECT MIN(id) FROM cache;"), minId) &&
        readId(QStringLiteral("SELECT MAX(id) FROM cache;"), maxId)) {
        // About 2 % of the id range: the rows written longest ago.
        const double product =
            maxId > minId ? static_cast<double>(maxId - minId) * 0.02 : static_cast<double>(minId) * 0.01;
        // At least the oldest row, so that a trim always makes progress.
        const int32_t n = std::max(RoundFloat(static_cast<float>(product)), 1);
        if (maxId > 0) {
            SetStatus(DBSTATUS_BUSY);
            TSQLiteStatement statement;
            trimmed = PrepareStatement(QStringLiteral("DELETE FROM cache WHERE (id<=?);"), statement) &&
                      BindInt64(statement, 1, minId + n) && StepStatement(statement) == SQLITE_DONE;
            SetStatus(DBSTATUS_READY);
        }
    }
    if (!CommitTransaction())
        trimmed = false;
    return trimmed;
}

void TCacheDBThread::SetHistoryItemInfo(const QString& aURI, const QString& aTitle) {
    // An address typed with credentials would otherwise keep them in the history file.
    QString address = aURI;
    TURI uri;
    uri.SetURI(aURI);
    if (uri.HasUsername() || uri.HasPassword())
        address = uri.URI(TUserInfo::Hidden);
    const TCriticalSectionLock lock(HistoryDataCS);
    if (!lock.Owned())
        return;
    FHistoryURIs.append(address);
    FHistoryTitles.append(aTitle);
}

bool TCacheDBThread::CopyToData(THistoryData& aHistoryData) {
    const TCriticalSectionLock lock(HistoryDataCS);
    if (!lock.Owned())
        return false;
    aHistoryData = FHistoryData;
    return !FHistoryData.URISL.isEmpty() && !FHistoryData.TitleSL.isEmpty() && !FHistoryData.DateSL.isEmpty();
}

bool TCacheDBThread::PopHistoryItemInfo(QString& aURI, QString& aTitle) {
    const TCriticalSectionLock lock(HistoryDataCS);
    if (!lock.Owned())
        return false;
    const bool any = !FHistoryURIs.isEmpty() && !FHistoryTitles.isEmpty();
    if (any) {
        aURI = FHistoryURIs.takeFirst();
        aTitle = FHistoryTitles.takeFirst();
    }
    return any;
}

void TCacheDBThread::InsertNextHistoryItem() {
    QString address;
    QString title;
    // A request without a queued visit inserts nothing: an empty row would only clutter the list.
    if (PopHistoryItemInfo(address, title)) {
        const TDBMutexLock lock(*this);
        if (lock.Owned()) {
            SetStatus(DBSTATUS_BUSY);
            static_cast<void>(InsertHistoryRow(address, title, FUTCNow()));
            SetStatus(DBSTATUS_READY);
        }
    }
    // The longevity rule follows every visit.
    static_cast<void>(DeleteOldHistoryItems(0, false));
}

bool TCacheDBThread::InsertHistoryRow(const QString& aURI, const QString& aTitle, TDateTime aDate) {
    if (Terminated() || !BeginTransaction())
        return false;
    TSQLiteStatement statement;
    bool inserted =
        PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO history (his_uri, his_title, his_date) VALUES (?, "
                           "?, ?);"),
            statement) &&
        BindText(statement, 1, aURI) && BindText(statement, 2, aTitle) &&
        BindText(statement, 3, DateTimeToDBStr(aDate)) && StepStatement(statement) == SQLITE_DONE;
    statement.Reset();
    if (!CommitTransaction())
        inserted = false;
    return inserted;
}

bool TCacheDBThread::SelectAllHistory(plat::HWND aHandle) {
    bool any = false;
    {
        const TDBMutexLock lock(*this);
        const TCriticalSectionLock history(HistoryDataCS, lock.Owned());
        if (history.Owned()) {
            if (!Terminated() && !IsFailed()) {
                SetStatus(DBSTATUS_BUSY);
                TSQLiteStatement statement;
                // Visits of one second keep their order by row number, the later first.
                if (PrepareStatement(QStringLiteral("SELECT * FROM history ORDER BY his_date DESC, id DESC;"),
                                     statement)) {
                    FHistoryData = THistoryData();
                    while (!Terminated() && StepStatement(statement) == SQLITE_ROW) {
                        FHistoryData.URISL.append(statement.ColumnText(1));
                        FHistoryData.TitleSL.append(statement.ColumnText(2));
                        FHistoryData.DateSL.append(
                            DateTimeToLocaleString(UTCToLocalTime(DBStrToDateTime(statement.ColumnText(3)))));
                        any = true;
                    }
                }
                SetStatus(DBSTATUS_READY);
            }
        }
    }
    if (aHandle != 0)
        static_cast<void>(plat::PostMessage(aHandle, HISTORY_SELECTED, any ? 1 : 0, 0));
    return any;
}

bool TCacheDBThread::HistoryCutOff(int32_t aLongevity, TDateTime& aCutOff) const {
    const TDateTime now = FUTCNow();
    if (aLongevity == 0) {
        // "None": a day ahead, so that every row is older.
        aCutOff = now + 1.0;
        return true;
    }
    if (aLongevity >= 2 && aLongevity <= 10) {
        aCutOff = now - LongevityHours[aLongevity - 2] / 24.0;
        return true;
    }
    if (aLongevity == 11) {
        aCutOff = OneMonthBefore(now);
        return true;
    }
    return false;
}

bool TCacheDBThread::DeleteHistory(const QString& aSQL, const QString& aCutOff) {
    bool deleted = false;
    if (!Terminated() && !IsFailed() && BeginTransaction()) {
        SetStatus(DBSTATUS_BUSY);
        TSQLiteStatement statement;
        deleted = PrepareStatement(aSQL, statement) &&
                  (aCutOff.isNull() || BindText(statement, 1, aCutOff)) &&
                  StepStatement(statement) == SQLITE_DONE;
        statement.Reset();
        if (!CommitTransaction())
            deleted = false;
    }
    SetStatus(DBSTATUS_READY);
    return deleted;
}

bool TCacheDBThread::DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll) {
    bool deleted = false;
    {
        const TDBMutexLock lock(*this);
        if (lock.Owned()) {
            const TCacheStoreServices* services = CacheServices();
            TDateTime cutOff = 0;
            if (aClearAll)
                deleted = DeleteHistory(QStringLiteral("DELETE FROM history;"), QString());
            else if (services != nullptr && HistoryCutOff(services->MaxHistoryLongevity(), cutOff))
                deleted = DeleteHistory(QStringLiteral("DELETE FROM history WHERE (his_date<?);"),
                                        DateTimeToDBStr(cutOff));
        }
    }
    if (aHandle != 0)
        static_cast<void>(plat::PostMessage(aHandle, HISTORY_DELETED, deleted ? 1 : 0, 0));
    return deleted;
}
