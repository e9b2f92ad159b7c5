/*
 * Exercises a list of strings: growth, deletion, splitting a text into items, sorting and
 * searching. Most tests load the list with Fill, apply one operation and compare the whole content
 * through Texts. Sort also sets a flag that later changes leave in place, so lookups are tried
 * both before and after sorting. The expected orders hold for the locale that SetUp installs.
 */
#include "core/FastStringList.h"

#include <string>

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Comparisons follow the default locale: fix it so that results do not depend on the machine.
class FastStringList : public ::testing::Test {
protected:
    // Constructed before SetUp runs, so it captures the default locale that TearDown puts back.
    QLocale Saved;
    TFastStringList List;

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(Saved); }

    void Fill(const QStringList& aTexts) {
        for (const QString& text : aTexts)
            List.Add(text);
    }

    [[nodiscard]] QStringList Texts() const {
        QStringList texts;
        for (int32_t i = 0; i < List.Count(); ++i)
            texts << List.Items[i];
        return texts;
    }
};

TEST_F(FastStringList, AddGrowsInTheSameStepsAsTheListOfPointers) {
    QList<int32_t> capacities;
    for (int i = 0; i < 77; ++i) {
        const int32_t before = List.Capacity();
        EXPECT_EQ(List.Add(QString::number(i)), i);
        if (List.Capacity() != before)
            capacities << List.Capacity();
    }
    EXPECT_EQ(capacities, (QList<int32_t> {4, 8, 12, 28, 44, 60, 76, 95}));
    EXPECT_EQ(List.Items[76], u"76"_s);
}

