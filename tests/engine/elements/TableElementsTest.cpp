// The table element classes: the rules their attributes make and what the table keeps for its cells.
#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/TableRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Written ahead of a body to style it as a document with a strict doctype; without it the tests
// style markup that has no doctype at all.
const QString Strict = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">"_s;

class TableElementsTest : public CascadeFixture {
protected:
    // Each call styles new markup, so the tests look their elements up by id again afterwards
    // instead of keeping references from an earlier call.
    void StyleBody(const QString& aBody) { Style(u"<span></span>"_s + aBody); }
    // The cast is to a reference, so it throws std::bad_cast when the element with id t is of
    // another class; markup used with this helper must give its table that id.
    [[nodiscard]] const TTABLE_Element& Table() const {
        return dynamic_cast<const TTABLE_Element&>(ById(u"t"_s));
    }
};

TEST_F(TableElementsTest, TableBorderPaddingAndRules) {
    struct TCase {
        const char16_t* Attributes;
        bool HasBorder;
        float TopBorder; // specified top border width, px; 0 none
        // Unit code of the padding the table keeps for its cells; 0 goes with a value that was
        // refused, which differs from the Number 1 of a table without the attribute.
        uint8_t PaddingType;
        float Padding;
        // The rows below show 3 for rows, 4 for cols, and 5 both when the attribute is absent and
        // when its word is unknown.
        uint8_t Rules;
    };
    // A border counts when its text is a positive number once spaces are trimmed: ' 3 ' gives 3,
    // while 0, 1x and the bare attribute give none. Padding is read with its unit, so 4px and 5%
    // are kept, but -3 and 2em end as type 0 with value 0 instead of falling back to the default
    // of 1.
    const TCase cases[] = {
        {u"", false, 0, UnitCode::Number, 1, 5},
        {u"border", false, 0, UnitCode::Number, 1, 5},
        {u"border=0 cellpadding=-3", false, 0, 0, 0, 5},
        {u"border=1x cellpadding=4px rules=ROWS", false, 0, UnitCode::Px, 4, 3},
        {u"border=2 cellpadding=5% rules=bogus", true, 2, UnitCode::Percent, 5, 5},
        {u"border=' 3 ' cellpadding=2em rules=cols", true, 3, 0, 0, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Attributes).toStdString());
        StyleBody(u"<table id=t "_s + QString::fromUtf16(c.Attributes) + u"><tr><td>a</table>"_s);
        const TTABLE_Element& t = Table();
        EXPECT_EQ(t.FHasBorder, c.HasBorder);
        EXPECT_EQ(t.CellPadding.ValueType, c.PaddingType);
        EXPECT_FLOAT_EQ(t.CellPadding.Value, c.Padding);
        EXPECT_EQ(t.rules, c.Rules);
        const TComputedStyleRecord& s = Computed(t);
        if (c.HasBorder) {
            EXPECT_FLOAT_EQ(s.border_top_width.Value, c.TopBorder);
            EXPECT_EQ(s.border_style_top, 4);
            // Lighter at the top and left.
            EXPECT_EQ(s.border_color_top.Value, 0xC0C0C0);
            EXPECT_EQ(s.border_color_right.Value, 0x8D8D8D);
        } else {
            // Without a border attribute that counts, it is enough that the table did not get the
            // solid style 4; which other style it has is left open.
            EXPECT_NE(s.border_style_top, 4);
        }
    }
}

