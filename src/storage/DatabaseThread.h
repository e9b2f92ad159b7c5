#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <source_location>
#include <utility>

#include <QString>
#include <QtContainerFwd>

#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"
#include "storage/SQLiteConnection.h"

class QByteArray;
class TDataFolder;
class TDownloadManagerServices;
class TSQLiteStatement;

namespace plat {
class TNamedMutex;
}

// Base of every store thread: it owns one SQLite file and its single writing connection (the cache
// store adds one for look-ups, see there), runs a message loop of its own and answers requests
// posted to it. Some public methods of each store run on
// their callers' threads too; every use of the connection, from whatever thread and whatever
// process, holds the file's named mutex for the whole operation. Lock order: the file mutex, then a
// store's own list locks, then the status lock.
//
// Owners create the object, Start it, and before destroying it Terminate it, post WM_QUIT to its
// thread and wait for it.
class TDatabaseThread : public TBaseThread {
public:
    // The values of Status; kept in memory and shown in diagnostics, never stored or posted.
    enum class TStatus : int32_t { Ready = 0, Created = 1, Busy = 2, Failed = 3 };
    static constexpr TStatus DBSTATUS_READY = TStatus::Ready;
    static constexpr TStatus DBSTATUS_CREATED = TStatus::Created;
    static constexpr TStatus DBSTATUS_BUSY = TStatus::Busy;
    static constexpr TStatus DBSTATUS_FAILED = TStatus::Failed;

    // aDownloadManagerObj is observed, not owned; a store without it never opens its file.
    explicit TDatabaseThread(TDownloadManagerServices* aDownloadManagerObj);
    ~TDatabaseThread() override;

    // DBSTATUS_READY when the status lock cannot be taken.
    [[nodiscard]] TStatus Status() const;
    void SetStatus(TStatus aValue);
    // A long operation polls it and stops early. True is recorded only while the store is busy.
    [[nodiscard]] bool StopProcessing() const;
    void SetStopProcessing(bool aValue);
    [[nodiscard]] int32_t PageSize() const { return FPageSize; }
    [[nodiscard]] QString ThreadsInfo() const { return GetThreadsInfo(); }
    [[nodiscard]] const QString& DBPath() const { return FDBPath; }

    // "Corvalune_" + the file name without its extension + "db_mutex" ("cache.db" gives
    // "Corvalune_cachedb_mutex").
    [[nodiscard]] static QString DatabaseMutexName(const QString& aFileName);
    // Where a store keeps aFileName: in the data folder, or in memory for a read-only portable copy.
    [[nodiscard]] static QString DatabasePath(const TDataFolder& aDataFolder, const QString& aFileName);

    // "yyyy-mm-dd hh:nn:ss" whatever the locale, seconds truncated; empty for a value that is not
    // a date of the years 1 to 9999.
    [[nodiscard]] static QString DateTimeToDBStr(TDateTime aValue);
    // The reverse; 0 for an empty or unreadable text. Takes a view, so that a row's text is read
    // where SQLite keeps it.
    [[nodiscard]] static TDateTime DBStrToDateTime(QStringView aText);

    // Integrity test of the file. Sets Status 2 while it runs, then 0 when it passed and 3 when it did
    // not; refused while terminating or failed. Posts DBM_CHECK_DONE with the result to aHandle
    // unless it is 0.
    [[nodiscard]] virtual bool CheckIntegrity(bool aFull, plat::HWND aHandle);
    // "VACUUM;" under the file mutex; posts DBM_VACUUM_DONE with the result to aHandle unless it is 0.
    [[nodiscard]] bool Vacuum(plat::HWND aHandle);

protected:
    // Holds the file's named mutex for its lifetime; Owned is false when it could not be taken, and
    // the operation must then not touch the connection.
    class TDBMutexLock {
    public:
        explicit TDBMutexLock(TDatabaseThread& aThread);
        ~TDBMutexLock();
        TDBMutexLock(const TDBMutexLock&) = delete;
        TDBMutexLock& operator=(const TDBMutexLock&) = delete;
        [[nodiscard]] bool Owned() const { return FOwned; }

    private:
        plat::TNamedMutex& FMutex;
        bool FOwned = false;
    };

    // An exclusive transaction that is rolled back unless committed, also when an error leaves the
    // operation early; inside a transaction already open it joins it and leaves the outcome to the
    // outer one.
    class TTransaction {
    public:
        explicit TTransaction(TDatabaseThread& aStore)
            : FStore(aStore), FNested(aStore.InTransaction()), FOpen(FNested || aStore.BeginTransaction()) {}
        ~TTransaction() {
            if (FOpen && !FNested && !FDone)
                static_cast<void>(FStore.RollbackTransaction());
        }
        TTransaction(const TTransaction&) = delete;
        TTransaction& operator=(const TTransaction&) = delete;
        [[nodiscard]] bool Open() const { return FOpen; }
        // Commits when aAll is set, else rolls back; answers whether the changes are kept.
        [[nodiscard]] bool Finish(bool aAll) {
            if (!FOpen)
                return false;
            if (FNested)
                return aAll;
            FDone = true;
            if (aAll && FStore.CommitTransaction())
                return true;
            static_cast<void>(FStore.RollbackTransaction());
            return false;
        }

