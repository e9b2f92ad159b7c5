#include "storage/CacheKeyTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The number that Spread multiplies back to 1, by Newton's steps (each doubles the correct bits).
constexpr uint64_t SpreadInverse() {
    uint64_t inverse = TCacheKeyTable::Spread;
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - TCacheKeyTable::Spread * inverse;
    return inverse;
}
static_assert(SpreadInverse() * TCacheKeyTable::Spread == 1);

// Keys whose product with Spread is a small number: their first slot is 0 at every table size.
uint64_t AtFirstSlot(uint64_t aIndex) {
    return SpreadInverse() * aIndex;
}
// Keys whose product is near 2^64: their first slot is the last one, so their run wraps to slot 0.
uint64_t AtLastSlot(uint64_t aIndex) {
    return SpreadInverse() * (~uint64_t {0} - aIndex);
}

std::vector<uint64_t> Keys(uint64_t aFrom, uint64_t aTo, const std::function<uint64_t(uint64_t)>& aMake) {
    std::vector<uint64_t> keys;
    for (uint64_t i = aFrom; i < aTo; ++i)
        keys.push_back(aMake(i));
    return keys;
}

uint64_t Plain(uint64_t aIndex) {
    return aIndex;
}
// Keys that differ only in their top 16 bits.
uint64_t HighBits(uint64_t aIndex) {
    return aIndex << 48;
}
// Address hashes look like this: every bit in play.
uint64_t Scattered(uint64_t aIndex) {
    return (aIndex + 1) * 0xD1B54A32D192ED03ULL ^ 0x5851F42D4C957F2DULL;
}

struct TCase {
    const char* Name;
    std::vector<uint64_t> Inserted;
    std::vector<uint64_t> Absent;
    size_t Size;
};