TEST_F(TableElementsTest, CellsTakeTheTablesPaddingAndBorder) {
    constexpr uint8_t None = 1;
    constexpr uint8_t Dashed = 3;
    constexpr uint8_t Solid = 4;
    struct TCase {
        const char16_t* Html;
        float Padding;     // of #c, every side but where its rules say otherwise
        float LeftPadding; // of #c
        uint8_t TopBorder; // border style of #c's top: 1 none, 3 dashed, 4 solid
        int32_t TopColor;  // of #c's top border when it has one
    };
    // The cell's own style beats what the table hands down, side by side: with cellpadding=5 and
    // padding-left:2px the top stays 5 and the left becomes 2. A negative cellpadding gives 0, not
    // the default 1. The last row has no table element, only divs displayed as table parts, so not
    // even the default padding of 1 appears.
    const TCase cases[] = {
        {u"<table><tr><td id=c>a</table>", 1, 1, None, 0},
        {u"<table cellpadding=5><tr><td id=c style='padding-left:2px'>a</table>", 5, 2, None, 0},
        {u"<table cellpadding=-5><tr><td id=c>a</table>", 0, 0, None, 0},
        {u"<table border=2><tr><td id=c style='border-top:3px dashed'>a</table>", 1, 1, Dashed, 0},
        {u"<table border=2><tr><td id=c>a</table>", 1, 1, Solid, 0xC0C0C0},
        {u"<div style='display:table'><div style='display:table-cell' id=c>a</div></div>", 0, 0, None, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Html).toStdString());
        StyleBody(QString::fromUtf16(c.Html));
        const TComputedStyleRecord& s = Computed(ById(u"c"_s));
        EXPECT_FLOAT_EQ(s.padding_top.Value, c.Padding);
        EXPECT_FLOAT_EQ(s.padding_left.Value, c.LeftPadding);
        EXPECT_EQ(s.border_style_top, c.TopBorder);
        if (c.TopBorder == Solid) {
            // The cell's border is 1 wide although the table says border=2: the attribute's number
            // sets the table's own border, and cells take just the fact that there is one.
            EXPECT_FLOAT_EQ(s.border_top_width.Value, 1);
            EXPECT_EQ(s.border_color_top.Value, c.TopColor);
        }
    }
}

TEST_F(TableElementsTest, TableFrameAlignAndSpacing) {
    // HSIDES also shows that the keyword's case does not matter. It gives the top and bottom style
    // 4 and the two other sides 12, with no border attribute present.
    StyleBody(u"<table id=t frame=HSIDES cellspacing=5 align=center width=50%><tr><td>a</table>"_s);
    const TComputedStyleRecord& s = Computed(ById(u"t"_s));
    EXPECT_EQ(s.border_style_top, 4);
    EXPECT_EQ(s.border_style_bottom, 4);
    EXPECT_EQ(s.border_style_left, 12);
    EXPECT_EQ(s.border_style_right, 12);
    EXPECT_EQ(s.border_spacing_h.Value, 5);
    // Centering is done with auto margins on both sides, whereas align=left further down makes the
    // table float.
    EXPECT_EQ(s.margin_left.ValueType, UnitCode::Auto);
    EXPECT_EQ(s.margin_right.ValueType, UnitCode::Auto);
    EXPECT_EQ(s.width.ValueType, UnitCode::Percent);

    StyleBody(u"<table id=t align=left><tr><td>a</table>"_s);
    EXPECT_EQ(Computed(ById(u"t"_s)).float_, AlignCode::Left);
    StyleBody(u"<table id=t><tr><td>a</table>"_s);
    // Defaults of a table without attributes: a spacing of 2, where cellspacing=5 gave 5 above.
    EXPECT_EQ(Computed(ById(u"t"_s)).border_spacing_h.Value, 2);
    EXPECT_EQ(Computed(ById(u"t"_s)).border_collapse, 2);
}

TEST_F(TableElementsTest, LooseTablesDoNotInheritText) {
    // The span is part of this text because StyleBody would put it before the doctype, and a
    // doctype has to come before any content to count.
    const QString body = u"<span></span><b style='color:red'><table id=t><tr><td>a</table></b>"_s;
    Style(body);
    // The table sits inside a b element, yet without a doctype its weight is 1; under the strict
    // doctype the same markup gives another weight, as inheritance from the b is no longer cut
    // off.
    EXPECT_EQ(Computed(ById(u"t"_s)).font_weight, 1);
    Style(Strict + body);
    EXPECT_NE(Computed(ById(u"t"_s)).font_weight, 1);
}

