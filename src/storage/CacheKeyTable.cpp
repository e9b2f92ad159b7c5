#include "storage/CacheKeyTable.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr size_t FirstSize = 16;

} // namespace

size_t TCacheKeyTable::SlotOf(uint64_t aKey) const {
    if (FSlots.empty())
        return Absent;
    const size_t mask = FSlots.size() - 1;
    // A free slot ends the key's run; the table is never full, so one is always met.
    for (size_t slot = FirstSlot(aKey);; slot = (slot + 1) & mask) {
        const uint64_t held = FSlots[slot];
        if (held == aKey)
            return slot;
        if (held == 0)
            return Absent;
    }
}

std::optional<int64_t> TCacheKeyTable::Find(uint64_t aKey) const {
    if (aKey == 0)
        return FHasZero ? std::optional<int64_t>(FZeroRow) : std::nullopt;
    const size_t slot = SlotOf(aKey);
    return slot != Absent ? std::optional<int64_t>(FRows[slot]) : std::nullopt;
}

void TCacheKeyTable::Insert(uint64_t aKey, int64_t aRow) {
    if (aKey == 0) {
        FHasZero = true;
        FZeroRow = aRow;
        return;
    }
    const size_t slot = SlotOf(aKey);
    if (slot != Absent) {
        FRows[slot] = aRow;
        return;
    }
    Reserve(FCount + 1);
    Place(aKey, aRow);
}

void TCacheKeyTable::SetRow(uint64_t aKey, int64_t aRow) {
    if (aKey == 0) {
        if (FHasZero)
            FZeroRow = aRow;
        return;
    }
    const size_t slot = SlotOf(aKey);
    if (slot != Absent)
        FRows[slot] = aRow;
}

void TCacheKeyTable::Place(uint64_t aKey, int64_t aRow) {
    const size_t mask = FSlots.size() - 1;
    size_t slot = FirstSlot(aKey);
    while (FSlots[slot] != 0)
        slot = (slot + 1) & mask;
    FSlots[slot] = aKey;
    FRows[slot] = aRow;
    ++FCount;
}

void TCacheKeyTable::Reserve(size_t aCount) {
    // At most three quarters full: aCount keys need at least four thirds of aCount slots.
    const size_t size = std::bit_ceil(std::max(FirstSize, (aCount * 4 + 2) / 3));
    if (size <= FSlots.size())
        return;
    std::vector<uint64_t> oldSlots(size, 0);
    std::vector<int64_t> oldRows(size, NoRow);
    std::swap(oldSlots, FSlots);
    std::swap(oldRows, FRows);
    FShift = 64 - std::countr_zero(size);
    FCount = 0;
    for (size_t i = 0; i < oldSlots.size(); ++i) {
        if (oldSlots[i] != 0)
            Place(oldSlots[i], oldRows[i]);
    }
}
