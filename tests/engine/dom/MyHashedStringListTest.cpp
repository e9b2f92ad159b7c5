/*
 * Checks a string list that is filled from text separated by carriage returns and kept in order of
 * 64-bit hash. The tests cover the splitting, the ordering after one and two fills, the superset
 * test and the search by hash. ListOf builds lists from plain names and Values reads them back in
 * stored order. Expectations avoid depending on the actual hash values, so they compare contents
 * sorted or check only that hashes ascend.
 */
#include "engine/dom/MyHashedStringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QStringList>

#include "core/text/StringHash.h"
#include "support/Printers.h"

namespace {

const QChar CR(0x000D);

// Gives a list with exactly the names passed in. No names must mean no AddStrings call, because
// adding an empty text stores one empty string, and the list would then have a count of 1 instead
// of 0.
std::unique_ptr<TMyHashedStringList> ListOf(const std::vector<const char*>& aNames) {
    auto list = std::make_unique<TMyHashedStringList>();
    QStringList names;
    for (const char* name : aNames)
        names << QString::fromLatin1(name);
    if (!names.isEmpty())
        list->AddStrings(names.join(CR));
    return list;
}

QStringList Values(const TMyHashedStringList& aList) {
    QStringList values;
    for (int32_t i = 0; i < aList.Count(); ++i)
        values << aList.Items[i]->StringValue();
    return values;
}

// A text with n carriage returns yields n + 1 pieces, empty ones included: "a", return, return,
// "b" gives "a", "" and "b". A line feed is ordinary text, and equal pieces are stored twice.
TEST(MyHashedStringListTest, SplitsAtCarriageReturnsAndSortsByHash) {
    const struct {
        const char* Name;
        QString Text;
        std::vector<const char*> Pieces; // in any order
    } cases[] = {
        {"TwoNames", QStringLiteral("alpha") + CR + QStringLiteral("beta"), {"alpha", "beta"}},
        {"EmptyText", QString(), {""}},
        {"TrailingReturn", QStringLiteral("a") + CR, {"a", ""}},
        {"TwoReturns", QStringLiteral("a") + CR + CR + QStringLiteral("b"), {"a", "", "b"}},
        {"LineFeedIsNoSeparator", QStringLiteral("a\nb"), {"a\nb"}},
        {"DuplicatesStay", QStringLiteral("x") + CR + QStringLiteral("x"), {"x", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMyHashedStringList list;
        list.AddStrings(c.Text);
        QStringList values = Values(list);
        QStringList expected;
        for (const char* piece : c.Pieces)
            expected << QString::fromLatin1(piece);
        // The stored order follows the hashes, not the alphabet, so both sides are sorted before
        // they are compared.
        values.sort();
        expected.sort();
        EXPECT_EQ(values, expected);
        for (int32_t i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Items[i]->Hash(), StringHash64(list.Items[i]->StringValue()));
            if (i > 0) {
                // Less-or-equal is needed because duplicates carry the same hash.
                EXPECT_LE(list.Items[i - 1]->Hash(), list.Items[i]->Hash());
            }
        }
    }
}

// A list sorted per fill, with the second batch merely appended, would fail here: the ascending
// order has to hold across the old and new items.
TEST(MyHashedStringListTest, SecondFillSortsOldAndNewItemsTogether) {
    TMyHashedStringList list;
    list.AddStrings(QStringLiteral("zeta") + CR + QStringLiteral("eta"));
    list.AddStrings(QStringLiteral("theta") + CR + QStringLiteral("iota"));
    ASSERT_EQ(list.Count(), 4);
    for (int32_t i = 1; i < list.Count(); ++i)
        EXPECT_LE(list.Items[i - 1]->Hash(), list.Items[i]->Hash());
}

// The element must hold each selector name, in whatever order they come. An empty selector matches
// a non-empty element, yet an empty element matches nothing, not even the empty selector.
TEST(MyHashedStringListTest, SupersetTestMatchesClassSelectors) {
    const struct {
        const char* Name;
        std::vector<const char*> Element;
        std::vector<const char*> Selector;
        bool Expected;
    } cases[] = {
        {"HoldsTwoOfThree", {"a", "b", "c"}, {"c", "a"}, true},
        {"HoldsOne", {"a", "b", "c"}, {"b"}, true},
        {"HoldsTheEmptySelector", {"a", "b", "c"}, {}, true},
        {"MissesOne", {"a", "b", "c"}, {"a", "d"}, false},
        {"EmptyElementHoldsNothing", {}, {"a"}, false},
        {"EmptyElementNotEvenEmpty", {}, {}, false},
        {"SingleEqual", {"a"}, {"a"}, true},
        {"SingleDifferent", {"a"}, {"b"}, false},
        {"DuplicateInElement", {"x", "x"}, {"x"}, true},
        {"SelectorLongerThanElement", {"a"}, {"a", "b"}, false},
        {"AllOfMany", {"a", "b", "c", "d", "e"}, {"e", "d", "c", "b", "a"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ListOf(c.Element)->IsSuperSetOf(*ListOf(c.Selector)), c.Expected);
    }
}

// A hit returns the item's index and a miss returns -1, also on an empty list. The seven names are
// distinct, so each hash can be expected back at its own index, the first and last positions
// included.
TEST(MyHashedStringListTest, SearchHashFindsEveryItem) {
    EXPECT_EQ(TMyHashedStringList().SearchHash(StringHash64(u"a")), -1);
    const auto list = ListOf({"one", "two", "three", "four", "five", "six", "seven"});
    for (int32_t i = 0; i < list->Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->SearchHash(list->Items[i]->Hash()), i);
    }
    EXPECT_EQ(list->SearchHash(StringHash64(u"eight")), -1);
}

} // namespace