TEST_F(TableElementsTest, TableDisplay) {
    StyleBody(u"<table id=t style='display:inline'><tr><td>a</table>"_s);
    // This reference is used up before the next StyleBody call; the checks after that call fetch
    // the style anew.
    const TStyle& s = *ById(u"t"_s).Style();
    EXPECT_TRUE(s.FCo_IsTable);
    EXPECT_TRUE(s.Co_IsInLineTable);
    EXPECT_TRUE(s.Sp_IsInlineNode);
    // A display that is not a table's own does not stop the element from being a table: inline
    // made it an inline table, and list-item makes it a block-level one without the list item
    // flag.
    StyleBody(u"<table id=t style='display:list-item'><tr><td>a</table>"_s);
    EXPECT_TRUE(ById(u"t"_s).Style()->FCo_IsBlockNode);
    EXPECT_TRUE(ById(u"t"_s).Style()->FCo_IsTable);
    EXPECT_FALSE(ById(u"t"_s).Style()->Co_IsListItem);
}

TEST_F(TableElementsTest, SizesOfTheParts) {
    struct TCase {
        const char16_t* Html;
        bool Width; // #e has a width rule
        bool Height;
    };
    // Zero is treated by element: a cell drops width=0 and height=0, while a row keeps height=0
    // and a col keeps width=0. For a cell, 0.5 is dropped as well but 1 is kept, and 2em yields no
    // rule.
    const TCase cases[] = {
        {u"<table><tr><td id=e width=0 height=0>a</table>", false, false},
        {u"<table><tr><td id=e width=0.5>a</table>", false, false},
        {u"<table><tr><td id=e width=1 height=50%>a</table>", true, true},
        {u"<table><tr><td id=e width=2em>a</table>", false, false},
        {u"<table><tr id=e height=0><td>a</table>", false, true},
        {u"<table><col id=e width=0><tr><td>a</table>", true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Html).toStdString());
        StyleBody(QString::fromUtf16(c.Html));
        const TElementStyleInfo& info = StyleInfoOf(ById(u"e"_s));
        // A ValueType of 0 means that no rule set the size, so this tells a missing width from a
        // width of zero, which the Value alone could not.
        EXPECT_EQ(info.Specified()->width.ValueType != 0, c.Width);
        EXPECT_EQ(info.Specified()->height.ValueType != 0, c.Height);
    }
}

TEST_F(TableElementsTest, BackgroundAttributesNameImagesOfTheDocument) {
    struct TCase {
        const char16_t* Html;
        const char* Image; // of #e, empty for none
    };
    // Relative names are resolved against the address of the test document after trimming, an
    // absolute one is kept as it is, and a blank one makes no image. The attribute works on table,
    // tr, td and th, but is ignored on tbody.
    const TCase cases[] = {
        {u"<table id=e background=\" paper.png \"><tr><td>a</table>", "http://example.org/paper.png"},
        {u"<table><tr id=e background=/rows/r.gif><td>a</table>", "http://example.org/rows/r.gif"},
        {u"<table><tr><td id=e background=\"http://other.test/c.png\">a</table>", "http://other.test/c.png"},
        {u"<table><tr><th id=e background=h.png>a</table>", "http://example.org/h.png"},
        {u"<table id=e background=\"  \"><tr><td>a</table>", ""},
        {u"<table><tbody id=e background=b.png><tr><td>a</table>", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Html).toStdString());
        StyleBody(QString::fromUtf16(c.Html));
        const TStringTypeStyle& image = StyleInfoOf(ById(u"e"_s)).Specified()->background_image;
        EXPECT_EQ(image.Value, QString::fromLatin1(c.Image));
    }
}

