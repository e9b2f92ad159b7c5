#include "core/tables/SchemeList.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

struct TSchemeCase {
    const char* name;
    QStringView scheme;
    int32_t number;
};

// Numbers other modules compare with constants, and the ends of the table.
constexpr TSchemeCase kCases[] = {
    {"FirstRow", u"aaa", 0},      {"Data", u"data", 19},        {"File", u"file", 28},
    {"Ftp", u"ftp", 31},          {"Http", u"http", 39},        {"Https", u"https", 40},
    {"Irc", u"irc", 49},          {"Mailto", u"mailto", 64},    {"News", u"news", 73},
    {"Nntp", u"nntp", 75},        {"Telnet", u"telnet", 107},   {"ViewSource", u"view-source", 116},
    {"Whois", u"whois", 120},     {"LastRow", u"z39.50s", 131}, {"UpperCase", u"HTTP", 132},
    {"WithColon", u"http:", 132}, {"Empty", u"", 132},          {"Unlisted", u"gemini", 132},
};

TEST(SchemeListTest, LooksUpSchemesByName) {
    const TSchemeList list;
    for (const TSchemeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.GetSchemeByName(c.scheme), c.number);
    }
}

TEST(SchemeListTest, EveryRowIsFoundByItsName) {
    const TSchemeList list;
    ASSERT_EQ(list.ItemList().size(), 132u);
    for (size_t i = 0; i < list.ItemList().size(); ++i) {
        const auto& row = list.ItemList()[i];
        SCOPED_TRACE(row.name.toString().toStdString());
        EXPECT_EQ(row.number, int32_t(i));
        EXPECT_EQ(list.GetSchemeByName(row.name), row.number);
        EXPECT_EQ(list.GetNameByScheme(row.number), row.name);
    }
}

TEST(SchemeListTest, NameOfNumberOutsideTheTableIsEmpty) {
    const TSchemeList list;
    EXPECT_EQ(list.GetNameByScheme(64), QStringLiteral("mailto"));
    EXPECT_TRUE(list.GetNameByScheme(-1).isEmpty());
    EXPECT_TRUE(list.GetNameByScheme(TSchemeList::Unknown).isEmpty());
}

} // namespace
