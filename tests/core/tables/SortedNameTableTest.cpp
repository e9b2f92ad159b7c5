#include "core/tables/SortedNameTable.h"

#include <array>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

constexpr std::array<TMimeSearchItem, 5> kRows = {{
    {10, u"+plus"},
    {11, u"-dash"},
    {12, u"1digit"},
    {13, u"Upper"},
    {14, u"_under"},
}};

struct TFindCase {
    const char* name;
    QStringView text;
    qsizetype row;
};

// Ordinal UTF-16 order: "+" < "-" < digits < upper case < "_" < lower case.
constexpr TFindCase kFindCases[] = {
    {"FirstRow", u"+plus", 0},
    {"SecondRow", u"-dash", 1},
    {"MiddleRow", u"1digit", 2},
    {"UpperCaseRow", u"Upper", 3},
    {"LastRowFoundByFinalTest", u"_under", 4},
    {"OtherCaseIsNotFound", u"upper", -1},
    {"EmptyNameIsNotFound", u"", -1},
    {"PrefixIsNotFound", u"Upp", -1},
    {"LongerNameIsNotFound", u"Uppers", -1},
    {"BeforeFirstIsNotFound", u"!", -1},
    {"AfterLastIsNotFound", u"zzz", -1},
};

TEST(SortedNameTableTest, FindsRowsInOrdinalOrder) {
    for (const TFindCase& c : kFindCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortedNameTable::FindRow(std::span<const TMimeSearchItem>(kRows), c.text), c.row);
    }
}

TEST(SortedNameTableTest, EmptyAndSingleRowTables) {
    EXPECT_EQ(SortedNameTable::FindRow(std::span<const TMimeSearchItem>(), u"a"), -1);
    const std::span<const TMimeSearchItem> one(kRows.data(), 1);
    EXPECT_EQ(SortedNameTable::FindRow(one, u"+plus"), 0);
    EXPECT_EQ(SortedNameTable::FindRow(one, u"-dash"), -1);
}

TEST(SortedNameTableTest, OrderIndexMapsBackToRowNumbers) {
    // Rows stored out of ordinal order, found through their index.
    constexpr std::array<TMimeSearchItem, 4> rows = {{{0, u"l8"}, {1, u"l16"}, {2, u"l20"}, {3, u"a"}}};
    constexpr std::array<uint16_t, 4> order = {3, 1, 2, 0};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toString().toStdString());
        EXPECT_EQ(SortedNameTable::FindRow(std::span<const TMimeSearchItem>(rows), order, row.name),
                  row.number);
    }
    EXPECT_EQ(SortedNameTable::FindRow(std::span<const TMimeSearchItem>(rows), order, u"l24"), -1);
    // The plain search over the unsorted rows misses them, which is why the index exists.
    EXPECT_EQ(SortedNameTable::FindRow(std::span<const TMimeSearchItem>(rows), u"l8"), -1);
}

TEST(SortedNameTableTest, NameOfSharesTheStaticText) {
    const QString name = SortedNameTable::NameOf(kRows[3].name);
    EXPECT_EQ(name, QStringLiteral("Upper"));
    EXPECT_EQ(name.constData(), kRows[3].name.constData());
}

} // namespace
