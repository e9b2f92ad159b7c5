/*
 * Exercises a list of raw pointers, from growth and reordering to sorting and freeing. Order tests
 * store letters, so one call to Text turns the list into a string to compare. Ownership tests
 * store heap items whose destructors write ids to a log, which shows what the list freed and when.
 * A table of operations runs through one parameterised test, each row on a fresh fixture.
 */
#include "core/FastList.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Counts its destructions into a shared log, so tests see which items were freed and in what order.
class TTrackedItem {
public:
    TTrackedItem(int aId, std::vector<int>& aLog) : FId(aId), FLog(aLog) {}
    ~TTrackedItem() { FLog.push_back(FId); }
    TTrackedItem(const TTrackedItem&) = delete;
    TTrackedItem& operator=(const TTrackedItem&) = delete;

    [[nodiscard]] int Id() const { return FId; }

private:
    int FId {0};
    // Held by reference, so the log has to outlive the items that write to it.
    std::vector<int>& FLog;
};

// A list of letters stored as pointers into a fixed array, for the order-changing operations.
class LetterList : public ::testing::Test {
protected:
    char Letters[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    TFastList<char> List;

    void Fill(int aCount) {
        for (int i = 0; i < aCount; ++i)
            List.Add(&Letters[i]);
    }

    [[nodiscard]] std::string Text() const {
        std::string text;
        for (int32_t i = 0; i < List.Count(); ++i)
            text += List.Items[i] == nullptr ? '-' : *List.Items[i];
        return text;
    }
};

// The steps are 4 entries up to 12, then 16 up to 76, then a quarter of the old capacity rounded
// down: 76 + 19 = 95, 95 + 23 = 118. The 148th item no longer fits in 147 entries and so forces
// the last step, 147 + 36 = 183.
TEST(FastListGrowth, CapacityStepsFromAnEmptyList) {
    TFastList<void> list;
    int dummy = 0;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 148; ++i) {
        const int32_t before = list.Capacity();
        EXPECT_EQ(list.Add(&dummy), i);
        if (list.Capacity() != before)
            capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t> {4, 8, 12, 28, 44, 60, 76, 95, 118, 147, 183}));
    EXPECT_EQ(list.Count(), 148);
    // Items is sized to the capacity, not the count, so loops over the list have to stop at Count.
    EXPECT_EQ(static_cast<int32_t>(list.Items.size()), list.Capacity());
}

TEST(FastListGrowth, SeventySevenItemsEndAtNinetyFive) {
    TFastList<void> list;
    int dummy = 0;
    for (int i = 0; i < 77; ++i)
        list.Add(&dummy);
    EXPECT_EQ(list.Capacity(), 95);
}

TEST(FastListGrowth, InsertIntoAFullListGrows) {
    TFastList<void> list;
    int values[5] = {};
    for (int i = 0; i < 4; ++i)
        list.Add(&values[i]);
    ASSERT_EQ(list.Capacity(), 4);
    list.Insert(0, &values[4]);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(list.Items[0], &values[4]);
    EXPECT_EQ(list.Items[4], &values[3]);
}

