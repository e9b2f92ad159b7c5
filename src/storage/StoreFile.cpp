#include "storage/StoreFile.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include "platform/base/NamedMutex.h"
#include "platform/base/SwallowedError.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteStatement.h"
#include "storage/StorageLog.h"

namespace {

const QString MemoryPath = QStringLiteral(":memory:");

bool Bind(sqlite3_stmt* aStatement, int aIndex, const TStoreFile::TValue& aValue) {
    if (const auto* number = std::get_if<int64_t>(&aValue))
        return sqlite3_bind_int64(aStatement, aIndex, *number) == SQLITE_OK;
    if (const auto* text = std::get_if<QString>(&aValue))
        return sqlite3_bind_text16(aStatement, aIndex, text->utf16(), static_cast<int>(text->size() * 2),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    const auto& bytes = std::get<QByteArray>(aValue);
    return sqlite3_bind_blob(aStatement, aIndex, bytes.constData(), static_cast<int>(bytes.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

} // namespace

class TStoreFile::TMutexLock {
public:
    explicit TMutexLock(plat::TNamedMutex& aMutex)
        : FMutex(aMutex), FOwned(aMutex.WaitFor(LockWaitMs) == plat::WAIT_OBJECT_0) {}
    ~TMutexLock() {
        if (FOwned)
            FMutex.Release();
    }
    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;
    [[nodiscard]] bool Owned() const { return FOwned; }

private:
    plat::TNamedMutex& FMutex;
    bool FOwned;
};

TStoreFile::TStoreFile(QString aPath, TOpenMode aMode)
    : FPath(std::move(aPath)), FMode(aMode),
      FMutex(std::make_unique<plat::TNamedMutex>(
          FPath == MemoryPath ? QString()
                              : TDatabaseThread::DatabaseMutexName(QFileInfo(FPath).fileName()))) {}

TStoreFile::~TStoreFile() = default;

bool TStoreFile::EnsureOpen() {
    if (FConnection.IsOpen())
        return true;
    if (FPath.isEmpty())
        return false;
    if (FPath != MemoryPath) {
        if (FMode == TOpenMode::ExistingOnly && !QFileInfo::exists(FPath))
            return false;
        if (FMode == TOpenMode::Create && !QDir().mkpath(QFileInfo(FPath).absolutePath()))
            return false;
    }
    if (!FConnection.Open(FPath))
        return false;
    sqlite3_busy_timeout(FConnection.Handle(), static_cast<int>(LockWaitMs));
    return true;
}

bool TStoreFile::RunLocked(const QString& aSQL, std::initializer_list<TValue> aValues, const TRow& aRow) {
    if (!EnsureOpen())
        return false;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare16_v2(FConnection.Handle(), aSQL.utf16(), static_cast<int>(aSQL.size() * 2), &raw,
                             nullptr) != SQLITE_OK)
        return false;
    TSQLiteStatement statement;
    statement.Reset(raw);
    int index = 1;
    for (const TValue& value : aValues) {
        if (!Bind(raw, index++, value))
            return false;
    }
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE)
            return true;
        if (step != SQLITE_ROW)
            return false;
        if (aRow)
            aRow(statement);
    }
}

bool TStoreFile::Run(const QString& aSQL, std::initializer_list<TValue> aValues, const TRow& aRow) {
    const TMutexLock lock(*FMutex);
    return lock.Owned() && RunLocked(aSQL, aValues, aRow);
}

bool TStoreFile::Transaction(const std::function<bool()>& aWork) {
    const TMutexLock lock(*FMutex);
    if (!lock.Owned() || !RunLocked(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION;"), {}, {}))
        return false;
    bool done = false;
    done = aWork();
    if (done && RunLocked(QStringLiteral("COMMIT;"), {}, {}))
        return true;
    // A failed COMMIT leaves the transaction open; it is rolled back so the file stays as it was.
    static_cast<void>(RunLocked(QStringLiteral("ROLLBACK;"), {}, {}));
    return false;
}

bool TStoreFile::HasTable(const QString& aTable) {
    bool found = false;
    return Run(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?;"), {aTable},
               [&](const TSQLiteStatement&) { found = true; }) &&
           found;
}
