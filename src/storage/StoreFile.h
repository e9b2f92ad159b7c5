#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <variant>

#include <QByteArray>
#include <QString>

#include "storage/SQLiteConnection.h"

class TSQLiteStatement;
namespace plat {
class TNamedMutex;
}

// One store's database file as a reader outside the store's own thread uses it: every call takes
// the file's named mutex (the one the store itself takes), opens the file when it is not open yet
// and binds every value, so no text from a file or the network ever becomes part of a statement.
// Any thread; the named mutex serialises them.
class TStoreFile {
public:
    enum class TOpenMode {
        // A missing file stays missing: every call fails until a store made it.
        ExistingOnly,
        // A missing file (and its folder) is made.
        Create,
    };
    using TValue = std::variant<int64_t, QString, QByteArray>;
    using TRow = std::function<void(const TSQLiteStatement& aRow)>;

    // How long a call waits for the file's mutex and for SQLite's own lock.
    static constexpr uint32_t LockWaitMs = 5000;

    // aPath is the file (":memory:" for a database in memory); the mutex is named after its file
    // name as every store names it.
    TStoreFile(QString aPath, TOpenMode aMode);
    ~TStoreFile();
    TStoreFile(const TStoreFile&) = delete;
    TStoreFile& operator=(const TStoreFile&) = delete;

    // Runs aSQL with aValues bound to its parameters in order and hands every row to aRow (which may
    // be empty). False when the file could not be opened, the statement failed or the mutex could
    // not be taken.
    [[nodiscard]] bool Run(const QString& aSQL, std::initializer_list<TValue> aValues, const TRow& aRow = {});
    // Runs aWork in one exclusive transaction under the mutex: committed when aWork answers true,
    // rolled back (the file as it was) otherwise. aWork may call Run.
    [[nodiscard]] bool Transaction(const std::function<bool()>& aWork);
    // Whether a table of that name exists.
    [[nodiscard]] bool HasTable(const QString& aTable);

private:
    class TMutexLock;

    [[nodiscard]] bool EnsureOpen();
    [[nodiscard]] bool RunLocked(const QString& aSQL, std::initializer_list<TValue> aValues,
                                 const TRow& aRow);

    QString FPath;
    TOpenMode FMode;
    std::unique_ptr<plat::TNamedMutex> FMutex;
    TSQLiteConnection FConnection;
};
