#include "storage/DatabaseThread.h"

#include <cmath>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "core/DataFolder.h"
#include "core/StatusNames.h"
#include "platform/base/Messages.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/SwallowedError.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteStatement.h"
#include "storage/StorageLog.h"

namespace {

const QString MemoryDatabase = QStringLiteral(":memory:");

[[nodiscard]] QString QuotedStr(const QString& aText) {
    QString quoted = aText;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

[[nodiscard]] bool StepSucceeded(int aResult) {
    return aResult == SQLITE_ROW || aResult == SQLITE_DONE;
}

// The parts of "yyyy-mm-dd hh:nn:ss", the form DateTimeToDBStr writes; nothing for any other text.
[[nodiscard]] std::optional<TDateTimeParts> StoredDateParts(QStringView aText) {
    constexpr qsizetype Length = 19;
    if (aText.size() != Length)
        return std::nullopt;
    const auto number = [&](qsizetype aStart, qsizetype aCount) -> std::optional<int32_t> {
        int32_t value = 0;
        for (qsizetype i = aStart; i < aStart + aCount; ++i) {
            const char16_t c = aText[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (aText[4] != u'-' || aText[7] != u'-' || aText[10] != u' ' || aText[13] != u':' || aText[16] != u':')
        return std::nullopt;
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    const auto hour = number(11, 2);
    const auto minute = number(14, 2);
    const auto second = number(17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    return TDateTimeParts {*year, *month, *day, *hour, *minute, *second, 0};
}

} // namespace

TDatabaseThread::TDBMutexLock::TDBMutexLock(TDatabaseThread& aThread)
    : FMutex(aThread.DBMutex()), FOwned(FMutex.Acquire()) {}

TDatabaseThread::TDBMutexLock::~TDBMutexLock() {
    if (FOwned)
        FMutex.Release();
}

TDatabaseThread::TDatabaseThread(TDownloadManagerServices* aDownloadManagerObj)
    : FDownloadManagerObj(aDownloadManagerObj) {}

TDatabaseThread::~TDatabaseThread() {
    CloseDatabase();
    StatusCS.Destroy();
}

plat::TNamedMutex& TDatabaseThread::DBMutex() {
    // Made on first use rather than in the constructor, where the store's GetMutexName cannot be
    // called yet.
    std::call_once(FMutexCreated, [this] { DB_Mutex = std::make_unique<plat::TNamedMutex>(GetMutexName()); });
    return *DB_Mutex;
}

TDatabaseThread::TStatus TDatabaseThread::Status() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : DBSTATUS_READY;
}

void TDatabaseThread::SetStatus(TStatus aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        FStatus = aValue;
}

bool TDatabaseThread::StopProcessing() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() && FStopProcessing;
}

void TDatabaseThread::SetStopProcessing(bool aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned() && (!aValue || FStatus == DBSTATUS_BUSY))
        FStopProcessing = aValue;
}

QString TDatabaseThread::DatabaseMutexName(const QString& aFileName) {
    return QStringLiteral("Corvalune_") + QFileInfo(aFileName).completeBaseName() +
           QStringLiteral("db_mutex");
}

QString TDatabaseThread::DatabasePath(const TDataFolder& aDataFolder, const QString& aFileName) {
    if (aDataFolder.PortableMode() && !aDataFolder.DataFolderWritable())
        return MemoryDatabase;
    return aDataFolder.GetAppDataFolder() + aFileName;
}

QString TDatabaseThread::DateTimeToDBStr(TDateTime aValue) {
    if (!std::isfinite(aValue))
        return {};
    const TDateTimeParts p = DecodeDateTime(aValue);
    if (p.Year < 1 || p.Year > 9999)
        return {};
    // Written digit by digit into one string: every stored row carries several dates, and a chain
    // of QString::arg made a string for each field.
    QString text(19, Qt::Uninitialized);
    QChar* out = text.data();
    const auto put = [&out](int32_t aValue, int aDigits, char16_t aAfter) {
        for (int i = aDigits - 1; i >= 0; --i) {
            out[i] = QChar(static_cast<char16_t>(u'0' + aValue % 10));
            aValue /= 10;
        }
        out += aDigits;
        if (aAfter != 0)
            *out++ = QChar(aAfter);
    };
    put(p.Year, 4, u'-');
    put(p.Month, 2, u'-');
    put(p.Day, 2, u' ');
    put(p.Hour, 2, u':');
    put(p.Minute, 2, u':');
    put(p.Second, 2, 0);
    return text;
}

TDateTime TDatabaseThread::DBStrToDateTime(QStringView aText) {
    // Every row read carries a date; the form the stores write is read without the expression.
    if (const std::optional<TDateTimeParts> parts = StoredDateParts(aText)) {
        TDateTime result = 0;
        return TryEncodeDateTime(*parts, result) ? result : 0;
    }
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch match = form.match(aText.toString());
    if (!match.hasMatch())
        return 0;
    TDateTimeParts parts;
    parts.Year = match.captured(1).toInt();
    parts.Month = match.captured(2).toInt();
    parts.Day = match.captured(3).toInt();
    parts.Hour = match.captured(4).toInt();
    parts.Minute = match.captured(5).toInt();
    parts.Second = match.captured(6).toInt();
    TDateTime result = 0;
    return TryEncodeDateTime(parts, result) ? result : 0;
}

QString TDatabaseThread::GetThreadsInfo() const {
    return {};
}

QString TDatabaseThread::FormatThreadsInfo(const QString& aLabel) const {
    return aLabel + QString::number(ThreadID()) + QStringLiteral(") - Status: ") +
           QuotedStr(ThreadStatusToStr(static_cast<int32_t>(Status())));
}

QString TDatabaseThread::GetMutexName() const {
    return {};
}

bool TDatabaseThread::CreateTables() {
    return true;
}

bool TDatabaseThread::OpenDatabase(bool aCheckIntegrity) {
    const TDBMutexLock lock(*this);
    if (FDownloadManagerObj == nullptr)
        return false;
    const auto fail = [this](const QString& aWhy) {
        qCWarning(lcStorage()) << "store" << QFileInfo(FDBPath).fileName() << "not opened:" << aWhy;
        return false;
    };
    if (!lock.Owned())
        return fail(QStringLiteral("its file's lock could not be taken"));
    ReleaseKeptStatements();
    if (!db.Open(FDBPath))
        return fail(QStringLiteral("its file could not be opened"));
    // Each step depends on the one before: a file that is not a database fails at the first pragma.
    const bool opened = SetAutoVacuum(1) && SetJournalMode(JournalMode()) && SetTempStore(2) &&
                        SetSynchronous(SynchronousMode()) &&
                        // No busy handler: a statement that meets another connection's lock fails
                        // at once instead of waiting; the file mutex does the waiting.
                        SetBusyTimeout(0) && SetRecursiveTriggers(true) && CreateTables() &&
                        (!aCheckIntegrity || IntegrityCheck(200));
    if (!opened)
        return fail(QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    FPageSize = QueryPageSize();
    return true;
}

void TDatabaseThread::CloseDatabase() {
    ReleaseKeptStatements();
    db.Close();
    FInTransaction = false;
}

bool TDatabaseThread::RecreateDatabase() {
    if (FDBPath.isEmpty() || FDBPath == MemoryDatabase)
        return false;
    const TDBMutexLock lock(*this);
    if (!lock.Owned())
        return false;
    CloseDatabase();
    if (!QFile::exists(FDBPath) || !QFile::remove(FDBPath))
        return false;
    // A log left beside the old file would be replayed into the new one.
    static_cast<void>(QFile::remove(FDBPath + QStringLiteral("-wal")));
    static_cast<void>(QFile::remove(FDBPath + QStringLiteral("-shm")));
    return OpenDatabase(false);
}

bool TDatabaseThread::PrepareStatement(const QString& aSQL, TSQLiteStatement& aStatement) const {
    aStatement.Reset();
    if (!db.IsOpen())
        return false;
    sqlite3_stmt* handle = nullptr;
    const int result = sqlite3_prepare16_v2(db.Handle(), aSQL.utf16(), -1, &handle, nullptr);
    aStatement.Reset(handle);
    return result == SQLITE_OK && handle != nullptr;
}

int TDatabaseThread::StepStatement(const TSQLiteStatement& aStatement) const {
    if (!aStatement.Prepared())
        return SQLITE_MISUSE;
    return sqlite3_step(aStatement.Handle());
}

bool TDatabaseThread::ResetStatement(const TSQLiteStatement& aStatement) const {
    if (!aStatement.Prepared())
        return false;
    const bool reset = sqlite3_reset(aStatement.Handle()) == SQLITE_OK;
    const bool cleared = sqlite3_clear_bindings(aStatement.Handle()) == SQLITE_OK;
    return reset && cleared;
}

bool TDatabaseThread::BindInt64(const TSQLiteStatement& aStatement, int aIndex, int64_t aValue) const {
    return aStatement.Prepared() && sqlite3_bind_int64(aStatement.Handle(), aIndex, aValue) == SQLITE_OK;
}

namespace {

// An empty QString may have no data at all; it must still bind as an empty text, not as NULL.
const void* TextToBind(const QString& aText) {
    static const char16_t empty = 0;
    return aText.isNull() ? &empty : static_cast<const void*>(aText.utf16());
}

} // namespace

bool TDatabaseThread::BindText(const TSQLiteStatement& aStatement, int aIndex, const QString& aText) const {
    return aStatement.Prepared() && sqlite3_bind_text16(aStatement.Handle(), aIndex, TextToBind(aText), -1,
                                                        SQLITE_TRANSIENT) == SQLITE_OK;
}

bool TDatabaseThread::BindKeptText(const TSQLiteStatement& aStatement, int aIndex,
                                   const QString& aText) const {
    return aStatement.Prepared() &&
           sqlite3_bind_text16(aStatement.Handle(), aIndex, TextToBind(aText),
                               static_cast<int>(aText.size() * 2), SQLITE_STATIC) == SQLITE_OK;
}

bool TDatabaseThread::BindBlob(const TSQLiteStatement& aStatement, int aIndex, int aSize,
                               const void* aData) const {
    return aStatement.Prepared() &&
           sqlite3_bind_blob(aStatement.Handle(), aIndex, aData, aSize, SQLITE_STATIC) == SQLITE_OK;
}

bool TDatabaseThread::ColumnToStream(const TSQLiteStatement& aStatement, int aColumn,
                                     QByteArray& aStream) const {
    if (!aStatement.Prepared() || aColumn < 0)
        return false;
    const void* data = sqlite3_column_blob(aStatement.Handle(), aColumn);
    const int size = sqlite3_column_bytes(aStatement.Handle(), aColumn);
    if (size <= 0 || data == nullptr)
        return false;
    aStream = QByteArray(static_cast<const char*>(data), size);
    return true;
}

bool TDatabaseThread::ExecSQL(const QString& aSQL) const {
    TSQLiteStatement statement;
    return PrepareStatement(aSQL, statement) && StepStatement(statement) == SQLITE_DONE;
}

void TDatabaseThread::SyncTransactionFlag() {
    FInTransaction = db.IsOpen() && sqlite3_get_autocommit(db.Handle()) == 0;
}

int64_t TDatabaseThread::LastInsertRowID() const {
    return db.IsOpen() ? sqlite3_last_insert_rowid(db.Handle()) : 0;
}

bool TDatabaseThread::BeginTransaction() {
    if (FInTransaction)
        return false;
    if (!ExecSQL(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION;")))
        return false;
    FInTransaction = true;
    TransactionBegun();
    return true;
}

bool TDatabaseThread::CommitTransaction() {
    if (!FInTransaction)
        return false;
    if (ExecSQL(QStringLiteral("COMMIT;"))) {
        FInTransaction = false;
        TransactionCommitted();
        return true;
    }
    // A COMMIT that fails (a deferred constraint, a full disk) may leave the transaction open; it is
    // given up, so that the failure stays this call's and later writes can begin their own.
    SyncTransactionFlag();
    if (FInTransaction) {
        static_cast<void>(ExecSQL(QStringLiteral("ROLLBACK;")));
        SyncTransactionFlag();
    }
    return false;
}

bool TDatabaseThread::RollbackTransaction() {
    if (!FInTransaction)
        return false;
    if (ExecSQL(QStringLiteral("ROLLBACK;"))) {
        FInTransaction = false;
        return true;
    }
    // SQLite may have ended the transaction on its own already.
    SyncTransactionFlag();
    return false;
}

bool TDatabaseThread::TableExists(const QString& aName) const {
    if (Terminated() || IsFailed())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?;"),
                          statement) ||
        !BindText(statement, 1, aName))
        return false;
    return StepStatement(statement) == SQLITE_ROW && statement.ColumnText(0) == aName;
}

bool TDatabaseThread::GetTableColumns(const QString& aTable, QStringList& aList) const {
    aList.clear();
    if (Terminated())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT name FROM pragma_table_info(?);"), statement) ||
        !BindText(statement, 1, aTable))
        return false;
    while (StepStatement(statement) == SQLITE_ROW)
        aList.append(statement.ColumnText(0));
    return !aList.isEmpty();
}

bool TDatabaseThread::ColumnExists(const QString& aTable, const QString& aColumn) const {
    QStringList columns;
    return GetTableColumns(aTable, columns) && columns.contains(aColumn, Qt::CaseInsensitive);
}

bool TDatabaseThread::AddColumn(const QString& aTable, const QString& aColumn, const QString& aType) const {
    if (Terminated())
        return false;
    return ExecSQL(QStringLiteral("ALTER TABLE ") + aTable + QStringLiteral(" ADD COLUMN ") + aColumn +
                   QLatin1Char(' ') + aType + QLatin1Char(';'));
}

bool TDatabaseThread::DropIndex(const QString& aName) const {
    if (Terminated())
        return false;
    return ExecSQL(QStringLiteral("DROP INDEX IF EXISTS ") + aName + QLatin1Char(';'));
}

bool TDatabaseThread::RunPragma(const QString& aSQL) const {
    if (Terminated() || IsFailed())
        return false;
    TSQLiteStatement statement;
    return PrepareStatement(aSQL, statement) && StepSucceeded(StepStatement(statement));
}

bool TDatabaseThread::SetAutoVacuum(int32_t aMode) const {
    switch (aMode) {
    case 1:
        return RunPragma(QStringLiteral("PRAGMA auto_vacuum=FULL;"));
    case 2:
        return RunPragma(QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL;"));
    default:
        return RunPragma(QStringLiteral("PRAGMA auto_vacuum=NONE;"));
    }
}

bool TDatabaseThread::SetJournalMode(int32_t aMode) const {
    switch (aMode) {
    case 0:
        return RunPragma(QStringLiteral("PRAGMA journal_mode=DELETE;"));
    case 1:
        return RunPragma(QStringLiteral("PRAGMA journal_mode=TRUNCATE;"));
    case 2:
        return RunPragma(QStringLiteral("PRAGMA journal_mode=PERSIST;"));
    case 3:
        return RunPragma(QStringLiteral("PRAGMA journal_mode=MEMORY;"));
    case 4:
        return RunPragma(QStringLiteral("PRAGMA journal_mode=WAL;"));
    default:
        return RunPragma(QStringLiteral("PRAGMA journal_mode=OFF;"));
    }
}

bool TDatabaseThread::SetTempStore(int32_t aMode) const {
    switch (aMode) {
    case 1:
        return RunPragma(QStringLiteral("PRAGMA temp_store=FILE;"));
    case 2:
        return RunPragma(QStringLiteral("PRAGMA temp_store=MEMORY;"));
    default:
        return RunPragma(QStringLiteral("PRAGMA temp_store=DEFAULT;"));
    }
}

bool TDatabaseThread::SetSynchronous(int32_t aMode) const {
    switch (aMode) {
    case 1:
        return RunPragma(QStringLiteral("PRAGMA synchronous=NORMAL;"));
    case 2:
        return RunPragma(QStringLiteral("PRAGMA synchronous=FULL;"));
    default:
        return RunPragma(QStringLiteral("PRAGMA synchronous=OFF;"));
    }
}

bool TDatabaseThread::SetRecursiveTriggers(bool aOn) const {
    return RunPragma(aOn ? QStringLiteral("PRAGMA recursive_triggers=true;")
                         : QStringLiteral("PRAGMA recursive_triggers=false;"));
}

bool TDatabaseThread::SetBusyTimeout(int32_t aMilliseconds) const {
    if (!db.IsOpen() || Terminated() || IsFailed())
        return false;
    return sqlite3_busy_timeout(db.Handle(), aMilliseconds) == SQLITE_OK;
}

int32_t TDatabaseThread::QueryPageSize() const {
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("PRAGMA page_size;"), statement) ||
        StepStatement(statement) != SQLITE_ROW)
        return 0;
    return static_cast<int32_t>(statement.ColumnInt64(0));
}

int64_t TDatabaseThread::QueryPageCount() const {
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("PRAGMA page_count;"), statement) ||
        StepStatement(statement) != SQLITE_ROW)
        return 0;
    return statement.ColumnInt64(0);
}

