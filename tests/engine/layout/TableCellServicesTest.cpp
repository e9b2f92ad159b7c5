// Which background a table cell shows, and where it stands in its column group.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/layout/TableCellServices.h"

using namespace Qt::StringLiterals;

namespace {

// Tests two questions asked about a table cell: which element supplies its background, and whether
// it touches the edge of a column group. Both depend on grid records that a layout would normally
// attach to the elements. The helpers attach such records by hand after the document is loaded,
// which isolates the lookups from the grid construction. Each record is owned by its element, and
// setting a new one replaces the old.
class TableCellServicesTest : public CascadeFixture {
protected:
    // Gives the element the grid place that the grid construction would record.
    void Cell(const char16_t* aId, int32_t aColIndex, int32_t aColspan = 1) {
        auto info = std::make_unique<TTableCellInfo>();
        info->ColIndex = aColIndex;
        info->colspan = aColspan;
        ById(QString::fromUtf16(aId)).NodeInfo = std::move(info);
    }
    void Group(const char16_t* aId, int32_t aStart, int32_t aSpan) {
        auto info = std::make_unique<TTableColInfo>();
        info->StartColIdx = aStart;
        info->span = aSpan;
        ById(QString::fromUtf16(aId)).NodeInfo = std::move(info);
    }
};

TEST_F(TableCellServicesTest, BackgroundComesFromTheNearestPartWithOne) {
    struct TCase {
        const char* Name;
        const char16_t* Styles; // rules for #td, #tr, #tb, #col, #cg
        const char* Shown;      // id of the element whose background the cell shows, "" none
        bool Result;
    };
    // The expected order is cell, row, row group, column, column group. Result is true only when
    // another element supplies the background, so it is false both for a cell with its own and for
    // a cell with none; the element found tells those two apart.
    const TCase cases[] = {
        {"own background", u"#td{background:red} #tr{background:blue}", "td", false},
        {"row before its group", u"#tr{background:blue} #tb{background:green}", "tr", true},
        {"row group when the row has none", u"#tb{background:green} #col{background:red}", "tb", true},
        {"image counts as background", u"#tb{background-image:url(a.png)}", "tb", true},
        {"transparent is none", u"#tr{background:transparent} #col{background:red}", "col", true},
        {"column", u"#col{background:red} #cg{background:blue}", "col", true},
        {"column group", u"#cg{background:blue}", "cg", true},
        {"none", u"", "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Style(u"<style>"_s + QString::fromUtf16(c.Styles) +
              u"</style><table id=t><colgroup id=cg><col id=col0><col id=col></colgroup>"
              u"<tbody id=tb><tr id=tr><td id=td0>a<td id=td>b</table>"_s);
        // Index 1 must lead to the second entry of TableColumnInfo below, so a lookup that ignored
        // the index would land on col0, which no rule styles.
        Cell(u"td", 1);
        auto table = std::make_unique<TTableInfo>();
        // The column group is not listed here, so its background has to be found by another way
        // than this list.
        table->TableColumnInfo = {&ById(u"col0"_s), &ById(u"col"_s)};
        ById(u"t"_s).NodeInfo = std::move(table);
        const TElement* shown = nullptr;
        EXPECT_EQ(TTableCellServices::GetBackgroundNode(ById(u"td"_s), shown), c.Result);
        if (*c.Shown == 0) {
            EXPECT_EQ(shown, nullptr);
        } else {
            EXPECT_EQ(shown, &ById(QString::fromLatin1(c.Shown)));
        }
    }
}

TEST_F(TableCellServicesTest, ColumnGroupLimits) {
    // Groups of columns 0-2, 3 and 4-5.
    Style(u"<table id=t><colgroup id=g1 span=3></colgroup><colgroup id=g2></colgroup>"
          u"<colgroup id=g3 span=2></colgroup><tr><td id=c>x</table>"_s);
    Group(u"g1", 0, 3);
    Group(u"g2", 3, 1);
    Group(u"g3", 4, 2);
    struct TCase {
        int32_t ColIndex;
        int32_t Colspan;
        int32_t Limit;
    };
    // Column 3 is a group by itself, so a cell of one column both starts and ends it. With colspan
    // 2 the cell covers 3 and 4 and ends inside the next group, which leaves only the start.
    // Column 9 belongs to no group and counts as inside.
    const TCase cases[] = {
        {0, 1, TTableCellServices::GroupStart}, {1, 1, TTableCellServices::Inside},
        {2, 1, TTableCellServices::GroupEnd},   {3, 1, TTableCellServices::OwnGroup},
        {3, 2, TTableCellServices::GroupStart}, {4, 1, TTableCellServices::GroupStart},
        {5, 1, TTableCellServices::GroupEnd},   {9, 1, TTableCellServices::Inside},
    };
    for (const TCase& c : cases) {
        // The trace number joins both inputs: 32 stands for column 3 with colspan 2.
        SCOPED_TRACE(c.ColIndex * 10 + c.Colspan);
        Cell(u"c", c.ColIndex, c.Colspan);
        EXPECT_EQ(TTableCellServices::IsColumnGroupLimit(ById(u"c"_s), ById(u"t"_s)), c.Limit);
    }
}

} // namespace
