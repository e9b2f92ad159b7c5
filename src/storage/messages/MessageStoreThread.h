#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/MessageConfigRecords.h"
#include "storage/DatabaseThread.h"

class TSQLiteStatement;

// What the mail, news and feed stores share beyond the database thread: statements run with bound
// values, the scope every operation runs in (the file's mutex with the store's status), and the
// sixteen label rules kept in the table "artflags".
class TMessageStoreThread : public TDatabaseThread {
public:
    using TDatabaseThread::TDatabaseThread;

protected:
    using TValue = std::variant<std::nullptr_t, int64_t, QString, QByteArray>;
    using TRowReader = std::function<bool(const TSQLiteStatement&)>;

    // Holds the mutex for one operation. A guarded operation is refused while the store is failed
    // and marks the store busy while it works; a failed store stays failed.
    class TGuard {
    public:
        TGuard(TMessageStoreThread& aStore, bool aGuarded, bool aMarkBusy = true)
            : FStore(aStore), FLock(aStore),
              FAllowed(FLock.Owned() && !aStore.Terminated() && !(aGuarded && aStore.IsFailed())),
              FBusy(FAllowed && aGuarded && aMarkBusy && aStore.Status() == DBSTATUS_READY) {
            if (FBusy)
                aStore.SetStatus(DBSTATUS_BUSY);
        }
        ~TGuard() {
            if (FBusy && FStore.Status() == DBSTATUS_BUSY)
                FStore.SetStatus(DBSTATUS_READY);
        }
        TGuard(const TGuard&) = delete;
        TGuard& operator=(const TGuard&) = delete;
        [[nodiscard]] bool Allowed() const { return FAllowed; }

    private:
        TMessageStoreThread& FStore;
        TDBMutexLock FLock;
        bool FAllowed;
        bool FBusy;
    };

    // Runs a statement to its end; false on any failure.
    [[nodiscard]] bool Exec(const QString& aSQL, std::initializer_list<TValue> aValues = {});
    [[nodiscard]] bool Exec(const QString& aSQL, const std::vector<TValue>& aValues);
    // Calls aRow for each row until it answers false; false when the statement failed.
    [[nodiscard]] bool Select(const QString& aSQL, const std::vector<TValue>& aValues,
                              const TRowReader& aRow);
    // Binds aValues from the first "?" on; the values must outlive the step.
    [[nodiscard]] bool BindAll(const TSQLiteStatement& aStatement, const std::vector<TValue>& aValues) const;
    // Runs a statement prepared once for many rows with the values of one row.
    [[nodiscard]] bool StepRows(const TSQLiteStatement& aStatement, const std::vector<TValue>& aValues);
    // The first column of the first row; aDefault when there is none.
    [[nodiscard]] int64_t Scalar(const QString& aSQL, const std::vector<TValue>& aValues, int64_t aDefault);
    // One statement in its own transaction.
    [[nodiscard]] bool ExecInTransaction(const QString& aSQL, const std::vector<TValue>& aValues);
    // Rows the last INSERT, UPDATE or DELETE changed.
    [[nodiscard]] int64_t Changes();
    [[nodiscard]] QByteArray Blob(const TSQLiteStatement& aStatement, int aColumn) const;
    // Gives the connection a page cache that holds a large folder's rows and index: with SQLite's
    // 2 MB each listing of a 100,000-message folder read the file again, page by page, through a
    // system call each. The pages are taken only as they are read.
    [[nodiscard]] bool KeepFolderInCache();
    // Creates the table when missing, telling the hub first.
    [[nodiscard]] bool CreateTable(const QString& aName, const QString& aSQL);

    // The rules of an owner (a mail account; 0 in the news and feed stores). Entries without a row
    // are empty (field 0, image -1).
    [[nodiscard]] bool ReadArtFlags(int64_t aOwnerID, TArticlesFlagsCfgArray& aRules);
    // Replaces the owner's sixteen rows; joins an open transaction, else runs its own, whole or not
    // at all.
    [[nodiscard]] bool WriteArtFlags(int64_t aOwnerID, const TArticlesFlagsCfgArray& aRules);

    // "ORDER BY <column> ASC|DESC" of the first 2-bit field of aOrder, taken from the highest, that
    // asks for 1 (ascending) or 2 (descending); empty when none does. aColumns lists the fields'
    // columns from the highest field down to bits 0-1.
    [[nodiscard]] static QString SortClause(int32_t aOrder, std::initializer_list<const char*> aColumns);
};
