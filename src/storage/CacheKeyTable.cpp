#include "storage/CacheKeyTable.h"

#include <utility>

namespace {

constexpr size_t FirstSize = 16;

} // namespace

bool TCacheKeyTable::Contains(uint64_t aKey) const {
    if (aKey == 0)
        return FHasZero;
    if (FSlots.empty())
        return false;
    const size_t mask = FSlots.size() - 1;
    // A free slot ends the key's run; the table is never full, so one is always met.
    for (size_t slot = FirstSlot(aKey);; slot = (slot + 1) & mask) {
        const uint64_t held = FSlots[slot];
        if (held == aKey)
            return true;
        if (held == 0)
            return false;
    }
}

void TCacheKeyTable::Insert(uint64_t aKey) {
    if (aKey == 0) {
        FHasZero = true;
        return;
    }
    if (Contains(aKey))
        return;
    if ((FCount + 1) * 4 > FSlots.size() * 3)
        Grow();
    Place(aKey);
}

void TCacheKeyTable::Place(uint64_t aKey) {
    const size_t mask = FSlots.size() - 1;
    size_t slot = FirstSlot(aKey);
    while (FSlots[slot] != 0)
        slot = (slot + 1) & mask;
    FSlots[slot] = aKey;
    ++FCount;
}

void TCacheKeyTable::Grow() {
    std::vector<uint64_t> old(FSlots.empty() ? FirstSize : FSlots.size() * 2, 0);
    std::swap(old, FSlots);
    int bits = 0;
    while ((size_t {1} << bits) < FSlots.size())
        ++bits;
    FShift = 64 - bits;
    FCount = 0;
    for (const uint64_t key : old) {
        if (key != 0)
            Place(key);
    }
}
