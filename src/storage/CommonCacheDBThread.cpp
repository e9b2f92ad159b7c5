#include "storage/CommonCacheDBThread.h"

#include <utility>

#include <QByteArray>

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "platform/base/Messages.h"
#include "resources/CacheControl.h"
#include "storage/CacheStoreServices.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "resources/ResourceElement.h"
#include "storage/ResourceInfoItem.h"
#include "storage/SQLiteStatement.h"

namespace {

const QString CacheTable = QStringLiteral("cache");

// The hash is the look-up key the stored files share; the address beside it keeps two addresses with
// one hash in rows of their own.
const QString CacheColumns = QStringLiteral(
    "(id INTEGER PRIMARY KEY,rsc_urihash INTEGER,rsc_datastream BLOB,rsc_lastmodified TEXT,rsc_expires "
    "TEXT,rsc_date TEXT,rsc_responsetime TEXT,rsc_requesttime TEXT,rsc_age INTEGER,rsc_etag TEXT,"
    "rsc_cachecontrol TEXT,rsc_charset TEXT,rsc_contenttype TEXT,rsc_uri TEXT,UNIQUE(rsc_urihash,rsc_uri));");

} // namespace

TCommonCacheDBThread::TCommonCacheDBThread(TDownloadManagerServices* aDownloadManagerObj)
    : TDatabaseThread(aDownloadManagerObj),
      FCacheServices(dynamic_cast<TCacheStoreServices*>(aDownloadManagerObj)) {}

TCommonCacheDBThread::~TCommonCacheDBThread() {
    {
        const TCriticalSectionLock lock(RscListCS);
        if (lock.Owned())
            FRscList.ClearAndFree();
    }
    HasPendingResourcesCS.Destroy();
    RscListCS.Destroy();
}

void TCommonCacheDBThread::StoreResourceElement(const TResourceElement* aResourceElement) {
    if (aResourceElement == nullptr || Terminated() || IsFailed())
        return;
    // What the server forbids to keep, or keeps for one user, never reaches the disk.
    if (aResourceElement->CacheControl().cc_No_Store() || aResourceElement->CacheControl().cc_Private())
        return;
    QByteArray buffer;
    if (!aResourceElement->CopyToBuffer(buffer))
        return;
    const TCacheStoreServices* services = CacheServices();
    const int64_t cap = services != nullptr ? services->MaxCacheItemSize() : DefaultMaxCacheItemSize;
    if (buffer.size() > cap)
        return;
    auto item = std::make_unique<TResourceInfoItem>(*aResourceElement);
    item->CopyStream(buffer);
    AddPendingResource(std::move(item));
}

void TCommonCacheDBThread::AddPendingResource(std::unique_ptr<TResourceInfoItem> aItem) {
    {
        const TCriticalSectionLock lock(RscListCS);
        if (!lock.Owned())
            return;
        if (!Terminated())
            FRscList.AddOwned(std::move(aItem));
    }
    SignalPendingResources();
    if (QueuedRows() >= MaxBatchRows) {
        // Taken and left, so that a write about to wait cannot miss the signal.
        { const std::lock_guard lock(FBatchLock); }
        FBatchReady.notify_all();
    }
}

int32_t TCommonCacheDBThread::QueuedRows() const {
    const TCriticalSectionLock lock(RscListCS);
    return lock.Owned() ? FRscList.Count() : 0;
}

void TCommonCacheDBThread::SetWriteGap(std::chrono::milliseconds aGap) {
    const std::lock_guard lock(FBatchLock);
    FWriteGap = aGap;
}

void TCommonCacheDBThread::TerminatedSet() {
    TDatabaseThread::TerminatedSet();
    { const std::lock_guard lock(FBatchLock); }
    FBatchReady.notify_all();
}

void TCommonCacheDBThread::WaitForBatch() {
    std::unique_lock lock(FBatchLock);
    const auto until = FLastWrite + FWriteGap;
    FBatchReady.wait_until(lock, until, [this] { return Terminated() || QueuedRows() >= MaxBatchRows; });
}

