#include "storage/CacheKeySet.h"

#include <utility>

bool TCacheKeySet::Open(const QString& aDBPath) {
    const std::lock_guard lock(FLock);
    FKnown.reset();
    FKeys = TKeys();
    return FHeader.Open(aDBPath);
}

void TCacheKeySet::Close() {
    const std::lock_guard lock(FLock);
    FKnown.reset();
    FKeys = TKeys();
    FHeader.Close();
}

bool TCacheKeySet::CurrentLocked() const {
    return FKnown && FHeader.Still(*FKnown);
}

TCacheKeySet::TFound TCacheKeySet::Find(uint64_t aHash) {
    const std::lock_guard lock(FLock);
    if (!FKnown)
        return {};
    if (!FHeader.Still(*FKnown)) {
        // The store's own commit, which it follows once COMMIT returns: no cause to read every hash.
        if (FCleanStart)
            return {};
        // Someone else committed, or a write of the store went by unreported.
        FKnown.reset();
        return {.Answer = TAnswer::Stale};
    }
    const std::optional<int64_t> row = FKeys.Find(aHash);
    if (!row)
        return {.Answer = TAnswer::NotStored};
    return {.Answer = TAnswer::MayBeStored, .Row = *row};
}

std::optional<TLogIndexHeader::TMark> TCacheKeySet::Mark() const {
    const std::lock_guard lock(FLock);
    return FHeader.Read();
}

void TCacheKeySet::Fill(TKeys aKeys, const TLogIndexHeader::TMark& aMark) {
    const std::lock_guard lock(FLock);
    FKeys = std::move(aKeys);
    FKnown = aMark;
}

void TCacheKeySet::Add(uint64_t aHash) {
    const std::lock_guard lock(FLock);
    FKeys.Insert(aHash, TKeys::NoRow);
}

void TCacheKeySet::LearnRow(uint64_t aHash, int64_t aRow) {
    const std::lock_guard lock(FLock);
    FKeys.SetRow(aHash, aRow);
}

void TCacheKeySet::TransactionBegun() {
    const std::lock_guard lock(FLock);
    FCleanStart = CurrentLocked();
}

bool TCacheKeySet::TransactionCommitted() {
    const std::lock_guard lock(FLock);
    // The write lock kept every other connection's commit out of the transaction, and the file
    // mutex, which every writer of this program holds, keeps them out until this read: the change
    // since the known state is this transaction's alone, and its rows were added before it.
    FKnown = FCleanStart ? FHeader.Read() : std::nullopt;
    FCleanStart = false;
    return FHeader.IsOpen() && !FKnown;
}
