// The grid a table makes of its rows and cells: placement, spans, removed columns, column
// elements.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/TableRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Checks how a table's rows, cells and column elements become a grid, by reading the records that
// rule selection leaves on the elements. Build loads a page and runs only SelectRules, so no boxes
// are laid out. The records belong to the elements and stay readable after the local pipeline is
// gone, until the next Build. Most tests then compare positions and spans, either as one line of
// text from Grid or field by field.
class TableGridTest : public CascadeFixture {
protected:
    void Build(const QString& aBody) {
        Load(u"<!DOCTYPE html><html><body>"_s + aBody);
        TLayoutPipeline pipeline(*Document, *DocStyle);
        pipeline.SelectRules();
    }
    const TTableInfo& Table(const QString& aId = u"t"_s) const {
        const TElement& table = ById(aId);
        EXPECT_TRUE(table.NodeInfo && table.NodeInfo->IsTableInfo());
        return static_cast<const TTableInfo&>(*table.NodeInfo);
    }
    // "rows x cols" of the table, then each listed cell as "id=row,col,rowspan,colspan".
    QString Grid(const QStringList& aCells) const {
        const TTableInfo& t = Table();
        QStringList parts {QString::number(t.RowCount) + u'x' + QString::number(t.ColCount)};
        for (const QString& id : aCells) {
            const TElement& cell = ById(id);
            // The kind of record is checked first because static_cast does not verify it. A cell
            // without a record shows as "=?" in the text, so the comparison fails with a readable
            // message.
            if (!cell.NodeInfo || !cell.NodeInfo->IsTableCellInfo()) {
                parts << id + u"=?"_s;
                continue;
            }
            const auto& c = static_cast<const TTableCellInfo&>(*cell.NodeInfo);
            parts
                << u"%1=%2,%3,%4,%5"_s.arg(id).arg(c.RowIndex).arg(c.ColIndex).arg(c.rowspan).arg(c.colspan);
        }
        return parts.join(u' ');
    }
};