void TCommonCacheDBThread::SignalPendingResources() {
    bool undeliverable = false;
    {
        const TCriticalSectionLock lock(HasPendingResourcesCS);
        if (!lock.Owned())
            return;
        if (!FHasPendingResources) {
            FHasPendingResources = plat::PostThreadMessage(ThreadID(), DBM_WRITE_PENDING_CACHE, 0, 0);
            // Without a queue to wake (before the thread runs, or after it ended) no write would ever
            // come, and the rows would pile up: they are dropped instead.
            undeliverable = !FHasPendingResources;
        }
    }
    if (undeliverable) {
        const TCriticalSectionLock lock(RscListCS);
        if (lock.Owned())
            FRscList.ClearAndFree();
    }
}

bool TCommonCacheDBThread::FlushPendingResources() {
    const TDBMutexLock lock(*this);
    // The batch leaves the queue at once, so that the threads queueing rows meanwhile never wait
    // for the disk. A row queued after this asks for a write of its own.
    TPendingBatch batch;
    {
        const TCriticalSectionLock listLock(RscListCS);
        const TCriticalSectionLock flagLock(HasPendingResourcesCS);
        if (!listLock.Owned() || !flagLock.Owned())
            return false;
        FHasPendingResources = false;
        batch.reserve(static_cast<size_t>(FRscList.Count()));
        for (int32_t i = 0; i < FRscList.Count(); ++i)
            batch.emplace_back(FRscList.Items[i]);
        FRscList.Clear();
    }
    bool written = false;
    if (lock.Owned() && !IsFailed() && !batch.empty() && BeginTransaction()) {
        SetStatus(DBSTATUS_BUSY);
        written = WritePendingRows(batch);
        if (!CommitTransaction())
            written = false;
        SetStatus(DBSTATUS_READY);
    }
    {
        const std::lock_guard batchLock(FBatchLock);
        FLastWrite = std::chrono::steady_clock::now();
    }
    // Written or not, the rows go (with the batch): a store that cannot write must not keep growing
    // its queue.
    return written;
}

void TCommonCacheDBThread::LoopEnded() {
    if (QueuedRows() > 0)
        static_cast<void>(FlushPendingResources());
}

void TCommonCacheDBThread::ReleaseKeptStatements() {
    FInsertStatement.Reset();
}

bool TCommonCacheDBThread::WritePendingRows(const TPendingBatch& aBatch) {
    if (!FInsertStatement.Prepared() &&
        !PrepareStatement(
            QStringLiteral(
                "INSERT OR REPLACE INTO cache (rsc_urihash, rsc_datastream, rsc_lastmodified, "
                "rsc_expires, rsc_date, rsc_responsetime, rsc_requesttime, rsc_age, rsc_etag, "
                "rsc_cachecontrol, rsc_charset, rsc_contenttype, rsc_uri) VALUES (?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?);"),
            FInsertStatement))
        return false;
    const TSQLiteStatement& statement = FInsertStatement;
    bool allWritten = true;
    for (size_t i = 0; i < aBatch.size() && allWritten; ++i) {
        const TResourceInfoItem* item = aBatch[i].get();
        // The texts are bound without a copy: the item and these dates outlive the reset below.
        const QString lastModified = DateTimeToDBStr(item->LastModified());
        const QString expires = DateTimeToDBStr(item->Expires());
        const QString date = DateTimeToDBStr(item->Date());
        const QString responseTime = DateTimeToDBStr(item->ResponseTime());
        const QString requestTime = DateTimeToDBStr(item->RequestTime());
        allWritten =
            BindInt64(statement, 1, static_cast<int64_t>(item->Hash())) &&
            BindBlob(statement, 2, static_cast<int>(item->BufferLength()), item->Buffer().constData()) &&
            BindKeptText(statement, 3, lastModified) && BindKeptText(statement, 4, expires) &&
            BindKeptText(statement, 5, date) && BindKeptText(statement, 6, responseTime) &&
            BindKeptText(statement, 7, requestTime) && BindInt64(statement, 8, item->Age()) &&
            BindKeptText(statement, 9, item->ETag()) && BindKeptText(statement, 10, item->CacheControl()) &&
            BindKeptText(statement, 11, item->CharSet()) &&
            BindKeptText(statement, 12, item->ContentType()) && BindKeptText(statement, 13, item->URI()) &&
            StepStatement(statement) == SQLITE_DONE;
        static_cast<void>(ResetStatement(statement));
    }
    return allWritten;
}