bool TDatabaseThread::RunCheck(const QString& aSQL) const {
    if (Terminated())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(aSQL, statement) || StepStatement(statement) != SQLITE_ROW)
        return false;
    return statement.ColumnText(0).toLower() == QStringLiteral("ok");
}

bool TDatabaseThread::IntegrityCheck(int32_t aMaxErrors) const {
    return RunCheck(QStringLiteral("PRAGMA integrity_check(%1);").arg(aMaxErrors));
}

bool TDatabaseThread::QuickCheck(int32_t aMaxErrors) const {
    return RunCheck(QStringLiteral("PRAGMA quick_check(%1);").arg(aMaxErrors));
}

bool TDatabaseThread::CheckIntegrity(bool aFull, plat::HWND aHandle) {
    bool passed = false;
    {
        const TDBMutexLock lock(*this);
        if (lock.Owned() && !Terminated() && !IsFailed()) {
            SetStatus(DBSTATUS_BUSY);
            passed = aFull ? IntegrityCheck(200) : QuickCheck(200);
            SetStatus(passed ? DBSTATUS_READY : DBSTATUS_FAILED);
        }
        // Posted while the mutex is still held, as the reply belongs to the operation.
        if (aHandle != 0)
            static_cast<void>(plat::PostMessage(aHandle, DBM_CHECK_DONE, passed ? 1 : 0, 0));
    }
    return passed;
}