TEST_F(TableGridTest, CellsTakeTheirSlots) {
    struct TCase {
        const char* Name;
        const char16_t* Table; // inside <table id=t>
        const char16_t* Cells; // ids, space-separated
        const char16_t* Grid;
    };
    // In the removal case cells start in columns 0 and 3 of the first row and in 0 and 2 of the
    // second. No cell starts in column 1, so it goes: a shrinks from 3 columns to 2, c from 2 to
    // 1, b moves from 3 to 2 and d from 2 to 1. The same rule reduces the huge colspan to a single
    // column. In the case that stops before a used column, x holds column 2 in both rows, so z
    // gets just 0 and 1.
    const TCase cases[] = {
        {"a later cell moves past a row span", u"<tr><td id=a rowspan=2>a<td id=b>b<tr><td id=c>c", u"a b c",
         u"2x2 a=0,0,2,1 b=0,1,1,1 c=1,1,1,1"},
        {"a column in which no cell starts is removed",
         u"<tr><td id=a colspan=3>a<td id=b>b<tr><td id=c colspan=2>c<td id=d>d", u"a b c d",
         u"2x3 a=0,0,1,2 b=0,2,1,1 c=1,0,1,1 d=1,1,1,1"},
        {"a row span is cut at the end of its group",
         u"<tbody><tr><td id=a rowspan=5>a<tr><td id=b>b</tbody><tbody><tr><td id=c>c", u"a b c",
         u"3x2 a=0,0,2,1 b=1,1,1,1 c=2,0,1,1"},
        {"colspan 0 reaches the last column",
         u"<tr><td id=a>a<td id=b colspan=0>b<tr><td id=c>c<td id=d>d<td id=e>e<td id=f>f", u"a b f",
         u"2x4 a=0,0,1,1 b=0,1,1,3 f=1,3,1,1"},
        {"colspan 0 stops before a used column",
         u"<tr><td id=a>a<td id=b>b<td id=x rowspan=2>x<td id=y>y<tr><td id=z colspan=0>z", u"x z",
         u"2x4 x=0,2,2,1 z=1,0,1,2"},
        {"rowspan 0 reaches the last row of its group",
         u"<tbody><tr><td id=a>a<td id=b rowspan=0>b<tr><td id=c>c<tr><td id=d>d</tbody>"
         u"<tbody><tr><td id=e>e<td id=f>f",
         u"b d f", u"4x2 b=0,1,3,1 d=2,0,1,1 f=3,1,1,1"},
        {"rows directly in the table and in groups are numbered together",
         u"<tr><td id=a>a</tr><tbody><tr><td id=b>b<tr><td id=c>c</tbody><tr><td id=d>d", u"a b c d",
         u"4x1 a=0,0,1,1 b=1,0,1,1 c=2,0,1,1 d=3,0,1,1"},
        // Each attribute is capped, so the grid stays small enough to build.
        {"a huge colspan is capped", u"<tr><td id=a colspan=999999999>a<td id=b>b<tr><td id=c>c", u"a b",
         u"2x2 a=0,0,1,1 b=0,1,1,1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(u"<table id=t>"_s + QString::fromUtf16(c.Table) + u"</table>"_s);
        // Plain strings let a failure print both grids as readable text.
        EXPECT_EQ(Grid(QString::fromUtf16(c.Cells).split(u' ')).toStdString(),
                  QString::fromUtf16(c.Grid).toStdString());
    }
}

TEST_F(TableGridTest, OverlappingSpansCannotAskForAHugeGrid) {
    // Every row adds 1,000 columns to the rows below it: unbounded, 70 rows would need 70 x 70,000
    // slots.
    QString rows;
    for (int32_t i = 0; i < 70; ++i)
        rows += u"<tr><td id=c%1 colspan=1000 rowspan=70>x"_s.arg(i);
    Build(u"<table id=t>"_s + rows + u"</table>"_s);
    const TTableInfo& t = Table();
    EXPECT_EQ(t.RowCount, 70);
    // The cast comes before the multiplication, so the product is computed in 64 bits and a huge
    // column count could not overflow and pass the check.
    EXPECT_LE(static_cast<int64_t>(t.ColCount) * t.RowCount, int64_t {1} << 22);
    // The grid is cut after the columns that fit; the cells starting beyond are not placed.
    const auto column = [this](const QString& aId) {
        return static_cast<const TTableCellInfo&>(*ById(aId).NodeInfo).ColIndex;
    };
    // Each cell is pushed right by all the row spans above it, so cell i would start at column i x
    // 1,000. With 70 rows the bound of 4,194,304 slots allows 59,918 columns: c50 at 50,000 fits
    // and c69 at 69,000 does not. Columns in which no cell starts are then removed, which turns
    // 50,000 into 50.
    EXPECT_EQ(column(u"c0"_s), 0);
    EXPECT_EQ(column(u"c50"_s), 50);
    EXPECT_EQ(column(u"c69"_s), -1);
}

TEST_F(TableGridTest, ColumnElementsAreBound) {
    Build(u"<table id=t><colgroup id=g span=3><col id=c1><col id=c2></colgroup><col id=c3 span=2>"
          u"<tr><td>1<td>2<td>3<td>4<td>5<td>6</table>"_s);
    const TTableInfo& t = Table();
    // A different count has to stop the test here, since the loop below reads six entries by
    // index.
    ASSERT_EQ(t.ColCount, 6);
    // An entry is null where no column element covers the column, here 2 and 5. An element with a
    // span is repeated, so c3 fills both 3 and 4.
    const TElement* expected[] = {&ById(u"c1"_s), &ById(u"c2"_s), nullptr,
                                  &ById(u"c3"_s), &ById(u"c3"_s), nullptr};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(t.TableColumnInfo[static_cast<std::size_t>(i)], expected[i]) << i;
    const auto& group = static_cast<const TTableColInfo&>(*ById(u"g"_s).NodeInfo);
    EXPECT_EQ(group.span, 2);
    EXPECT_EQ(static_cast<const TTableColInfo&>(*ById(u"c3"_s).NodeInfo).StartColIdx, 3);

    // A group without columns is bound itself; colspan 0 ends with it.
    Build(u"<table id=t><colgroup id=g span=2></colgroup><colgroup id=h span=2></colgroup>"
          u"<tr><td id=a colspan=0>a<tr><td>1<td>2<td>3<td>4</table>"_s);
    EXPECT_EQ(Table().TableColumnInfo[1], &ById(u"g"_s));
    EXPECT_EQ(Table().TableColumnInfo[2], &ById(u"h"_s));
    // The second row makes four columns, yet colspan 0 gives a only the two of group g.
    EXPECT_EQ(Grid({u"a"_s}).toStdString(), "2x4 a=0,0,1,2");
}

TEST_F(TableGridTest, CaptionsAndFixedLayout) {
    Build(u"<table id=t><caption id=c1>a</caption><caption id=c2>b</caption><tr><td>x</table>"_s);
    // Only the first caption becomes the table's; the second is marked as ignored, and that mark
    // must not reach the table itself.
    EXPECT_EQ(Table().FCaptionNode, &ById(u"c1"_s));
    EXPECT_TRUE(ById(u"c2"_s).Style()->FSp_Ignore);
    EXPECT_FALSE(ById(u"t"_s).Style()->FSp_Ignore);

    // Fixed layout with a width counts the columns the column elements declare.
    Build(u"<table id=t style='table-layout:fixed;width:300px'><colgroup><col span=2><col></colgroup>"
          u"<col span=2><tr><td>x</table>"_s);
    // The spans add up to 2 + 1 + 2 = 5, and the table gets five columns although its one row has
    // a single cell.
    EXPECT_EQ(Table().ColElementsCnt, 5);
    EXPECT_EQ(Table().ColCount, 5);
    // Without a width only the cells count.
    Build(u"<table id=t style='table-layout:fixed'><col span=4><tr><td>x</table>"_s);
    EXPECT_EQ(Table().ColElementsCnt, 0);
    EXPECT_EQ(Table().ColCount, 1);
}

TEST_F(TableGridTest, SpansAreReadAndCapped) {
    struct TCase {
        const char16_t* Rowspan;
        const char16_t* Colspan;
        int32_t Rows;
        int32_t Cols;
        bool RowZero;
        bool ColZero;
    };
    // A plain 0 is stored as 1 with the zero flag set, so code that reads the span alone still
    // sees a valid count. Text with a sign or a letter gives 1 without the flag, and so does the
    // number of ten digits, whereas 5000 is cut to 1000 and 70000 to 65534. Spaces around the
    // digits are accepted.
    const TCase cases[] = {
        {u"0", u"0", 1, 1, true, true},
        {u"-1", u"+2", 1, 1, false, false},
        {u"2a", u"1234567890", 1, 1, false, false},
        {u"70000", u"5000", 65534, 1000, false, false},
        {u" 3 ", u"2", 3, 2, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Rowspan).toStdString() + "/" +
                     QString::fromUtf16(c.Colspan).toStdString());
        // A cell displayed as a block keeps its record and its spans, but no grid changes them.
        Build(u"<table><tr><td id=c style='display:block' rowspan='%1' colspan='%2'>x</table>"_s.arg(
            QString::fromUtf16(c.Rowspan), QString::fromUtf16(c.Colspan)));
        const TElement& cell = ById(u"c"_s);
        // The test must stop here if there is no cell record, as the cast below relies on it.
        ASSERT_TRUE(cell.NodeInfo && cell.NodeInfo->IsTableCellInfo());
        const auto& info = static_cast<const TTableCellInfo&>(*cell.NodeInfo);
        EXPECT_EQ(info.rowspan, c.Rows);
        EXPECT_EQ(info.colspan, c.Cols);
        EXPECT_EQ(info.RowSpanZero, c.RowZero);
        EXPECT_EQ(info.ColSpanZero, c.ColZero);
    }
    // Each pair holds the attribute and the span expected from it. Zero and negative values give
    // 1, and the upper limit is 1000. The 7 survives in a table with a single cell, so the record
    // keeps the declared span rather than the columns in use.
    const char16_t* spans[][2] = {{u"0", u"1"}, {u"-3", u"1"}, {u"7", u"7"}, {u"99999", u"1000"}};
    for (const auto& s : spans) {
        Build(u"<table><col id=c span='%1'><tr><td>x</table>"_s.arg(QString::fromUtf16(s[0])));
        EXPECT_EQ(static_cast<const TTableColInfo&>(*ById(u"c"_s).NodeInfo).span,
                  QString::fromUtf16(s[1]).toInt());
    }
}

} // namespace
