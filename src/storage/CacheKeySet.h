#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include <QString>

#include "storage/CacheKeyTable.h"
#include "storage/LogIndexHeader.h"

// The 64-bit address hashes of the rows of a cache table, so that a look-up of an address never
// stored runs no SQL. The set is trusted only while the file's log index shows no commit since it
// was last known complete: a commit it did not follow makes it stale, and every look-up falls back
// to SQL until it is filled anew. A hash is never missing for a stored row (that would lose cached
// data); a hash left behind by a deleted row only costs one SQL look-up.
//
// Each hash also carries the number of a row that had it, so that a look-up may read the row without
// the descent of the address index. The number is a hint, never trusted alone: its row may have been
// replaced, deleted or given to another address since, or belong to another address of the same
// hash, so a read by number checks the row's hash and address.
//
// Safe to use from every thread. The store's own writes run inside transactions that it reports
// here, on the thread that writes.
class TCacheKeySet {
public:
    enum class TAnswer {
        // The table has no row with the hash.
        NotStored,
        // A row may exist: ask the table.
        MayBeStored,
        // As MayBeStored, and the set has just gone stale: it needs filling anew.
        Stale
    };
    struct TFound {
        TAnswer Answer = TAnswer::MayBeStored;
        // A row that had the hash, while the set is current; TCacheKeyTable::NoRow when none is known.
        int64_t Row = TCacheKeyTable::NoRow;
    };
    using TKeys = TCacheKeyTable;

    // Follows the log index of the database at aDBPath (see TLogIndexHeader for when); false, and
    // every answer MayBeStored, for a file without one.
    [[nodiscard]] bool Open(const QString& aDBPath);
    void Close();

    [[nodiscard]] TFound Find(uint64_t aHash);

    // The state of the file a fill starts from: read it before the rows. Nothing when the file
    // cannot be followed.
    [[nodiscard]] std::optional<TLogIndexHeader::TMark> Mark() const;
    // aKeys are every hash of the table as of aMark, each with one of its rows.
    void Fill(TKeys aKeys, const TLogIndexHeader::TMark& aMark);
    // Called before the row of aHash may become visible. The write replaces the hash's row with a
    // new one, under another number: the number known so far is forgotten.
    void Add(uint64_t aHash);
    // aRow had aHash when a look-up read it; kept for a hash the set holds.
    void LearnRow(uint64_t aHash, int64_t aRow);

    // Called while the writing connection holds the file's write lock, once it is taken ...
    void TransactionBegun();
    // ... and once the transaction committed. True when the set no longer knows the file's state (a
    // commit came between the last known state and this transaction) and must be filled anew.
    [[nodiscard]] bool TransactionCommitted();

private:
    [[nodiscard]] bool CurrentLocked() const;

    mutable std::mutex FLock;
    TLogIndexHeader FHeader;
    TKeys FKeys;
    // The state of the file in which FKeys hold every stored hash; nothing while they do not.
    std::optional<TLogIndexHeader::TMark> FKnown;
    // The transaction under way began from the known state.
    bool FCleanStart = false;
};