bool TDatabaseThread::Vacuum(plat::HWND aHandle) {
    bool done = false;
    {
        const TDBMutexLock lock(*this);
        if (lock.Owned() && !Terminated() && !IsFailed()) {
            TSQLiteStatement statement;
            done = PrepareStatement(QStringLiteral("VACUUM;"), statement) &&
                   StepSucceeded(StepStatement(statement));
        }
        if (aHandle != 0)
            static_cast<void>(plat::PostMessage(aHandle, DBM_VACUUM_DONE, done ? 1 : 0, 0));
    }
    return done;
}

void TDatabaseThread::SendDMMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    if (Terminated() || FDownloadManagerObj == nullptr)
        return;
    FDownloadManagerObj->SendDMMessage(aMsg, static_cast<uint32_t>(aWParam), static_cast<int32_t>(aLParam));
}

plat::UINT TDatabaseThread::SharedReplyMessage(plat::UINT aRequest) {
    switch (aRequest) {
    case DBM_FULL_CHECK:
    case DBM_QUICK_CHECK:
        return DBM_CHECK_DONE;
    case DBM_VACUUM:
        return DBM_VACUUM_DONE;
    case DBM_CLEAR_CACHE:
        return DBM_CACHE_CLEARED;
    case DBM_DELETE_ALL_COOKIES:
        return DBM_ALL_COOKIES_DELETED;
    case DBM_DELETE_COOKIE:
        return DBM_COOKIE_DELETED;
    case DBM_SELECT_ALL_COOKIES:
        return DBM_COOKIES_SELECTED;
    default:
        return 0;
    }
}

