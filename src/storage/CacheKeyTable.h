#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of 64-bit keys in one flat array, probed in a line from each key's first slot: a look-up
// reads one cache line or two, where a node-based set reads its bucket array and then a node
// elsewhere in the heap. Keys are only added, never removed. Not locked.
class TCacheKeyTable {
public:
    // A key's first slot is the top bits of the key times Spread, so keys that differ only in their
    // low or their high bits still land apart.
    static constexpr uint64_t Spread = 0x9E3779B97F4A7C15ULL;

    void Insert(uint64_t aKey);
    [[nodiscard]] bool Contains(uint64_t aKey) const;
    [[nodiscard]] size_t Size() const { return FCount + (FHasZero ? 1 : 0); }

private:
    [[nodiscard]] size_t FirstSlot(uint64_t aKey) const {
        return static_cast<size_t>((aKey * Spread) >> FShift);
    }
    // Adds a key known to be absent, other than 0, to a table with room for it.
    void Place(uint64_t aKey);
    void Grow();

    // 0 marks a free slot; the key 0 itself is kept apart in FHasZero. The size is 0 or a power of
    // two, never more than three quarters full.
    std::vector<uint64_t> FSlots;
    // 64 minus the bits of a slot number.
    int FShift = 64;
    size_t FCount = 0;
    bool FHasZero = false;
};