TEST(CacheKeyTable, FindsEveryInsertedKeyAndNoOther) {
    const uint64_t firstSlotZero = AtFirstSlot(0);
    ASSERT_EQ(firstSlotZero, 0u) << "the key 0 is its own case below";
    const TCase cases[] = {
        {.Name = "Empty", .Inserted = {}, .Absent = {0, 1, TCacheKeyTable::Spread}, .Size = 0},
        {.Name = "ZeroIsAKeyLikeAnyOther", .Inserted = {0}, .Absent = {1, ~uint64_t {0}}, .Size = 1},
        // Free slots hold 0: a look-up of 0 must not find one of them.
        {.Name = "ZeroNeverInsertedIsAbsent", .Inserted = Keys(1, 40, Plain), .Absent = {0}, .Size = 39},
        {.Name = "ZeroAmongOthers",
         .Inserted = {7, 0, AtFirstSlot(1), 9},
         .Absent = {8, AtFirstSlot(2)},
         .Size = 4},
        {.Name = "RepeatedKeyCountsOnce", .Inserted = {5, 5, 0, 0, 5}, .Absent = {6}, .Size = 2},
        // Every key has slot 0 first, through three grows.
        {.Name = "OneFirstSlotForAll",
         .Inserted = Keys(1, 100, AtFirstSlot),
         .Absent = Keys(100, 120, AtFirstSlot),
         .Size = 99},
        // Twelve keys fill three quarters of the first 16 slots from the last slot on, so runs wrap,
        // and look-ups of absent keys must still meet a free slot.
        {.Name = "RunWrapsPastTheEnd",
         .Inserted = Keys(0, 12, AtLastSlot),
         .Absent = Keys(12, 40, AtLastSlot),
         .Size = 12},
        {.Name = "WrappedRunMeetsItsOwnStart",
         .Inserted =
             [] {
                 std::vector<uint64_t> keys = Keys(0, 6, AtLastSlot);
                 const std::vector<uint64_t> more = Keys(1, 7, AtFirstSlot);
                 keys.insert(keys.end(), more.begin(), more.end());
                 return keys;
             }(),
         .Absent = {AtLastSlot(6), AtFirstSlot(7)},
         .Size = 12},
        {.Name = "KeysApartOnlyInTheirHighBits",
         .Inserted = Keys(1, 3000, HighBits),
         .Absent = Keys(3000, 3100, HighBits),
         .Size = 2999},
        {.Name = "TenThousandAddressHashes",
         .Inserted = Keys(0, 10000, Scattered),
         .Absent = Keys(10000, 11000, Scattered),
         .Size = 10000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCacheKeyTable table;
        for (const uint64_t key : c.Inserted)
            table.Insert(key);
        EXPECT_EQ(table.Size(), c.Size);
        for (const uint64_t key : c.Inserted)
            EXPECT_TRUE(table.Find(key).has_value()) << key;
        for (const uint64_t key : c.Absent)
            EXPECT_FALSE(table.Find(key).has_value()) << key;
    }
}

// Keys with rows, as the fill gives them: the row of key i is i + 1.
void InsertNumbered(TCacheKeyTable& aTable, const std::vector<uint64_t>& aKeys) {
    for (size_t i = 0; i < aKeys.size(); ++i)
        aTable.Insert(aKeys[i], static_cast<int64_t>(i + 1));
}

std::vector<std::pair<uint64_t, std::optional<int64_t>>> Numbered(const std::vector<uint64_t>& aKeys) {
    std::vector<std::pair<uint64_t, std::optional<int64_t>>> expected;
    for (size_t i = 0; i < aKeys.size(); ++i)
        expected.emplace_back(aKeys[i], static_cast<int64_t>(i + 1));
    return expected;
}

TEST(CacheKeyTable, EachKeyKeepsTheRowLastGivenIt) {
    constexpr int64_t NoRow = TCacheKeyTable::NoRow;
    const std::vector<uint64_t> scattered = Keys(0, 1000, Scattered);
    const std::vector<uint64_t> oneRun = Keys(1, 40, AtFirstSlot);
    struct TRowCase {
        const char* Name;
        std::function<void(TCacheKeyTable&)> Build;
        // Each key with its row; nothing for a key the table must lack.
        std::vector<std::pair<uint64_t, std::optional<int64_t>>> Expected;
        size_t Size;
    };
    const TRowCase cases[] = {
        // Every grow moves the keys to new slots: each row must move with its key.
        {.Name = "RowsFollowTheirKeysThroughEveryGrow",
         .Build = [&](TCacheKeyTable& aTable) { InsertNumbered(aTable, scattered); },
         .Expected = Numbered(scattered),
         .Size = 1000},
        {.Name = "RowsFollowTheirKeysAlongOneRun",
         .Build = [&](TCacheKeyTable& aTable) { InsertNumbered(aTable, oneRun); },
         .Expected = Numbered(oneRun),
         .Size = 39},
        {.Name = "RoomMadeBeforeTheKeys",
         .Build =
             [&](TCacheKeyTable& aTable) {
                 aTable.Reserve(scattered.size());
                 InsertNumbered(aTable, scattered);
             },
         .Expected = Numbered(scattered),
         .Size = 1000},
        // Asking for less room than the table has must keep every key.
        {.Name = "LessRoomAskedAfterTheKeys",
         .Build =
             [&](TCacheKeyTable& aTable) {
                 InsertNumbered(aTable, scattered);
                 aTable.Reserve(1);
                 aTable.Reserve(0);
             },
         .Expected = Numbered(scattered),
         .Size = 1000},
        {.Name = "InsertedAgainTakesTheNewRowOrForgetsIt",
         .Build =
             [](TCacheKeyTable& aTable) {
                 aTable.Insert(5, 50);
                 aTable.Insert(5, 51);
                 aTable.Insert(6, 60);
                 aTable.Insert(6, NoRow);
                 aTable.Insert(0, 70);
                 aTable.Insert(0, NoRow);
             },
         .Expected = {{5, 51}, {6, NoRow}, {0, NoRow}},
         .Size = 3},
        {.Name = "RowSetOnlyForKeysHeld",
         .Build =
             [](TCacheKeyTable& aTable) {
                 aTable.Insert(5);
                 aTable.SetRow(5, 55);
                 aTable.SetRow(7, 77);
                 aTable.SetRow(0, 99);
                 aTable.SetRow(AtFirstSlot(3), 33);
             },
         .Expected = {{5, 55}, {7, std::nullopt}, {0, std::nullopt}, {AtFirstSlot(3), std::nullopt}},
         .Size = 1},
        {.Name = "ZeroKeepsItsRow",
         .Build =
             [](TCacheKeyTable& aTable) {
                 aTable.Insert(0);
                 aTable.SetRow(0, 12);
                 aTable.Insert(AtFirstSlot(1), 13);
             },
         .Expected = {{0, 12}, {AtFirstSlot(1), 13}},
         .Size = 2},
    };
    for (const TRowCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCacheKeyTable table;
        c.Build(table);
        EXPECT_EQ(table.Size(), c.Size);
        for (const auto& [key, row] : c.Expected)
            EXPECT_EQ(table.Find(key), row) << key;
    }
}

} // namespace