    private:
        TDatabaseThread& FStore;
        bool FNested;
        bool FOpen;
        bool FDone = false;
    };

    // Shows the store busy for one operation and ready again when it ends, however it ends.
    class TBusyStatus {
    public:
        explicit TBusyStatus(TDatabaseThread& aStore) : FStore(aStore) { aStore.SetStatus(DBSTATUS_BUSY); }
        ~TBusyStatus() { FStore.SetStatus(DBSTATUS_READY); }
        TBusyStatus(const TBusyStatus&) = delete;
        TBusyStatus& operator=(const TBusyStatus&) = delete;

    private:
        TDatabaseThread& FStore;
    };

    // Runs the work of one request whose sender waits for a reply: an error the work lets escape is
    // logged where the request is handled and answers false, so that the reply still reports the
    // failure.
    template <typename TWork>
    [[nodiscard]] static bool ReplyResult(TWork&& aWork,
                                          std::source_location aWhere = std::source_location::current()) {
        try {
            return std::forward<TWork>(aWork)();
        } catch (...) {
            LogStoreError(aWhere);
            return false;
        }
    }

    // Each store's constructor sets the path: see DatabasePath.
    void SetDBPath(const QString& aPath) { FDBPath = aPath; }
    [[nodiscard]] TDownloadManagerServices* DownloadManagerObj() const { return FDownloadManagerObj; }
    [[nodiscard]] bool InTransaction() const { return FInTransaction; }

    // Empty in the base; a store answers FormatThreadsInfo with its label.
    [[nodiscard]] virtual QString GetThreadsInfo() const;
    // The label, the thread id, ") - Status: " and the status name in single quotes.
    [[nodiscard]] QString FormatThreadsInfo(const QString& aLabel) const;
    // The open sequence: pragmas, tables, optionally the integrity check, page size.
    [[nodiscard]] virtual bool OpenDatabase(bool aCheckIntegrity);
    // The journal and sync modes of the open sequence, in the values SetJournalMode and SetSynchronous
    // take: a rollback journal deleted after each transaction and full syncs, unless a store chooses
    // otherwise.
    [[nodiscard]] virtual int32_t JournalMode() const { return 0; }
    [[nodiscard]] virtual int32_t SynchronousMode() const { return 2; }
    // Closes, deletes the file and opens it again; false for a database in memory.
    [[nodiscard]] virtual bool RecreateDatabase();
    // Creates missing tables, upgrades older ones and runs start-up clean-ups.
    [[nodiscard]] virtual bool CreateTables();
    // The name of the file's mutex; empty makes a mutex of this object alone.
    [[nodiscard]] virtual QString GetMutexName() const;
    // The handler of one request of the message loop; false for a message it does not handle. The
    // base handles the integrity checks, which every store takes.
    virtual bool HandleRequest(const plat::MSG& aMsg);

    // The message loop every store's Execute runs: creates the queue, opens the file, reports
    // readiness to the hub with aReadinessBit, then serves requests until WM_QUIT. A store that failed
    // to open never serves. Once the loop ends, an opened store gets LoopEnded.
    void RunMessageLoop(uint32_t aReadinessBit);
    // Runs on the store's thread after its last request, the file still open: a store that holds
    // work in memory writes it here, since no request will come for it any more.
    virtual void LoopEnded() {}

    void CloseDatabase();
    // A store that keeps prepared statements across operations finalizes them here; called before
    // the connection closes or is replaced. Such a statement is reset after each use, so that it
    // holds no lock on the file between operations.
    virtual void ReleaseKeptStatements() {}

