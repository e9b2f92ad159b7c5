#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A set of 64-bit keys in one flat array, probed in a line from each key's first slot: a look-up
// reads one cache line or two, where a node-based set reads its bucket array and then a node
// elsewhere in the heap. Each key carries the row number last known for it, kept in an array of
// its own so that a key that is absent never reads it. Keys are only added, never removed. Not
// locked.
class TCacheKeyTable {
public:
    // A key's first slot is the top bits of the key times Spread, so keys that differ only in their
    // low or their high bits still land apart.
    static constexpr uint64_t Spread = 0x9E3779B97F4A7C15ULL;
    // The row of a key whose row is not known. SQLite numbers the rows it makes from 1.
    static constexpr int64_t NoRow = 0;

    // Adds aKey with aRow as its row; a key held already takes aRow in place of the one it had.
    void Insert(uint64_t aKey, int64_t aRow = NoRow);
    // Gives aKey the row aRow when the table holds it; adds nothing.
    void SetRow(uint64_t aKey, int64_t aRow);
    // Nothing when the table lacks aKey; its row otherwise, NoRow when not known.
    [[nodiscard]] std::optional<int64_t> Find(uint64_t aKey) const;
    // Makes room for aCount keys in all, so that adding them moves no key.
    void Reserve(size_t aCount);
    [[nodiscard]] size_t Size() const { return FCount + (FHasZero ? 1 : 0); }

private:
    static constexpr size_t Absent = SIZE_MAX;

    [[nodiscard]] size_t FirstSlot(uint64_t aKey) const {
        return static_cast<size_t>((aKey * Spread) >> FShift);
    }
    // The slot holding aKey, other than 0; Absent when there is none.
    [[nodiscard]] size_t SlotOf(uint64_t aKey) const;
    // Adds a key known to be absent, other than 0, to a table with room for it.
    void Place(uint64_t aKey, int64_t aRow);

    // 0 marks a free slot; the key 0 itself is kept apart in FHasZero. The size is 0 or a power of
    // two, never more than three quarters full.
    std::vector<uint64_t> FSlots;
    // The row of the key in the same slot of FSlots.
    std::vector<int64_t> FRows;
    // 64 minus the bits of a slot number.
    int FShift = 64;
    size_t FCount = 0;
    bool FHasZero = false;
    int64_t FZeroRow = NoRow;
};