// AddItems sizes from the total instead of stepping like Add. Reaching the capacity is enough to
// grow: 5 + 3 = 8 items in 8 entries already move to 10, while 5 + 2 = 7 items stay at 8.
TEST(FastListGrowth, AddItemsGrowsByAQuarterOfTheNewCount) {
    int values[8] = {};
    struct Case {
        const char* name;
        int have;
        int added;
        int32_t capacity;
    };
    const Case cases[] = {
        {"ReachesCapacity", 5, 3, 10}, // 8 items in 8 entries: 8 + 2
        {"PassesCapacity", 5, 7, 15},  // 12 items: 12 + 3
        {"StaysBelowCapacity", 5, 2, 8},
        {"NothingAdded", 5, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFastList<void> list;
        TFastList<void> other;
        for (int i = 0; i < c.have; ++i)
            list.Add(&values[i]);
        for (int i = 0; i < c.added; ++i)
            other.Add(&values[i]);
        ASSERT_EQ(list.Capacity(), 8);
        list.AddItems(&other);
        EXPECT_EQ(list.Count(), c.have + c.added);
        EXPECT_EQ(list.Capacity(), c.capacity);
        for (int i = 0; i < c.added; ++i)
            EXPECT_EQ(list.Items[c.have + i], &values[i]);
    }
}

TEST(FastListGrowth, AddItemsOfAnAbsentListDoesNothing) {
    TFastList<void> list;
    list.AddItems(nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

// Source and target share one array and one count, and six items do not fit the 4 entries reserved
// so far. The array therefore grows during the call, yet just the original three items may be
// copied.
TEST_F(LetterList, AddItemsOfItselfDoublesTheItems) {
    Fill(3);
    List.AddItems(&List);
    EXPECT_EQ(Text(), "ABCABC");
}

TEST_F(LetterList, InsertDeleteAndRemove) {
    Fill(4);
    List.Insert(2, &Letters[7]);
    EXPECT_EQ(Text(), "ABHCD");
    List.Insert(5, &Letters[6]);
    EXPECT_EQ(Text(), "ABHCDG");
    List.Delete(0);
    EXPECT_EQ(Text(), "BHCDG");
    EXPECT_EQ(List.Remove(&Letters[3]), 3);
    EXPECT_EQ(Text(), "BHCG");
    EXPECT_EQ(List.Remove(&Letters[3]), -1);
    EXPECT_EQ(List.IndexOf(&Letters[6]), 3);
    EXPECT_EQ(List.IndexOf(&Letters[0]), -1);
}

// With three items, index 3 would still be valid for Insert, as an append, but not for Delete,
// hence the different upper bounds tried here.
TEST_F(LetterList, IndexesOutsideTheListAreIgnored) {
    Fill(3);
    List.Insert(4, &Letters[7]);
    List.Insert(-1, &Letters[7]);
    List.Delete(3);
    List.Delete(-1);
    EXPECT_EQ(Text(), "ABC");
}

TEST_F(LetterList, IndexOfFindsTheFirstOfEqualPointers) {
    Fill(2);
    List.Add(&Letters[0]);
    EXPECT_EQ(List.IndexOf(&Letters[0]), 0);
}

struct RangeCase {
    const char* name;
    void (*apply)(TFastList<char>&);
    const char* expected;
};

// The second index of Move counts in the finished order: Move(1, 4) lifts B out, closes the gap
// and sets B down at index 4, giving ACDEB. DeleteRange includes both ends, so 1 to 3 leaves AE
// and 4 to 4 removes just E. A range that is reversed or runs past the end is ignored as a whole,
// not clipped to fit.
const RangeCase RangeCases[] = {
    {"MoveBackward", [](TFastList<char>& l) { l.Move(4, 1); }, "AEBCD"},
    {"MoveForward", [](TFastList<char>& l) { l.Move(1, 4); }, "ACDEB"},
    {"MoveToFirst", [](TFastList<char>& l) { l.Move(2, 0); }, "CABDE"},
    {"MoveSamePlace", [](TFastList<char>& l) { l.Move(2, 2); }, "ABCDE"},
    {"MoveBeyondEnd", [](TFastList<char>& l) { l.Move(1, 5); }, "ABCDE"},
    {"MoveFromNegative", [](TFastList<char>& l) { l.Move(-1, 2); }, "ABCDE"},
    {"MoveUp", [](TFastList<char>& l) { l.MoveUp(3); }, "ABDCE"},
    {"MoveUpFirst", [](TFastList<char>& l) { l.MoveUp(0); }, "ABCDE"},
    {"MoveUpBeyondEnd", [](TFastList<char>& l) { l.MoveUp(5); }, "ABCDE"},
    {"MoveDown", [](TFastList<char>& l) { l.MoveDown(0); }, "BACDE"},
    {"MoveDownLast", [](TFastList<char>& l) { l.MoveDown(4); }, "ABCDE"},
    {"MoveDownNegative", [](TFastList<char>& l) { l.MoveDown(-1); }, "ABCDE"},
    {"DeleteRangeMiddle", [](TFastList<char>& l) { l.DeleteRange(1, 3); }, "AE"},
    {"DeleteRangeAll", [](TFastList<char>& l) { l.DeleteRange(0, 4); }, ""},
    {"DeleteRangeOne", [](TFastList<char>& l) { l.DeleteRange(4, 4); }, "ABCD"},
    {"DeleteRangeReversed", [](TFastList<char>& l) { l.DeleteRange(3, 1); }, "ABCDE"},
    {"DeleteRangePastEnd", [](TFastList<char>& l) { l.DeleteRange(3, 5); }, "ABCDE"},
};

class FastListRange : public LetterList, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FastListRange, ChangesTheOrderAsExpected) {
    Fill(5);
    GetParam().apply(List);
    EXPECT_EQ(Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Operations, FastListRange, ::testing::ValuesIn(RangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LetterList, ClearReleasesTheArrayWithoutTouchingItems) {
    Fill(5);
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.Capacity(), 0);
    EXPECT_TRUE(List.Items.empty());
    List.Add(&Letters[1]);
    EXPECT_EQ(Text(), "B");
}

TEST_F(LetterList, SortOrdersByTheComparison) {
    const char shuffled[] = "HCAGEBFD";
    char storage[8];
    for (int i = 0; i < 8; ++i) {
        storage[i] = shuffled[i];
        List.Add(&storage[i]);
    }
    List.Sort([](const char* a, const char* b) { return *a - *b; });
    EXPECT_EQ(Text(), "ABCDEFGH");
    List.Sort([](const char* a, const char* b) { return *b - *a; });
    EXPECT_EQ(Text(), "HGFEDCBA");
}

// Sorted input and long runs of equal values are classic hard cases for quicksort. Modulo 5 the
// products repeat the values 0 to 4, while modulo the prime 5003 the 5000 inputs all give
// different values.
TEST(FastListSort, LargeListsWithDuplicatesAndPresortedRunsEndSorted) {
    struct Case {
        const char* name;
        int (*value)(int);
    };
    const Case cases[] = {
        {"Ascending", [](int i) { return i; }},
        {"Descending", [](int i) { return 5000 - i; }},
        {"AllEqual", [](int) { return 7; }},
        {"FewDistinct", [](int i) { return (i * 7919) % 5; }},
        {"Scrambled", [](int i) { return (i * 7919) % 5003; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized in full before the loop, because the list keeps addresses of these elements and a
        // reallocation would leave them dangling.
        std::vector<int> values(5000);
        TFastList<int> list;
        for (int i = 0; i < 5000; ++i) {
            values[i] = c.value(i);
            list.Add(&values[i]);
        }
        list.Sort([](const int* a, const int* b) { return *a < *b ? -1 : (*a > *b ? 1 : 0); });
        ASSERT_EQ(list.Count(), 5000);
        for (int32_t i = 1; i < list.Count(); ++i)
            ASSERT_LE(*list.Items[i - 1], *list.Items[i]) << "at " << i;
    }
}

// A comparison that gives the same answer even for an item against itself can drive a partition
// scan past the end of the array. Finding all 50 addresses in a list of 50 entries proves that
// none was lost or duplicated.
TEST(FastListSort, AnInconsistentComparisonStaysInsideTheList) {
    int values[50] = {};
    TFastList<int> list;
    for (int& v : values)
        list.Add(&v);
    list.Sort([](const int*, const int*) { return -1; });
    list.Sort([](const int*, const int*) { return 1; });
    EXPECT_EQ(list.Count(), 50);
    for (int& v : values)
        EXPECT_GE(list.IndexOf(&v), 0);
}

class OwnedItems : public ::testing::Test {
protected:
    std::vector<int> Freed;
    TFastList<TTrackedItem> List;

    void SetUp() override {
        for (int i = 0; i < 5; ++i)
            List.Add(new TTrackedItem(i, Freed));
    }
    // Runs while Freed still exists, since the dying items write to it. After a test that emptied
    // the list itself, nothing is left to free.
    void TearDown() override { List.ClearAndFree(); }
};

TEST_F(OwnedItems, ClearAndFreeFreesFromLastToFirst) {
    List.ClearAndFree();
    EXPECT_EQ(Freed, (std::vector<int> {4, 3, 2, 1, 0}));
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.Capacity(), 0);
}

// FreeRange deletes in ascending order and leaves null entries, so the indexes behind the range
// keep their meaning. ClearAndFree then walks down through 4 and 3, passes both nulls and ends
// with 0.
TEST_F(OwnedItems, ClearAndFreeSkipsEmptiedEntries) {
    List.FreeRange(1, 2);
    EXPECT_EQ(Freed, (std::vector<int> {1, 2}));
    EXPECT_EQ(List.Count(), 5);
    EXPECT_EQ(List.Items[1], nullptr);
    EXPECT_EQ(List.Items[2], nullptr);
    List.ClearAndFree();
    EXPECT_EQ(Freed, (std::vector<int> {1, 2, 4, 3, 0}));
}

TEST_F(OwnedItems, FreeAndDeleteRangeFreesAndCloses) {
    List.FreeAndDeleteRange(1, 3);
    EXPECT_EQ(Freed, (std::vector<int> {1, 2, 3}));
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items[0]->Id(), 0);
    EXPECT_EQ(List.Items[1]->Id(), 4);
}

// Each call breaks one rule: first after last, first below 0, or last equal to the count. Even the
// items that do lie inside such a range must survive.
TEST_F(OwnedItems, InvalidRangesFreeNothing) {
    List.FreeRange(2, 1);
    List.FreeRange(-1, 2);
    List.FreeRange(3, 5);
    List.FreeAndDeleteRange(4, 3);
    List.FreeAndDeleteRange(0, 5);
    EXPECT_TRUE(Freed.empty());
    EXPECT_EQ(List.Count(), 5);
}

// Items handed over with AddOwned, across a growth of the array, stay alive in order until the
// owner frees the list.
TEST_F(OwnedItems, AddOwnedAppendsItemsTheListFreesLater) {
    // The unique_ptr is a temporary that dies with the statement, so an item the list had not
    // taken over would show up in Freed at once. Id 8 is the ninth item and pushes the array past
    // 8 entries.
    for (int id = 5; id < 10; ++id)
        EXPECT_EQ(List.AddOwned(std::make_unique<TTrackedItem>(id, Freed)), id);
    EXPECT_TRUE(Freed.empty());
    ASSERT_EQ(List.Count(), 10);
    EXPECT_GT(List.Capacity(), 8);
    for (int i = 0; i < List.Count(); ++i)
        EXPECT_EQ(List.Items[i]->Id(), i);
    List.ClearAndFree();
    EXPECT_EQ(Freed, (std::vector<int> {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(OwnedItems, DeleteAndClearLeaveTheItemsAlive) {
    TTrackedItem* second = List.Items[1];
    List.Delete(1);
    EXPECT_TRUE(Freed.empty());
    // Delete dropped the list's pointer without freeing, so the test has to release this item
    // itself; TearDown frees the other four.
    delete second;
    EXPECT_EQ(Freed, (std::vector<int> {1}));
}

} // namespace