void TDatabaseThread::ReplyToRequest(const plat::MSG& aRequest, bool aResult) const {
    const plat::UINT reply = SharedReplyMessage(aRequest.message);
    const auto window = static_cast<plat::HWND>(aRequest.wParam);
    if (reply == 0 || window == 0)
        return;
    const plat::LPARAM lParam = aRequest.message == DBM_DELETE_COOKIE ? aRequest.lParam : 0;
    static_cast<void>(plat::PostMessage(window, reply, aResult ? 1 : 0, lParam));
}

void TDatabaseThread::LogStoreError(std::source_location aWhere) noexcept {
    plat::LogSwallowedError(lcStorage(), aWhere);
}

bool TDatabaseThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case DBM_FULL_CHECK:
    case DBM_QUICK_CHECK:
        static_cast<void>(
            CheckIntegrity(aMsg.message == DBM_FULL_CHECK, static_cast<plat::HWND>(aMsg.wParam)));
        return true;
    default:
        return false;
    }
}

void TDatabaseThread::RunMessageLoop(uint32_t aReadinessBit) {
    plat::MSG msg;
    // Creates the queue before the hub learns that the store is ready and starts posting.
    static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));

    bool opened = false;
    try {
        opened = FDownloadManagerObj != nullptr && OpenDatabase(false);
    } catch (...) {
        plat::LogSwallowedError(lcStorage());
        opened = false;
    }
    SetStatus(opened ? DBSTATUS_READY : DBSTATUS_FAILED);
    if (FDownloadManagerObj != nullptr)
        FDownloadManagerObj->NextStatus(aReadinessBit, opened);

    while (opened && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
        try {
            static_cast<void>(HandleRequest(msg));
        } catch (...) {
            plat::LogSwallowedError(lcStorage());
            // A failed request never ends the loop.
        }
    }
    if (!opened)
        return;
    try {
        LoopEnded();
    } catch (...) {
        plat::LogSwallowedError(lcStorage());
    }
}