    [[nodiscard]] bool PrepareStatement(const QString& aSQL, TSQLiteStatement& aStatement) const;
    // The step's result code (SQLITE_ROW, SQLITE_DONE ...); SQLITE_MISUSE for a missing statement.
    [[nodiscard]] int StepStatement(const TSQLiteStatement& aStatement) const;
    [[nodiscard]] bool ResetStatement(const TSQLiteStatement& aStatement) const;
    // Indexes are 1-based, as SQLite counts parameters.
    [[nodiscard]] bool BindInt64(const TSQLiteStatement& aStatement, int aIndex, int64_t aValue) const;
    // The text is copied, so a temporary may be bound.
    [[nodiscard]] bool BindText(const TSQLiteStatement& aStatement, int aIndex, const QString& aText) const;
    // The same without a copy: the caller keeps aText alive until the statement has been reset and
    // its bindings cleared, or finalized.
    [[nodiscard]] bool BindKeptText(const TSQLiteStatement& aStatement, int aIndex,
                                    const QString& aText) const;
    // The bytes are not copied: the caller keeps them alive until the statement has been stepped
    // and its bindings cleared or the statement finalized.
    [[nodiscard]] bool BindBlob(const TSQLiteStatement& aStatement, int aIndex, int aSize,
                                const void* aData) const;
    // Copies a blob column into aStream; false, with aStream untouched, for a missing statement, a
    // negative column or an empty value.
    [[nodiscard]] bool ColumnToStream(const TSQLiteStatement& aStatement, int aColumn,
                                      QByteArray& aStream) const;
    // Runs one statement without parameters; true when it finished with SQLITE_DONE.
    [[nodiscard]] bool ExecSQL(const QString& aSQL) const;
    // The rowid of the last row the connection inserted; 0 when it inserted none or is closed.
    [[nodiscard]] int64_t LastInsertRowID() const;

    // No nesting: begin refuses inside a transaction, commit and rollback outside one, without
    // running any SQL.
    [[nodiscard]] bool BeginTransaction();
    // A failed COMMIT rolls the transaction back, so the store never stays stuck inside it.
    [[nodiscard]] bool CommitTransaction();
    // Run once a transaction of the store's connection began (its write lock held) and once it
    // committed, for a store that keeps in memory what the file holds.
    virtual void TransactionBegun() {}
    virtual void TransactionCommitted() {}
    [[nodiscard]] bool RollbackTransaction();

    [[nodiscard]] bool TableExists(const QString& aName) const;
    // aList is cleared first; true when it ends up holding at least one column name.
    [[nodiscard]] bool GetTableColumns(const QString& aTable, QStringList& aList) const;
    // Letter case is ignored.
    [[nodiscard]] bool ColumnExists(const QString& aTable, const QString& aColumn) const;
    // The names and the type are the store's own constants, never outside text.
    [[nodiscard]] bool AddColumn(const QString& aTable, const QString& aColumn, const QString& aType) const;
    [[nodiscard]] bool DropIndex(const QString& aName) const;

    // 1 FULL, 2 INCREMENTAL, any other NONE.
    [[nodiscard]] bool SetAutoVacuum(int32_t aMode) const;
    // 0 DELETE, 1 TRUNCATE, 2 PERSIST, 3 MEMORY, 4 WAL, any other OFF.
    [[nodiscard]] bool SetJournalMode(int32_t aMode) const;
    // 1 FILE, 2 MEMORY, any other DEFAULT.
    [[nodiscard]] bool SetTempStore(int32_t aMode) const;
    // 1 NORMAL, 2 FULL, any other OFF.
    [[nodiscard]] bool SetSynchronous(int32_t aMode) const;
    [[nodiscard]] bool SetRecursiveTriggers(bool aOn) const;
    [[nodiscard]] bool SetBusyTimeout(int32_t aMilliseconds) const;
    // 0 on failure.
    [[nodiscard]] int32_t QueryPageSize() const;
    [[nodiscard]] int64_t QueryPageCount() const;
    // True when the check's first row reads "ok"; aMaxErrors bounds the errors SQLite collects.
    [[nodiscard]] bool IntegrityCheck(int32_t aMaxErrors) const;
    [[nodiscard]] bool QuickCheck(int32_t aMaxErrors) const;

    // Posts to the hub's window while not terminating.
    void SendDMMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    // Posts the fixed reply of a request that several stores share (the lParam of a cookie
    // deletion is echoed) to the window in the request's wParam; nothing when that is 0.
    void ReplyToRequest(const plat::MSG& aRequest, bool aResult) const;
    // The reply number of a shared request; 0 for a request without one.
    [[nodiscard]] static plat::UINT SharedReplyMessage(plat::UINT aRequest);

    [[nodiscard]] bool IsFailed() const { return Status() == DBSTATUS_FAILED; }

private:
    // Records in the stores' log the error a request let escape; never throws.
    static void LogStoreError(std::source_location aWhere) noexcept;

    [[nodiscard]] plat::TNamedMutex& DBMutex();
    [[nodiscard]] bool RunPragma(const QString& aSQL) const;
    [[nodiscard]] bool RunCheck(const QString& aSQL) const;
    // The transaction flag follows the connection after a failed COMMIT or ROLLBACK.
    void SyncTransactionFlag();

    mutable TCriticalSectionWrapper StatusCS;
    TStatus FStatus = DBSTATUS_CREATED;
    int32_t FPageSize = 0;
    QString FDBPath;
    TSQLiteConnection db;
    std::once_flag FMutexCreated;
    std::unique_ptr<plat::TNamedMutex> DB_Mutex;
    TDownloadManagerServices* FDownloadManagerObj = nullptr;
    bool FInTransaction = false;
    bool FStopProcessing = false;
};
