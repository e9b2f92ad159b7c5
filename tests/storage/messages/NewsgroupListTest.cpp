/*
 * Checks how a list of newsgroups held in memory is sorted, searched, filtered and copied. Groups
 * builds a list from bare names and Names reads the order back, so an expectation can state a
 * whole list at once. Lookups count on a sort made beforehand, and positions among the visible
 * items follow the filter applied last.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "storage/messages/NewsgroupList.h"

using namespace Qt::StringLiterals;

namespace {

TNewsgroupList Groups(std::initializer_list<const char16_t*> aNames) {
    TNewsgroupList list;
    // Each group gets a high mark one above the previous one and a low mark of 1, so the first
    // holds 10 - 1 + 1 = 10 posts.
    int64_t high = 10;
    for (const char16_t* name : aNames)
        list.AddInfoItem(QString::fromUtf16(name), high++, 1);
    return list;
}

QStringList Names(const TNewsgroupList& aList) {
    QStringList names;
    for (int i = 0; i < aList.Count(); ++i)
        names.append(aList.Item(i).FNewsgroup);
    return names;
}

} // namespace

TEST(NewsgroupList, SortsByCodeUnitsAndFindsByExactName) {
    TNewsgroupList list = Groups({u"comp.lang.c", u"alt.test", u"Comp.Lang", u"de.talk", u"comp.lang.c++"});
    // Unsorted, the binary search can miss a group that is there.
    EXPECT_EQ(list.FindItem(u"alt.test"_s), -1);
    list.SortItems();
    // Comp.Lang comes first because 'C' is code unit 0x43 and 'a' is 0x61; comp.lang.c precedes
    // comp.lang.c++ as its prefix.
    EXPECT_EQ(Names(list), (QStringList {u"Comp.Lang"_s, u"alt.test"_s, u"comp.lang.c"_s, u"comp.lang.c++"_s,
                                         u"de.talk"_s}));
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.FindItem(list.Item(i).FNewsgroup), i);
    // Neither another case nor a mere prefix of a listed name counts as a match.
    EXPECT_EQ(list.FindItem(u"COMP.LANG.C"_s), -1);
    EXPECT_EQ(list.FindItem(u"comp.lang"_s), -1);
    EXPECT_EQ(list.FindItem(u"zz"_s), -1);
    EXPECT_EQ(TNewsgroupList().FindItem(u"a"_s), -1);
}

TEST(NewsgroupList, FilterCountsAndPositions) {
    TNewsgroupList list = Groups({u"alt.a", u"comp.b", u"alt.c", u"comp.d", u"Alt.e"});
    // The filter respects case, so Alt.e stays hidden and the items at 0 and 2 remain visible.
    list.ApplyFilter(u"alt"_s);
    EXPECT_EQ(list.FilteredCount(), 2);
    // GetFilteredIndex turns a visible position into a list index; CountFilteredItems goes the
    // other way.
    EXPECT_EQ(list.GetFilteredIndex(0), 0);
    EXPECT_EQ(list.GetFilteredIndex(1), 2);
    EXPECT_EQ(list.GetFilteredIndex(2), -1);
    EXPECT_EQ(list.GetFilteredIndex(-1), -1);
    EXPECT_EQ(list.CountFilteredItems(0), 0);
    EXPECT_EQ(list.CountFilteredItems(2), 1);
    // Hidden or beyond the list: the last visible position.
    EXPECT_EQ(list.CountFilteredItems(1), 1);
    EXPECT_EQ(list.CountFilteredItems(4), 1);
    EXPECT_EQ(list.CountFilteredItems(99), 1);

    list.ApplyFilter({});
    EXPECT_EQ(list.FilteredCount(), 5);
    list.ApplyFilter(u"nothing"_s);
    EXPECT_EQ(list.FilteredCount(), 0);
    EXPECT_EQ(list.GetFilteredIndex(0), -1);
    // With nothing visible there is no last position to fall back on, hence -1.
    EXPECT_EQ(list.CountFilteredItems(0), -1);
}

TEST(NewsgroupList, NewItemsAndCopies) {
    const TNewsgroupInfo fresh;
    EXPECT_EQ(fresh.Posts(), 2);
    EXPECT_TRUE(fresh.FAllowed);
    EXPECT_TRUE(fresh.FVisible);
    EXPECT_FALSE(fresh.FSubscribed);
    EXPECT_EQ(fresh.FID, -1);

    TNewsgroupList list = Groups({u"b"});
    EXPECT_EQ(list.Item(0).Posts(), 10);
    // The count is taken on 32 bits, as the lists show it.
    TNewsgroupInfo big;
    big.FHigh = 0x100000005LL;
    big.FLow = 1;
    EXPECT_EQ(big.Posts(), 5);

    TNewsgroupInfo stored;
    stored.FNewsgroup = u"a"_s;
    stored.FID = 7;
    stored.FSubscribed = true;
    list.AddInfoItem(stored);
    TNewsgroupList copy = Groups({u"z"});
    copy.CopyItems(list);
    // Copying a list onto itself must add the three items present at the start just once; a loop
    // that ran up to the growing count would not end.
    copy.CopyItems(copy);
    EXPECT_EQ(Names(copy), (QStringList {u"z"_s, u"b"_s, u"a"_s, u"z"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(copy.Item(2), stored);
}
