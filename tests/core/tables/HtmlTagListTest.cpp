#include "core/tables/HtmlTagList.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

struct TTagCase {
    const char* name;
    QStringView tag;
    int32_t number;
};

constexpr TTagCase kCases[] = {
    {"Universal", u"*", 101}, {"FirstTag", u"a", 1},
    {"Body", u"body", 13},    {"H1", u"h1", 36},
    {"Img", u"img", 47},      {"Table", u"table", 86},
    {"LastTag", u"xmp", 100}, {"UpperCase", u"H1", 102},
    {"Empty", u"", 102},      {"Unlisted", u"section", 102},
};

TEST(HtmlTagListTest, LooksUpTagsByName) {
    const THtmlTagList list;
    for (const TTagCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.GetTagByName(c.tag), c.number);
    }
}

TEST(HtmlTagListTest, EveryRowIsFoundByItsName) {
    const THtmlTagList list;
    ASSERT_EQ(list.ItemList().size(), 101u);
    for (size_t i = 0; i < list.ItemList().size(); ++i) {
        const auto& row = list.ItemList()[i];
        SCOPED_TRACE(row.name.toString().toStdString());
        EXPECT_EQ(row.number, i == 0 ? 101 : int32_t(i));
        EXPECT_EQ(list.GetTagByName(row.name), row.number);
        EXPECT_EQ(list.GetNameByTag(row.number), row.name);
    }
}

struct TNameCase {
    const char* name;
    int32_t number;
    QStringView tag;
};

constexpr TNameCase kNameCases[] = {
    {"Initial", 0, u"initial"},   {"First", 1, u"a"},     {"Last", 100, u"xmp"}, {"Universal", 101, u"*"},
    {"Unknown", 102, u"unknown"}, {"Auto", 103, u"auto"}, {"Beyond", 104, u""},  {"Negative", -1, u""},
};

TEST(HtmlTagListTest, NamesOfNumbers) {
    const THtmlTagList list;
    for (const TNameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.GetNameByTag(c.number), c.tag.toString());
    }
}

} // namespace
