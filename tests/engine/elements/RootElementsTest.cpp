// HTML, BODY and DIV: their user-agent rules, presentational attributes and getters.
#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "core/FastStringList.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/elements/ElementClasses.h"

using namespace Qt::StringLiterals;

namespace {

// Gives the tests short access to BODY and its computed style. Both helpers look the element up at
// each call, so they follow the page that Style has just built.
class RootElementsTest : public CascadeFixture {
protected:
    [[nodiscard]] const TComputedStyleRecord& Body() const { return Computed(*BodyElement()); }
    // Relies on BODY being the last child of HTML. The cast yields null for any other node, and
    // Body() dereferences the result, so the markup must produce a BODY.
    [[nodiscard]] TBODY_Element* BodyElement() const {
        return dynamic_cast<TBODY_Element*>(Document->HTMLNode()->lastChild());
    }
};

// Each attribute sets a pair of sides: leftmargin and marginwidth the left and right, topmargin
// and marginheight the top and bottom.
TEST_F(RootElementsTest, BodyMarginsFromAttributes) {
    struct TCase {
        const char* Body;
        float Left, Right, Top, Bottom;
    };
    // The default is 8 on each side. A negative number, a number with a unit and a word are all
    // ignored, so -5, 5px and abc leave 8. In the last row the author's rule replaces just the
    // left side, giving 1, while the right keeps the attribute's 20.
    const TCase cases[] = {
        {"<body>", 8, 8, 8, 8},
        {"<body leftmargin=0>", 0, 0, 8, 8},
        {"<body leftmargin=12 topmargin=3>", 12, 12, 3, 3},
        {"<body marginwidth=4 marginheight=6>", 4, 4, 6, 6},
        {"<body leftmargin=-5 topmargin=5px>", 8, 8, 8, 8},
        {"<body leftmargin=abc>", 8, 8, 8, 8},
        // The author's rule wins over an attribute.
        {"<style>body { margin-left: 1px }</style><body leftmargin=20>", 1, 20, 8, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body);
        Style(QString::fromUtf8(c.Body) + u"x"_s);
        EXPECT_EQ(Body().margin_left.Value, c.Left);
        EXPECT_EQ(Body().margin_right.Value, c.Right);
        EXPECT_EQ(Body().margin_top.Value, c.Top);
        EXPECT_EQ(Body().margin_bottom.Value, c.Bottom);
        EXPECT_EQ(Body().margin_left.ValueType, UnitCode::Px);
    }
}

TEST_F(RootElementsTest, BodyColoursFromAttributes) {
    struct TCase {
        const char* Body;
        int32_t Color;      // NoColor: the inherited body text colour
        int32_t Background; // NoColor: none
    };
    // Colours hold red in the low byte and blue in the third, so red is 0x000000FF and blue
    // 0x00FF0000. An unreadable colour counts as no attribute, but transparent is a value of its
    // own.
    const TCase cases[] = {
        {"<body text=red bgcolor=blue>", 0x000000FF, 0x00FF0000},
        {"<body text=nocolour bgcolor='#zz'>", ColorCode::NoColor, ColorCode::NoColor},
        {"<body bgcolor=transparent>", ColorCode::NoColor, ColorCode::Transparent},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body);
        Style(QString::fromUtf8(c.Body) + u"x"_s);
        // Without a usable text attribute BODY must show the colour computed for HTML, so that is
        // read from the page instead of being written into the table.
        const int32_t text = Computed(*Document->HTMLNode()).color.Value;
        EXPECT_EQ(Body().color.Value, c.Color == ColorCode::NoColor ? text : c.Color);
        EXPECT_EQ(Body().background_color.Value,
                  c.Background == ColorCode::NoColor ? Body().background_color.Value : c.Background);
        if (c.Background == ColorCode::NoColor)
            EXPECT_NE(Body().background_color.Value, 0x00FF0000);
    }
    // The spaces around #00ff00 are trimmed before it is read, and none gives NoColor.
    Style(u"<body link=red alink=' #00ff00 ' vlink=none>x"_s);
    const TBODY_Element& body = *BodyElement();
    EXPECT_EQ(body.link, 0x000000FF);
    EXPECT_EQ(body.ActiveLink, 0x0000FF00);
    EXPECT_EQ(body.VisitedLink, ColorCode::NoColor);
    TFastStringList names;
    TFastStringList values;
    body.GetAllPropertiesAsText(names, values);
    // Names and values are parallel lists, so one index serves both. The assertion stops the test
    // before a negative index could be used.
    const int32_t link = names.IndexOf(u"link"_s);
    ASSERT_GE(link, 0);
    // Order matters too: VisitedLink must stand two places after link.
    EXPECT_EQ(names.Items[static_cast<std::size_t>(link) + 2], u"VisitedLink"_s);
    EXPECT_EQ(values.Items[static_cast<std::size_t>(link)], u"red"_s);
}