TEST_F(TableElementsTest, CharDataAndCellGetters) {
    // Text values carry surrounding spaces to show that the getters trim them, and axis has an
    // entity that must arrive decoded. The charoff values cover a sign of either kind, a number
    // that is too long and one with trailing letters; the last two read as 0.
    StyleBody(u"<table id=t datasrc=\" #src \" datafld=f datapagesize=\"10 \" dataformatas=HTML>"
              u"<colgroup id=g char=\".\" charoff=-3><col id=c charoff=+12></colgroup>"
              u"<tbody id=s charoff=12345678901><tr id=r char=, charoff=2x>"
              u"<td id=d headers=\" h1 h2 \" scope=col abbr=\" ab \" axis=\" a&amp;b \" char=: charoff=7>a"
              u"</table>"_s);
    EXPECT_EQ(Table().GetAttrib_DATASRC(), u"#src"_s);
    EXPECT_EQ(Table().GetAttrib_DATAFLD(), u"f"_s);
    EXPECT_EQ(Table().GetAttrib_DATAPAGESIZE(), u"10"_s);
    EXPECT_EQ(Table().GetAttrib_DATAFORMATAS(), 2);
    const auto& cell = dynamic_cast<const TTD_Element&>(ById(u"d"_s));
    EXPECT_EQ(cell.GetAttrib_HEADERS(), u"h1 h2"_s);
    EXPECT_EQ(cell.GetAttrib_SCOPE(), u"col"_s);
    EXPECT_EQ(cell.GetAttrib_ABBR(), u"ab"_s);
    EXPECT_EQ(cell.GetAttrib_AXIS(), u"a&b"_s);
    EXPECT_EQ(cell.GetAttrib_CHAR(), u":"_s);
    EXPECT_EQ(cell.GetAttrib_CHAROFF(), 7);
    EXPECT_EQ(dynamic_cast<const TCOLGROUP_Element&>(ById(u"g"_s)).GetAttrib_CHAR(), u"."_s);
    EXPECT_EQ(dynamic_cast<const TCOLGROUP_Element&>(ById(u"g"_s)).GetAttrib_CHAROFF(), -3);
    EXPECT_EQ(dynamic_cast<const TCOL_Element&>(ById(u"c"_s)).GetAttrib_CHAROFF(), 12);
    EXPECT_EQ(dynamic_cast<const TTBODY_Element&>(ById(u"s"_s)).GetAttrib_CHAROFF(), 0)
        << "eleven characters";
    EXPECT_EQ(dynamic_cast<const TTR_Element&>(ById(u"r"_s)).GetAttrib_CHAR(), u","_s);
    EXPECT_EQ(dynamic_cast<const TTR_Element&>(ById(u"r"_s)).GetAttrib_CHAROFF(), 0) << "not a number";

    StyleBody(u"<table id=t><tr><td>a</table>"_s);
    EXPECT_EQ(Table().GetAttrib_DATAFORMATAS(), 1) << "plain text when absent";
}

