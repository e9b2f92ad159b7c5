/*
 * Keeps the list of hashes in an indexed table, which Replace creates on demand, swaps whole in
 * one transaction and guards with a lock that look-ups share.
 */
#include "storage/PhishingListStore.h"

#include <mutex>

#include "storage/SQLiteStatement.h"

using namespace Qt::StringLiterals;

TPhishingListStore::TPhishingListStore(const QString& aPath) : FFile(aPath, TStoreFile::TOpenMode::Create) {}

bool TPhishingListStore::EnsureTable() {
    return FFile.Run(u"CREATE TABLE IF NOT EXISTS entries (id INTEGER PRIMARY KEY,ent_hash TEXT);"_s, {}) &&
           FFile.Run(u"CREATE INDEX IF NOT EXISTS entries_idx ON entries (ent_hash);"_s, {});
}

bool TPhishingListStore::Replace(const QStringList& aHashes) {
    // An empty list is refused before anything is deleted, so a download that brought nothing
    // cannot wipe the stored list.
    if (aHashes.isEmpty() || !EnsureTable())
        return false;
    const std::unique_lock replacing(FReplacing);
    // Returning false from the block reports a failed statement to the transaction, which then
    // must not commit the deletion.
    return FFile.Transaction([&] {
        if (!FFile.Run(u"DELETE FROM entries;"_s, {}))
            return false;
        for (const QString& hash : aHashes) {
            if (!hash.isEmpty() && !FFile.Run(u"INSERT INTO entries (ent_hash) VALUES (?);"_s, {hash}))
                return false;
        }
        return true;
    });
}

bool TPhishingListStore::Holds(const QString& aHash) {
    if (aHash.isEmpty())
        return false;
    const std::shared_lock replacing(FReplacing);
    bool found = false;
    // SQLite numbers the rows from 1 here, so a found row has an id above 0.
    return FFile.Run(u"SELECT id FROM entries WHERE ent_hash=? LIMIT 1;"_s, {aHash},
                     [&](const TSQLiteStatement& aRow) { found = aRow.ColumnInt64(0) > 0; }) &&
           found;
}

int64_t TPhishingListStore::Count() {
    int64_t count = 0;
    static_cast<void>(FFile.Run(u"SELECT COUNT(*) FROM entries;"_s, {},
                                [&](const TSQLiteStatement& aRow) { count = aRow.ColumnInt64(0); }));
    // Still 0 when the query fails, as it does before the table exists.
    return count;
}