// Author rules cannot make the root inline, floated or positioned, nor BODY floated.
TEST_F(RootElementsTest, RootStaysAStaticBlock) {
    Style(u"<style>html { display: inline; float: left; position: absolute }"
          u" body { float: right; display: inline }</style><body>x"_s);
    const TComputedStyleRecord& html = Computed(*Document->HTMLNode());
    EXPECT_EQ(html.display, 1);
    EXPECT_EQ(html.float_, 4);
    EXPECT_EQ(html.position, 1);
    EXPECT_EQ(Body().float_, 4);
    // The block flag is kept on the style, apart from the computed record, so it is checked
    // separately.
    EXPECT_TRUE(Document->HTMLNode()->Style()->FCo_IsBlockNode);
}

TEST_F(RootElementsTest, DivAlignAndGetters) {
    struct TCase {
        const char* Align;
        uint8_t TextAlign;
    };
    // Keywords ignore case, and middle means the same as center. Left, center and right map to the
    // Internal codes, while justify keeps the plain one.
    const TCase cases[] = {
        {"left", AlignCode::InternalLeft},     {"center", AlignCode::InternalCenter},
        {"middle", AlignCode::InternalCenter}, {"RIGHT", AlignCode::InternalRight},
        {"justify", AlignCode::Justify},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Align);
        Style(u"<div id=d align='"_s + QString::fromUtf8(c.Align) + u"'>x</div>"_s);
        EXPECT_EQ(Computed(ById(u"d"_s)).text_align, c.TextAlign);
    }
    // The three DIVs separate a known format, an unknown one and a missing attribute: HTML gives
    // 2, rtf 0 and no attribute 1. The spaces around #s are trimmed.
    Style(u"<div id=d datasrc=' #s ' datafld=f dataformatas=HTML>x</div><div id=e dataformatas=rtf></div>"
          u"<div id=f></div>"_s);
    const auto& d = dynamic_cast<const TDIV_Element&>(ById(u"d"_s));
    EXPECT_EQ(d.GetAttrib_DATASRC(), u"#s"_s);
    EXPECT_EQ(d.GetAttrib_DATAFLD(), u"f"_s);
    EXPECT_EQ(d.GetAttrib_DATAFORMATAS(), 2);
    EXPECT_EQ(dynamic_cast<const TDIV_Element&>(ById(u"e"_s)).GetAttrib_DATAFORMATAS(), 0);
    EXPECT_EQ(dynamic_cast<const TDIV_Element&>(ById(u"f"_s)).GetAttrib_DATAFORMATAS(), 1);

    // Both values are trimmed, and the character reference in version is decoded, so 4&amp;1 reads
    // as 4&1.
    Style(u"<html version=' 4&amp;1 ' xmlns=' http://www.w3.org/1999/xhtml '><body>x"_s);
    const auto& html = dynamic_cast<const THTML_Element&>(*Document->HTMLNode());
    EXPECT_EQ(html.GetAttrib_VERSION(), u"4&1"_s);
    EXPECT_EQ(html.GetAttrib_XMLNS(), u"http://www.w3.org/1999/xhtml"_s);
}

} // namespace