bool TCommonCacheDBThread::DeleteAllCacheRows() {
    bool deleted = false;
    if (!Terminated() && !IsFailed() && BeginTransaction()) {
        SetStatus(DBSTATUS_BUSY);
        TSQLiteStatement statement;
        deleted = PrepareStatement(QStringLiteral("DELETE FROM cache;"), statement) &&
                  StepStatement(statement) == SQLITE_DONE;
        statement.Reset();
        if (!CommitTransaction())
            deleted = false;
    }
    SetStatus(DBSTATUS_READY);
    return deleted;
}

bool TCommonCacheDBThread::ClearCache(plat::HWND aHandle) {
    const TDBMutexLock lock(*this);
    const bool cleared = lock.Owned() && DeleteAllCacheRows();
    if (aHandle != 0)
        static_cast<void>(plat::PostMessage(aHandle, DBM_CACHE_CLEARED, cleared ? 1 : 0, 0));
    return cleared;
}

bool TCommonCacheDBThread::RunStatement(const QString& aSQL) const {
    TSQLiteStatement statement;
    return PrepareStatement(aSQL, statement) && StepStatement(statement) == SQLITE_DONE;
}

bool TCommonCacheDBThread::HashAloneIsUnique() const {
    TSQLiteStatement statement;
    return PrepareStatement(
               QStringLiteral("SELECT sql FROM sqlite_master WHERE (type='table') AND (name=?);"),
               statement) &&
           BindText(statement, 1, CacheTable) && StepStatement(statement) == SQLITE_ROW &&
           statement.ColumnText(0).contains(QStringLiteral("rsc_urihash INTEGER UNIQUE"),
                                            Qt::CaseInsensitive);
}

bool TCommonCacheDBThread::RebuildWithAddressKey() {
    // Every row moves over as it is; one transaction, so a failure leaves the old table untouched.
    if (!BeginTransaction())
        return false;
    const bool rebuilt =
        RunStatement(QStringLiteral("CREATE TABLE cache_rekeyed ") + CacheColumns) &&
        RunStatement(QStringLiteral(
            "INSERT INTO cache_rekeyed (id, rsc_urihash, rsc_datastream, rsc_lastmodified, rsc_expires, "
            "rsc_date, rsc_responsetime, rsc_requesttime, rsc_age, rsc_etag, rsc_cachecontrol, rsc_charset, "
            "rsc_contenttype, rsc_uri) SELECT id, rsc_urihash, rsc_datastream, rsc_lastmodified, "
            "rsc_expires, rsc_date, rsc_responsetime, rsc_requesttime, rsc_age, rsc_etag, "
            "rsc_cachecontrol, rsc_charset, rsc_contenttype, rsc_uri FROM cache;")) &&
        RunStatement(QStringLiteral("DROP TABLE cache;")) &&
        RunStatement(QStringLiteral("ALTER TABLE cache_rekeyed RENAME TO cache;"));
    if (!rebuilt) {
        static_cast<void>(RollbackTransaction());
        return false;
    }
    return CommitTransaction();
}

bool TCommonCacheDBThread::CreateTables() {
    if (!TableExists(CacheTable)) {
        SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
        return RunStatement(QStringLiteral("CREATE TABLE cache ") + CacheColumns);
    }
    // A table of a release that kept only the hash gets the address column; its rows, without an
    // address, are never served by an address look-up.
    if (!ColumnExists(CacheTable, QStringLiteral("rsc_uri"))) {
        SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
        if (!AddColumn(CacheTable, QStringLiteral("rsc_uri"), QStringLiteral("TEXT")))
            return false;
    }
    // Two addresses may share a hash: a table whose key is the hash alone would let one overwrite
    // the other's row, so it is rebuilt with the address in its key.
    if (HashAloneIsUnique()) {
        SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
        return RebuildWithAddressKey();
    }
    return true;
}

bool TCommonCacheDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case DBM_WRITE_PENDING_CACHE:
        WaitForBatch();
        static_cast<void>(FlushPendingResources());
        return true;
    case DBM_CLEAR_CACHE:
        static_cast<void>(ClearCache(static_cast<plat::HWND>(aMsg.wParam)));
        return true;
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}
