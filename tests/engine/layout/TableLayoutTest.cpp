// Tables end to end: border boxes of small table pages laid out with the fake font. Cells are sized
// by boxes of fixed sizes (text plays a part only where a test lays it out), and most pages zero
// the cells' padding so that they test the table steps rather than the table's default padding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxDump.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/TableLayout.h"
#include "engine/layout/TableRecords.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

// aBody laid out in 640 x 480 with the fake font's lines, cells without padding or spacing.
TBoxDump LinesDump(const QString& aBody) {
    return TBoxDump(u"<!DOCTYPE html><style>td{padding:0} table{border-spacing:0}</style><body "
                    u"style='margin:0'>"_s +
                        aBody,
                    640, 480, 0, true);
}

// The boxes of the elements with an id, on one line.
std::string Boxes(const TBoxDump& aDump) {
    return aDump.IdLines().join(u"; "_s).toStdString();
}

} // namespace

namespace {

TEST(TableLayoutTest, BoxesOfSmallTables) {
    struct TCase {
        const char* Name;
        const char16_t* Body;
        QStringList Boxes; // of the elements with an id
    };
    const TCase cases[] = {
        {"fixed layout: first-row widths, spacing, border and a spanning row",
         u"<table id=t style='table-layout:fixed;width:400px;border-spacing:4px;border:1px solid'>"
         u"<tr id=r><td id=a style='width:100px;padding:0;height:20px'><td id=b style='padding:0'>"
         u"<tr id=r2><td id=c colspan=2 style='height:30px;padding:0'></table>",
         {u"table#t 0 0 400 64"_s, u"tr#r 5 5 390 20"_s, u"td#a 5 5 100 20"_s, u"td#b 109 5 286 20"_s,
          u"tr#r2 5 29 390 30"_s, u"td#c 5 29 390 30"_s}},
        {"fixed layout: later rows never change the columns",
         u"<table id=t style='table-layout:fixed;width:300px;border-spacing:0'><tr><td id=a "
         u"style='padding:0'>"
         u"<td id=b style='padding:0'><tr><td style='width:250px;padding:0'><td></table>",
         {u"table#t 0 0 300 0"_s, u"td#a 0 0 150 0"_s, u"td#b 150 0 150 0"_s}},
        {"fixed layout: a column's percentage of the table's content width",
         u"<table id=t style='table-layout:fixed;width:400px;border-spacing:0'><col style='width:25%'>"
         u"<tr><td id=a style='padding:0'><td id=b style='padding:0'></table>",
         {u"table#t 0 0 400 0"_s, u"td#a 0 0 100 0"_s, u"td#b 100 0 300 0"_s}},
        {"cell widths grow in proportion; a row span grows its empty rows equally",
         u"<table id=t style='width:300px'><tr><td id=a style='width:50px;height:10px'>"
         u"<td id=b style='width:100px'><tr><td id=c rowspan=2 style='height:60px'><td id=d><tr><td "
         u"id=e></table>",
         {u"table#t 0 0 300 76"_s, u"td#a 2 2 98 10"_s, u"td#b 102 2 196 10"_s, u"td#c 2 14 98 60"_s,
          u"td#d 102 14 196 29"_s, u"td#e 102 45 196 29"_s}},
        {"percentage cells share the table width",
         u"<table id=t style='width:400px;border-spacing:0'><tr><td id=a "
         u"style='width:25%;height:5px;padding:0'>"
         u"<td id=b style='width:75%;padding:0'></table>",
         {u"table#t 0 0 400 5"_s, u"td#a 0 0 100 5"_s, u"td#b 100 0 300 5"_s}},
        {"the table height is shared by its auto rows",
         u"<table id=t style='height:100px;border-spacing:0'><tr id=r1><td id=a style='width:50px;padding:0'>"
         u"<tr id=r2><td id=b style='padding:0'></table>",
         {u"table#t 0 0 50 100"_s, u"tr#r1 0 0 50 50"_s, u"td#a 0 0 50 50"_s, u"tr#r2 0 50 50 50"_s,
          u"td#b 0 50 50 50"_s}},
        {"a row of height 40 whose content needs 60 is 60 high",
         u"<table id=t style='border-spacing:0;width:300px'><tr id=r style='height:40px'>"
         u"<td id=a style='width:100px;padding:0'><div style='height:60px'></div></table>",
         {u"table#t 0 0 300 60"_s, u"tr#r 0 0 300 60"_s, u"td#a 0 0 300 60"_s}},
        {"cell content moves for top, middle and bottom",
         u"<table style='border-spacing:0;width:150px'><tr><td "
         u"style='height:40px;padding:0;vertical-align:top;"
         u"width:50px'><div id=x style='height:10px'></div><td "
         u"style='padding:0;vertical-align:middle;width:50px'>"
         u"<div id=y style='height:10px'></div><td style='padding:0;vertical-align:bottom;width:50px'>"
         u"<div id=z style='height:10px'></div></table>",
         {u"div#x 0 0 50 10"_s, u"div#y 50 15 50 10"_s, u"div#z 100 30 50 10"_s}},
        {"a top caption sits above the rows",
         u"<table id=t style='border-spacing:0;width:200px'><caption id=c style='height:20px'></caption>"
         u"<tr id=r><td style='height:30px;width:100px;padding:0'></table>",
         {u"table#t 0 0 200 50"_s, u"caption#c 0 0 200 20"_s, u"tr#r 0 20 200 30"_s}},
        {"a bottom caption lies in the table's box, below the rows",
         u"<table id=t style='border-spacing:0;width:200px'><caption id=c "
         u"style='height:20px;caption-side:bottom'>"
         u"</caption><tr id=r><td style='height:30px;width:100px;padding:0'></table>",
         {u"table#t 0 0 200 50"_s, u"caption#c 0 30 200 20"_s, u"tr#r 0 0 200 30"_s}},
        {"an auto table measures its cells first and is as wide as they need",
         u"<div style='width:500px'><table id=t><tr><td id=a><div style='width:120px;height:8px'></div>"
         u"<td id=b><div id=d style='width:40px;height:16px'></div></table></div>",
         {u"table#t 0 0 166 20"_s, u"td#a 2 2 120 16"_s, u"td#b 124 2 40 16"_s, u"div#d 124 2 40 16"_s}},
        {"a wider table shares the extra in proportion to what the cells need",
         u"<table id=t style='width:400px'><tr><td id=a><div style='width:120px;height:8px'></div>"
         u"<td id=b><div style='width:40px;height:16px'></div></table>",
         {u"table#t 0 0 400 20"_s, u"td#a 2 2 295.5 16"_s, u"td#b 299.5 2 98.5 16"_s}},
        {"a centring block centres a narrower table",
         u"<div align=center style='width:500px'><table id=t style='width:200px;border-spacing:0'>"
         u"<tr><td style='height:5px;padding:0'></table></div>",
         {u"table#t 150 0 200 5"_s}},
        {"a table wider than its centring block starts at its left edge",
         u"<div align=center style='width:100px'><table id=t style='width:200px;border-spacing:0'>"
         u"<tr><td style='height:5px;padding:0'></table></div>",
         {u"table#t 0 0 200 5"_s}},
        {"align=center centres a narrower table",
         u"<div style='width:500px'><table id=t align=center style='width:200px;border-spacing:0'>"
         u"<tr><td style='width:200px;height:5px;padding:0'></table></div>",
         {u"table#t 150 0 200 5"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoxDump dump(u"<!DOCTYPE html><style>td{padding:0}</style><body style='margin:0'>"_s +
                                QString::fromUtf16(c.Body),
                            640, 480);
        EXPECT_EQ(dump.IdLines(), c.Boxes) << dump.IdLines().join(u"; "_s).toStdString();
    }
}

} // namespace

namespace {

const TTableInfo& InfoOf(const TBoxDump& aDump) {
    return static_cast<const TTableInfo&>(*aDump.ById(u"t"_s).NodeInfo);
}

TEST(TableLayoutTest, ColumnKindsAndPasses) {
    struct TCase {
        const char* Name;
        const char16_t* Table;
        std::vector<int32_t> Kinds;
        bool DoublePass;
    };
    const TCase cases[] = {
        {"a cell percentage wins over its column's length",
         u"<col style='width:100px'><tr><td style='width:30%'>",
         {ColumnKind::Percent},
         true},
        {"a column element's length makes a fixed column",
         u"<col style='width:100px'><col><tr><td><td>",
         {ColumnKind::Fixed, ColumnKind::Auto},
         true},
        {"a spanning cell with a length makes its auto columns spanned-fixed",
         u"<tr><td colspan=2 style='width:100px'><tr><td><td>",
         {ColumnKind::SpannedFixed, ColumnKind::SpannedFixed},
         true},
        {"cells with lengths only: laid out once",
         u"<tr><td style='width:10px'><td style='width:20px'>",
         {ColumnKind::Fixed, ColumnKind::Fixed},
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoxDump dump(u"<!DOCTYPE html><body><table id=t>"_s + QString::fromUtf16(c.Table) +
                            u"</table>"_s);
        EXPECT_EQ(InfoOf(dump).ColumnTypeLst, c.Kinds);
        EXPECT_EQ(dump.ById(u"t"_s).HasStatus(NodeStatus::DOUBLEPASS), c.DoublePass);
    }
    const TBoxDump fixed(u"<!DOCTYPE html><body><table id=t style='table-layout:fixed;width:300px'>"
                         u"<tr><td>a<td>b</table>"_s);
    EXPECT_FALSE(fixed.ById(u"t"_s).HasStatus(NodeStatus::DOUBLEPASS));
}

} // namespace

namespace {

TEST(TableLayoutTest, OmitsTheMeasuringPassWhenTheWidthComesOutTheSame) {
    struct TCase {
        const char* Name;
        float Room; // the table's new enclosure width
        bool Kept;
    };
    // The estimate of the cells' content keeps the columns at 120 and 40 in any room.
    const TCase cases[] = {
        {"more room: the auto table is as wide as before", 600, true},
        {"less room than its columns need: still as wide", 100, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoxDump dump(
            u"<!DOCTYPE html><style>td{padding:0}</style><body style='margin:0'><table id=t><tr><td id=a>"
            u"<div style='width:120px;height:8px'></div><td id=b><div style='width:40px;height:16px'>"
            u"</div></table>"_s,
            640, 480);
        TElement& table = dump.ById(u"t"_s);
        ASSERT_TRUE(table.HasStatus(NodeStatus::DOUBLEPASS));
        // A recalculation run keeps the measured widths.
        TLayoutContext context;
        context.RecalculateRun = true;
        TLayoutWorkers workers(context);
        TTableLayout(workers, context, table).CalculateTableColumnsAfterFirstPass();
        table.Layout().Enclosure.width = c.Room;
        EXPECT_EQ(TTableLayout(workers, context, table).TryOmitFirstPass(), c.Kept);
        EXPECT_EQ(InfoOf(dump).OmitFirstPass, c.Kept);
        if (c.Kept) {
            EXPECT_EQ(table.LayoutValues().width, 166);
            EXPECT_EQ(dump.ById(u"b"_s).LayoutValues().left, 124);
        }
    }
}

} // namespace

namespace {

TEST(TableLayoutTest, HeaderAndFooterGroupsAndTheEstimate) {
    // A header written after the body is placed first, a footer written first is placed last.
    const TBoxDump dump(u"<!DOCTYPE html><body style='margin:0'><table id=t style='border-spacing:0'>"
                        u"<tfoot id=f><tr><td style='width:10px;height:5px;padding:0'></tfoot>"
                        u"<tbody id=b><tr><td style='height:7px;padding:0'></tbody>"
                        u"<thead id=h><tr><td style='height:3px;padding:0'></thead></table>"_s);
    EXPECT_EQ(dump.Line(u"h"_s), u"thead#h 0 0 10 3"_s);
    EXPECT_EQ(dump.Line(u"b"_s), u"tbody#b 0 3 10 7"_s);
    EXPECT_EQ(dump.Line(u"f"_s), u"tfoot#f 0 10 10 5"_s);

    struct TCase {
        const char* Name;
        const char16_t* Table;
        float Estimate;
    };
    const TCase cases[] = {
        {"a narrow table reports what its columns need",
         u"style='width:10px;border-spacing:0'><tr><td "
         u"style='min-width:300px;padding:0'>",
         300},
        {"a percentage table only its columns",
         u"style='width:50%;border-spacing:2px'><tr><td "
         u"style='min-width:30px;padding:0'>",
         34},
        {"a fixed table its fixed columns, not its content",
         u"style='table-layout:fixed;width:100px;border-spacing:0'><tr><td style='width:250px;padding:0'>"
         u"<div style='width:900px'></div>",
         250},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoxDump estimate(u"<!DOCTYPE html><body><table id=t "_s + QString::fromUtf16(c.Table) +
                                u"</table>"_s);
        const TCoordOrigInfo* origin = CoordOrigInfoOf(&estimate.ById(u"t"_s));
        ASSERT_NE(origin, nullptr);
        EXPECT_FLOAT_EQ(origin->EstimatedMinWidth, c.Estimate);
    }
}

} // namespace

namespace {

TEST(TableLayoutTest, ResizeLaysTablesOutAgain) {
    struct TCase {
        const char* Name;
        const char16_t* Style; // of the table
        QStringList After;     // at a viewport of 500
    };
    const TCase cases[] = {
        {"an auto table narrower than both viewports keeps its boxes",
         u"",
         {u"table#t 0 0 166 20"_s, u"td#a 2 2 120 16"_s, u"td#b 124 2 40 16"_s}},
        {"a percentage table follows the viewport",
         u"width:50%",
         {u"table#t 0 0 250 20"_s, u"td#a 2 2 183 16"_s, u"td#b 187 2 61 16"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump(
            u"<!DOCTYPE html><style>td{padding:0}</style><body style='margin:0'><table id=t style='%1'><tr>"
            u"<td id=a>"
            u"<div style='width:120px;height:8px'></div><td id=b><div style='width:40px;height:16px'>"
            u"</div></table>"_s.arg(QString::fromUtf16(c.Style)),
            640, 480);
        dump.Resize(500, 480);
        EXPECT_EQ(dump.IdLines(), c.After);
    }
}

} // namespace

namespace {

// A nested table is placed in its cell's flow like a block: at the top when it comes first, below
// the text before it, and what follows it below its bottom (a paragraph's margin of 16 px).
TEST(TableLayoutTest, NestedTablesTakeTheirPlaceInTheCellsFlow) {
    struct TCase {
        const char* Name;
        const char16_t* Cell;
        const char* Boxes; // of the elements with an id
    };
    const TCase cases[] = {
        {"first in the cell, a paragraph after it", u"<table id=n><tr><td>aaa</table><p id=p>bbb ccc",
         "td#a 0 0 56 68; table#n 0 0 24 18; p#p 0 34 56 18"},
        {"after a line of text", u"xx<table id=n><tr><td>aaa bbb</table>",
         "td#a 0 0 56 36; table#n 0 18 56 18"},
        {"between two lines of text", u"xx<table id=n><tr><td>aaa</table>yy",
         "td#a 0 0 24 54; table#n 0 18 24 18"},
        // The outer column takes the nested table's preferred width while there is room, so the
        // nested cell's text stays on one line.
        {"alone in the cell: its text on one line", u"<table id=n><tr><td id=b>aaa bbb ccc</table>",
         "td#a 0 0 88 18; table#n 0 0 88 18; td#b 0 0 88 18"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump = LinesDump(u"<table><tr><td id=a>"_s + QString::fromUtf16(c.Cell) + u"</table>"_s);
        EXPECT_EQ(Boxes(dump), c.Boxes);
    }
}

} // namespace

namespace {

// The second pass lays the cells' text out in their final widths (8 px a character, lines 18 px
// high), and a relayout breaks it into the same lines again.
TEST(TableLayoutTest, CellTextBreaksAtItsColumnsWidth) {
    struct TCase {
        const char* Name;
        const char16_t* Page; // around the table
        const char* Boxes;    // of the elements with an id
    };
    const TCase cases[] = {
        {"a table of a fixed width: 23 characters a line", u"<table id=t style='width:200px'>%1</table>",
         "table#t 0 0 200 36; td#a 0 0 184 36; td#b 184 0 16 36"},
        {"a percentage table: 18 characters a line", u"<table id=t style='width:25%'>%1</table>",
         "table#t 0 0 160 54; td#a 0 0 144 54; td#b 144 0 16 54"},
        {"an auto table in a narrow block: 13 characters a line",
         u"<div style='width:120px'><table id=t>%1</table></div>",
         "table#t 0 0 120 72; td#a 0 0 104 72; td#b 104 0 16 72"},
        {"a floated auto table: its preferred width", u"<table id=t style='float:left'>%1</table>",
         "table#t 0 0 392 18; td#a 0 0 376 18; td#b 376 0 16 18"},
        {"an auto table beside a float: the room beside it",
         u"<div style='float:left;width:300px;height:10px'></div><table id=t>%1</table>",
         "table#t 300 0 340 36; td#a 300 0 324 36; td#b 624 0 16 36"},
        // A floated table stays beside other floats while its minimum width fits there, and takes
        // the room it finds.
        {"a floated auto table beside a float: the room beside it",
         u"<div style='float:left;width:300px;height:10px'></div><table id=t style='float:left'>%1</table>",
         "table#t 300 0 340 36; td#a 300 0 324 36; td#b 624 0 16 36"},
        {"a right-floated auto table beside a left float",
         u"<div style='float:left;width:300px;height:10px'></div><table id=t style='float:right'>%1</table>",
         "table#t 300 0 340 36; td#a 300 0 324 36; td#b 624 0 16 36"},
        {"an auto table in a float: the float shrinks to the table's preferred width",
         u"<div style='float:left'><table id=t>%1</table></div>",
         "table#t 0 0 392 18; td#a 0 0 376 18; td#b 376 0 16 18"},
        {"an auto table in a float too wide for the room beside a float: below it",
         u"<div style='float:left;width:300px;height:10px'></div><div style='float:left'><table "
         u"id=t>%1</table></div>",
         "table#t 0 10 392 18; td#a 0 10 376 18; td#b 376 10 16 18"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString table = QString::fromUtf16(c.Page).arg(
            u"<tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll<td id=b>ij"_s);
        TBoxDump dump = LinesDump(table);
        EXPECT_EQ(Boxes(dump), c.Boxes);
        dump.Resize(640, 480);
        EXPECT_EQ(Boxes(dump), c.Boxes) << "laid out again";
    }
}

} // namespace

namespace {

// Boxes on a cell's line sit on its baseline, and the cell is as high as the line box: the
// strut's 13 px above the baseline and 5 below it (8 px glyphs, ascent 12, descent 4, lines 18 px).
TEST(TableLayoutTest, InlineBoxesInACellSitOnItsLine) {
    struct TCase {
        const char* Name;
        const char16_t* Cell; // the td's style and content
        const char* Boxes;    // of the elements with an id
    };
    const TCase cases[] = {
        {"an empty inline-block alone", u"><span id=i style='display:inline-block;width:100px;height:8px'>",
         "table#t 0 0 100 18; td#a 0 0 100 18; span#i 0 5 100 8"},
        {"an inline-block after text", u">xx<span id=i style='display:inline-block;width:100px;height:8px'>",
         "table#t 0 0 116 18; td#a 0 0 116 18; span#i 16 5 100 8"},
        {"an inline-block of auto height around text", u"><span id=i style='display:inline-block'>abc</span>",
         "table#t 0 0 24 18; td#a 0 0 24 18; span#i 0 0 24 18"},
        {"an image", u"><img id=i style='width:100px;height:30px'>",
         "table#t 0 0 100 35; td#a 0 0 100 35; img#i 0 0 100 30"},
        // An inline table's baseline is its bottom margin edge, like an inline-block without lines.
        {"an inline table", u"><table id=i style='display:inline-table'><tr><td>ab</table>",
         "table#t 0 0 16 23; td#a 0 0 16 23; table#i 0 0 16 18"},
        {"a tall cell, content at the top",
         u" style='height:40px;vertical-align:top'><span id=i "
         u"style='display:inline-block;width:100px;height:8px'>",
         "table#t 0 0 100 40; td#a 0 0 100 40; span#i 0 5 100 8"},
        {"a tall cell, the line box in the middle",
         u" style='height:40px'><span id=i "
         u"style='display:inline-block;width:100px;height:8px'>",
         "table#t 0 0 100 40; td#a 0 0 100 40; span#i 0 16 100 8"},
        {"a tall cell, the line box at the bottom",
         u" style='height:40px;vertical-align:bottom'><span id=i "
         u"style='display:inline-block;width:100px;height:8px'>",
         "table#t 0 0 100 40; td#a 0 0 100 40; span#i 0 27 100 8"},
        {"a block's text moves with it", u" style='height:40px'><div id=d><span id=i>ab</span></div>",
         "table#t 0 0 16 40; td#a 0 0 16 40; div#d 0 11 16 18; span#i 0 11 16 18"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump = LinesDump(u"<table id=t><tr><td id=a"_s + QString::fromUtf16(c.Cell) + u"</table>"_s);
        EXPECT_EQ(Boxes(dump), c.Boxes);
        dump.Resize(640, 480);
        EXPECT_EQ(Boxes(dump), c.Boxes) << "laid out again";
    }
    // Without the text flow a box goes to the top of its line; no unset baseline reaches a height.
    const TBoxDump plain(u"<!DOCTYPE html><style>td{padding:0} table{border-spacing:0}</style><body "
                         u"style='margin:0'><table id=t><tr><td id=a><span id=i "
                         u"style='display:inline-block;width:100px;height:8px'></table>"_s);
    EXPECT_EQ(Boxes(plain), "table#t 0 0 100 18; td#a 0 0 100 18; span#i 0 0 100 8");
}

} // namespace

namespace {

// A box in a cell that shrinks to fit (a float, an inline-block, a nested automatic table) is
// measured in the table's measuring pass, so a relayout in the same room must not skip that pass.
TEST(TableLayoutTest, ShrinkToFitBoxesInCellsKeepTheirWidthsWhenLaidOutAgain) {
    struct TCase {
        const char* Name;
        const char16_t* Cell;
        const char* Boxes; // of the elements with an id
    };
    const TCase cases[] = {
        {"a float", u"<div id=i style='float:left'>abcdef</div>", "td#a 0 0 48 18; div#i 0 0 48 18"},
        {"a float in a block", u"<div><div id=i style='float:left'>abcdef</div></div>",
         "td#a 0 0 48 18; div#i 0 0 48 18"},
        {"an inline-block", u"x<span id=i style='display:inline-block'>abcdef</span>",
         "td#a 0 0 56 18; span#i 8 0 48 18"},
        {"a nested automatic table", u"<table id=i><tr><td>abc de</table>",
         "td#a 0 0 48 18; table#i 0 0 48 18"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump = LinesDump(u"<table><tr><td id=a>"_s + QString::fromUtf16(c.Cell) + u"</table>"_s);
        EXPECT_EQ(Boxes(dump), c.Boxes);
        dump.Resize(640, 480);
        EXPECT_EQ(Boxes(dump), c.Boxes) << "the same room";
        dump.Resize(500, 480);
        dump.Resize(640, 480);
        EXPECT_EQ(Boxes(dump), c.Boxes) << "other room and back";
    }
}

} // namespace

namespace {

// A relayout in other room keeps the measured columns only when the cells would measure the same
// there; either way the boxes are those of a fresh layout in the new room.
TEST(TableLayoutTest, KeepsColumnsInOtherRoomOnlyWhenTheCellsMeasureTheSame) {
    struct TCase {
        const char* Name;
        const char16_t* Table;
        float From, To; // viewport widths
        bool Kept;
    };
    const TCase cases[] = {
        {"boxes of fixed sizes that fit both rooms",
         u"<table id=t><tr><td id=a><div style='width:120px;height:8px'></div><td id=b>ab cd</table>", 640,
         500, true},
        {"a percentage width in a cell",
         u"<table id=t><tr><td id=a><div style='width:50%;height:8px'></div><td id=b>ab cd</table>", 640, 500,
         false},
        {"a table of a percentage width",
         u"<table id=t style='width:50%'><tr><td id=a>ab cd<td id=b>ef</table>", 640, 500, false},
        {"columns wider than the new room",
         u"<table id=t><tr><td id=a><div style='width:300px;height:8px'></div><td id=b>"
         u"<div style='width:280px;height:8px'></div></table>",
         640, 500, false},
        // 60 and 10 characters (568 px) wrap in 500 px, into a column of 480 that fits both rooms,
        // but stay on one line in 640.
        {"wider room, where text that wrapped fits on one line",
         u"<table id=t><tr><td id=a>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa "
         u"bbbbbbbbbb</table>",
         500, 640, false},
    };
    const QString head = u"<!DOCTYPE html><style>td{padding:0}</style><body style='margin:0'>"_s;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump(head + QString::fromUtf16(c.Table), c.From, 480, 0, true);
        dump.Resize(c.To, 480);
        EXPECT_EQ(InfoOf(dump).KeptColumns, c.Kept);
        const TBoxDump fresh(head + QString::fromUtf16(c.Table), c.To, 480, 0, true);
        EXPECT_EQ(dump.IdLines(), fresh.IdLines()) << dump.IdLines().join(u"; "_s).toStdString();
    }
}

} // namespace
namespace {

// Tables nested below the box cap are not laid out, and neither are their column lists made; the
// estimate of the widths, which visits every table, must pass them by rather than read the lists.
TEST(TableLayoutTest, TablesNestedBelowTheBoxCapLeaveTheTablesAboveLaidOut) {
    struct TCase {
        const char* Name;
        int Depth;
    };
    const TCase cases[] = {
        {"every table above the cap", 40},
        {"the innermost tables below it", 90},
        {"most tables below it", 400},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString nested = u"<table><tr><td>a<td>b c<td>"_s.repeated(c.Depth - 1) + u"x"_s +
                               u"</table>"_s.repeated(c.Depth - 1);
        const TBoxDump dump(u"<table id=o><tr><td id=a>a<td>"_s + nested + u"</table>"_s, 640, 480, 0, true);
        const QStringList boxes = dump.IdLines();
        ASSERT_EQ(boxes.size(), 2) << boxes.join(u"; "_s).toStdString();
        EXPECT_TRUE(boxes.at(0).startsWith(u"table#o 8 8 "_s)) << boxes.join(u"; "_s).toStdString();
        EXPECT_TRUE(boxes.at(1).startsWith(u"td#a "_s)) << boxes.join(u"; "_s).toStdString();
        EXPECT_GT(dump.ById(u"o"_s).LayoutValues().width, 0) << boxes.join(u"; "_s).toStdString();
    }
}

} // namespace