TEST_F(TableElementsTest, CellAlignmentNowrapAndCaption) {
    // Cell a gets its vertical alignment from the row, c has no valign anywhere and falls back to
    // Middle, and d, shown as a block, is no longer a table cell and gets Baseline.
    StyleBody(u"<table><tr valign=top><td id=a nowrap>a<td id=b align=center>b</tr>"
              u"<tr><td id=c>c<th id=h>h<td id=d style='display:block'>d</table>"_s);
    EXPECT_EQ(Computed(ById(u"a"_s)).vertical_align.ValueType, AlignCode::Top);
    EXPECT_EQ(Computed(ById(u"a"_s)).white_space, 3);
    EXPECT_EQ(Computed(ById(u"b"_s)).text_align, AlignCode::InternalCenter);
    // The flag marks an align attribute on the cell itself: b has one, a does not.
    EXPECT_TRUE(dynamic_cast<const TTableCellElement&>(ById(u"b"_s)).FHasAlign);
    EXPECT_FALSE(dynamic_cast<const TTableCellElement&>(ById(u"a"_s)).FHasAlign);
    EXPECT_EQ(Computed(ById(u"c"_s)).vertical_align.ValueType, AlignCode::Middle);
    EXPECT_EQ(Computed(ById(u"h"_s)).font_weight, 2);
    EXPECT_EQ(Computed(ById(u"d"_s)).vertical_align.ValueType, AlignCode::Baseline);

    // The nearest valign wins: the first tbody's baseline hides the table's bottom, while the
    // second tbody has none and lets the table's value through to b.
    StyleBody(u"<table valign=bottom><tbody valign=baseline><tr><td id=a>a</tbody>"
              u"<tbody><tr><td id=b>b</table>"_s);
    EXPECT_EQ(Computed(ById(u"a"_s)).vertical_align.ValueType, AlignCode::Baseline);
    EXPECT_EQ(Computed(ById(u"b"_s)).vertical_align.ValueType, AlignCode::Bottom);

    struct TCase {
        const char16_t* Align;
        uint8_t Side;
    };
    // The keyword is matched without regard to case, and left sets no side, leaving 0.
    const TCase captions[] = {{u"bottom", 2}, {u"TOP", 1}, {u"left", 0}};
    for (const TCase& c : captions) {
        StyleBody(
            u"<table><caption id=c align=%1>x</caption><tr><td>a</table>"_s.arg(QString::fromUtf16(c.Align)));
        EXPECT_EQ(StyleInfoOf(ById(u"c"_s)).Specified()->caption_side, c.Side);
    }
}

TEST_F(TableElementsTest, CellsTakeTheVerticalAlignmentOfTheirColumn) {
    // Column two has valign=bottom. Its cell b takes that value, its cell d does not because d's
    // row has its own valign, and a lies in the first column, which has none.
    Load(u"<table><col><col valign=bottom><tr><td id=a>a<td id=b>b</tr>"
         u"<tr valign=top><td id=c>c<td id=d>d</table>"_s);
    // Run through the layout pipeline's rule selection instead of the Style helper that the
    // attribute tests use.
    TLayoutPipeline pipeline(*Document, *DocStyle);
    pipeline.SelectRules();
    EXPECT_EQ(Computed(ById(u"a"_s)).vertical_align.ValueType, AlignCode::Middle);
    EXPECT_EQ(Computed(ById(u"b"_s)).vertical_align.ValueType, AlignCode::Bottom);
    // The used value must follow the computed one, so the column's alignment has to reach both
    // records.
    EXPECT_EQ(StyleInfoOf(ById(u"b"_s)).Used.vertical_align.ValueType, AlignCode::Bottom);
    // The row says otherwise.
    EXPECT_EQ(Computed(ById(u"d"_s)).vertical_align.ValueType, AlignCode::Top);
}

TEST_F(TableElementsTest, ColumnDisplayAndRecords) {
    StyleBody(u"<table><col id=c style='display:table-cell'><tr><td>a</table>"_s);
    // An author's display:table-cell does not turn a col into a cell; it ends up as a block node.
    EXPECT_TRUE(ById(u"c"_s).Style()->FCo_IsBlockNode);
    EXPECT_FALSE(ById(u"c"_s).HandledChildren());

    // A part that an author rule shows as a block still gets the record of its kind.
    Load(u"<table><tr id=r style='display:block'><td id=d style='display:block'>a</table>"_s);
    TLayoutPipeline pipeline(*Document, *DocStyle);
    pipeline.SelectRules();
    // ASSERT ends the test here when there is no record, so the next line never goes through a
    // null NodeInfo.
    ASSERT_TRUE(ById(u"r"_s).NodeInfo);
    EXPECT_TRUE(ById(u"r"_s).NodeInfo->IsTableRowInfo());
    ASSERT_TRUE(ById(u"d"_s).NodeInfo);
    EXPECT_TRUE(ById(u"d"_s).NodeInfo->IsTableCellInfo());
}

} // namespace