TEST_F(FastStringList, CapacityOnlyGrows) {
    List.SetCapacity(10);
    EXPECT_EQ(List.Capacity(), 10);
    // A request below the current capacity is ignored, not treated as a wish to shrink.
    List.SetCapacity(3);
    EXPECT_EQ(List.Capacity(), 10);
    EXPECT_EQ(List.Count(), 0);
    // Clear of an empty list keeps the array it was given.
    List.Clear();
    EXPECT_EQ(List.Capacity(), 10);
    List.Add(u"a"_s);
    List.Clear();
    EXPECT_EQ(List.Capacity(), 0);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(FastStringList, DeleteClosesTheGapAndIgnoresBadIndexes) {
    Fill({u"a"_s, u"b"_s, u"c"_s});
    List.Delete(1);
    // Two items remain after the first Delete, so index 2 is now one past the end.
    List.Delete(2);
    List.Delete(-1);
    EXPECT_EQ(Texts(), (QStringList {u"a"_s, u"c"_s}));
}

// The index names the last item to keep: 2 leaves A, B and C. It follows that -1 empties the list,
// while an index past the end removes nothing.
TEST_F(FastStringList, DeleteItemsFromIndexKeepsTheItemAtTheIndex) {
    struct Case {
        const char* name;
        int32_t index;
        QStringList expected;
    };
    const Case cases[] = {
        {"FromFirst", 0, {u"A"_s}},
        {"FromMiddle", 2, {u"A"_s, u"B"_s, u"C"_s}},
        {"FromLast", 4, {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}},
        {"BeyondEnd", 9, {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}},
        {"BeforeFirst", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List.Clear();
        Fill({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s});
        List.DeleteItemsFromIndex(c.index);
        EXPECT_EQ(Texts(), c.expected);
    }
}

struct SetTextCase {
    const char* name;
    QString source;
    QStringList items;
};

// A carriage return splits the text unless it is the very last character, in which case it stays
// in the item. So "one\r" remains one item, and in "one\r\r" the first return splits while the
// second becomes an item of its own. In "one\r\n" the return is not last, so it splits and leaves
// the line feed as the second item.
const SetTextCase SetTextCases[] = {
    {"Empty", u""_s, {u""_s}},
    {"NoCarriageReturn", u"one line"_s, {u"one line"_s}},
    {"TwoWords", u"one\rtwo"_s, {u"one"_s, u"two"_s}},
    {"LineFeedStaysInTheSecondItem", u"one\r\ntwo"_s, {u"one"_s, u"\ntwo"_s}},
    {"LineFeedAloneIsNoSeparator", u"one\ntwo"_s, {u"one\ntwo"_s}},
    {"TrailingCarriageReturnIsKept", u"one\r"_s, {u"one\r"_s}},
    {"TrailingLineEnd", u"one\r\n"_s, {u"one"_s, u"\n"_s}},
    {"OnlyCarriageReturn", u"\r"_s, {u"\r"_s}},
    {"LeadingCarriageReturn", u"\rone"_s, {u""_s, u"one"_s}},
    {"EmptyLineBetween", u"one\r\rtwo"_s, {u"one"_s, u""_s, u"two"_s}},
    {"TwoClosingCarriageReturns", u"one\r\r"_s, {u"one"_s, u"\r"_s}},
};

class FastStringListSetText : public FastStringList, public ::testing::WithParamInterface<SetTextCase> {};

TEST_P(FastStringListSetText, SplitsAtCarriageReturnsOnly) {
    Fill({u"old"_s, u"content"_s});
    List.SetText(GetParam().source);
    EXPECT_EQ(Texts(), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Texts, FastStringListSetText, ::testing::ValuesIn(SetTextCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FastStringList, AddStringsAppendsInOrder) {
    Fill({u"a"_s});
    List.AddStrings(QStringList {u"b"_s, u"c"_s});
    TFastStringList other;
    other.Add(u"d"_s);
    List.AddStrings(other);
    EXPECT_EQ(Texts(), (QStringList {u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    // The list is its own source here: the four items present at the start are appended once, and
    // the copies must not be copied again.
    List.AddStrings(List);
    EXPECT_EQ(List.Count(), 8);
    EXPECT_EQ(List.Items[7], u"d"_s);
}

TEST_F(FastStringList, SortIgnoresCaseAndFollowsTheLocale) {
    Fill({u"Zebra"_s, u"cherry"_s, u"\u00e4pfel"_s, u"Birne"_s, u"apfel"_s, u"Cherry0"_s, u"BIRNEN"_s});
    EXPECT_FALSE(List.Sorted());
    List.Sort();
    EXPECT_TRUE(List.Sorted());
    // Code-unit order would put the capitals first and the umlaut last.
    EXPECT_EQ(Texts(), (QStringList {u"apfel"_s, u"\u00e4pfel"_s, u"Birne"_s, u"BIRNEN"_s, u"cherry"_s,
                                     u"Cherry0"_s, u"Zebra"_s}));
}

TEST_F(FastStringList, IndexOfIgnoresCaseInSortedAndUnsortedLists) {
    Fill({u"Gamma"_s, u"alpha"_s, u"Delta"_s, u"beta"_s});
    struct Case {
        const char* name;
        QString text;
        bool found;
    };
    const Case cases[] = {
        {"SameCase", u"Delta"_s, true}, {"Upper", u"ALPHA"_s, true},     {"Lower", u"gamma"_s, true},
        {"Mixed", u"bEtA"_s, true},     {"Absent", u"epsilon"_s, false}, {"Prefix", u"Delt"_s, false},
        {"Empty", u""_s, false},
    };
    // The unsorted pass has to come first, because the same list is used for both and the flag set
    // by Sort remains.
    for (const bool sorted : {false, true}) {
        if (sorted)
            List.Sort();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sorted ? " sorted" : " unsorted"));
            const int32_t index = List.IndexOf(c.text);
            if (!c.found) {
                EXPECT_EQ(index, -1);
                continue;
            }
            ASSERT_GE(index, 0);
            EXPECT_EQ(List.Items[index].toLower(), c.text.toLower());
        }
    }
}

// Since 7 and 300 share no factor, i * 7 % 300 yields each number from 0 to 299 once; i = 43, for
// example, gives "Item1". No two texts are equal when case is ignored, so the search has to return
// exactly i and not merely some match.
TEST_F(FastStringList, BinarySearchFindsEveryItemOfALargeSortedList) {
    for (int i = 0; i < 300; ++i)
        List.Add((i % 2 ? u"Item"_s : u"item"_s) + QString::number(i * 7 % 300));
    List.Sort();
    for (int32_t i = 0; i < List.Count(); ++i) {
        const QString upper = List.Items[i].toUpper();
        const int32_t index = List.IndexOf(upper);
        ASSERT_EQ(index, i) << qPrintable(upper);
    }
    EXPECT_EQ(List.IndexOf(u"item300"_s), -1);
    // These two probes sort before the first and after the last item, where a search runs out at
    // either end.
    EXPECT_EQ(List.IndexOf(u"a"_s), -1);
    EXPECT_EQ(List.IndexOf(u"zzz"_s), -1);
}

TEST_F(FastStringList, SearchesOfAnEmptyListFindNothing) {
    EXPECT_EQ(List.IndexOf(u"a"_s), -1);
    List.Sort();
    EXPECT_EQ(List.IndexOf(u"a"_s), -1);
}

// Neither Add nor SetText resets the flag. Both contents happen to be in ascending order here,
// first a, b, c and then x, y.
TEST_F(FastStringList, SortedStaysSetAfterLaterChanges) {
    Fill({u"b"_s, u"a"_s});
    List.Sort();
    List.Add(u"c"_s);
    List.SetText(u"x\ry"_s);
    EXPECT_TRUE(List.Sorted());
}

} // namespace
