// The cascade of a parsed page: specified records and their sharing, the order and weights of
// rules, computed values, display classification and generated content.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/AutoElement.h"
#include "core/UITextSource.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/MessageHeaders.h"
#include "engine/css/StyleSheetLoader.h"
#include "engine/dom/Style.h"

using namespace Qt::StringLiterals;

namespace {

// Red is the low byte and blue the third, the reverse of CSS notation: #ff0000 is 0x0000FF here
// and #0000ff is 0xFF0000.
constexpr int32_t Red = 0x0000FF;
constexpr int32_t Green = 0x008000;
constexpr int32_t Blue = 0xFF0000;

// Builds a list holding one declaration of property 33, the number whose value the record keeps in
// its color field. With aInherit set, aColor is ignored: the value becomes NoColor and the value
// type 0, so only the flag says where the color comes from.
std::unique_ptr<TCSSStylePropertiesManager> ColorList(int32_t aColor, int32_t aScore, bool aImportant,
                                                      bool aInherit) {
    auto list = std::make_unique<TCSSStylePropertiesManager>();
    auto color = std::make_unique<TCSSStyleColorProperty>(33);
    color->SetValue(aInherit ? ColorCode::NoColor : aColor);
    color->SetValueType(aInherit ? 0 : 1);
    color->SetScore(aScore);
    color->SetImportant(aImportant);
    color->SetInherit(aInherit);
    list->AddProperty(std::move(color));
    return list;
}

TEST(SpecifiedStyleData, MergesByScoreAndKeepsTheLaterOfEqualScores) {
    TSpecifiedStyleData record;
    EXPECT_EQ(record.GetScore(33), CSSScore::NotSet);
    // A declaration never scored still sets an unset property.
    record.MergeProperties(*ColorList(Red, CSSScore::NotSet, false, false));
    EXPECT_EQ(record.color.Value, Red);
    record.MergeProperties(*ColorList(Green, 5, false, false));
    // Same score as the Green before it, so the later declaration replaces the earlier one; the
    // Red that follows has 4 against 5 and changes nothing.
    record.MergeProperties(*ColorList(Blue, 5, false, false));
    EXPECT_EQ(record.color.Value, Blue);
    record.MergeProperties(*ColorList(Red, 4, false, false));
    EXPECT_EQ(record.color.Value, Blue);
    // An important inherit: flags set, value fields those of the declaration.
    record.MergeProperties(*ColorList(0, 9, true, true));
    bool important = false;
    bool inherit = false;
    int32_t score = 0;
    record.GetImpInhSco(33, important, inherit, score);
    EXPECT_TRUE(important);
    EXPECT_TRUE(inherit);
    EXPECT_EQ(score, 9);
    // The Blue of the earlier merge is gone. The record only notes that the value is inherited;
    // the parent's color is not looked up at this stage.
    EXPECT_EQ(record.color.Value, ColorCode::NoColor);
    // The score alone decides here: 10 beats 9 although only the weaker declaration is important.
    // The winner replaces the flags together with the value, so neither important nor inherit is
    // left over from the loser.
    record.MergeProperties(*ColorList(Green, 10, false, false));
    EXPECT_FALSE(record.GetImportant(33));
    EXPECT_FALSE(record.GetInherit(33));
    // Numbers the record does not hold.
    EXPECT_EQ(record.GetScore(133), CSSScore::NotSet);
    // A number outside the record reads as NotSet, whether negative or too high, and the SetScore
    // below on such a number is dropped without effect.
    EXPECT_EQ(record.GetScore(-1), CSSScore::NotSet);
    record.SetScore(133, 3);
    EXPECT_EQ(record.GetScore(133), CSSScore::NotSet);
    // The three variables still hold true, true and 9 from the call above, so this also shows that
    // GetImpInhSco writes its outputs for a number the record does not hold.
    record.GetImpInhSco(1, important, inherit, score);
    EXPECT_FALSE(important || inherit);
    EXPECT_EQ(score, CSSScore::NotSet);
    // A copy then a weaker merge leaves the copy as it was.
    TSpecifiedStyleData copy;
    // CopyFrom has to bring the scores along with the values. The copied Green keeps its 10, so a
    // Red of score 1 loses to it; with the value alone copied, the Red would win.
    copy.CopyFrom(record);
    copy.MergeProperties(*ColorList(Red, 1, false, false));
    EXPECT_EQ(copy.color.Value, Green);
    EXPECT_EQ(copy.GetScore(33), 10);
}

// Adds nothing to the fixture; it gives the tests of this file that take no parameter a suite of
// their own.
class CascadeTest : public CascadeFixture {};

// One page and the color its subject must end up with. Name becomes the last part of the test's
// name, so it has to be unique within its table and free of spaces and punctuation.
struct TOrderCase {
    const char* Name;
    const char16_t* Sheet;
    const char16_t* Body; // the subject has id "s"
    // The expected computed color, in the byte order of the constants above.
    int32_t Color;
};

// Where declarations compete, the one that must lose has a different color, so a wrong winner
// shows in the result. In HigherSpecificityWins, #s has one id, which outweighs the class and type
// of p.c and the lone type of p, although both stand later in the sheet. Every row but the last
// expects Blue. The last expects Red: inherit on border-top-color must leave the color of the same
// element alone.
const TOrderCase kOrders[] = {
    {"LaterRuleWinsATie", u"p {color:red} p {color:blue}", u"<p id=s>x</p>", Blue},
    {"MediaBlockLaterInTheSheetWins", u"p {color:red} @media screen {p {color:blue}}", u"<p id=s>x</p>",
     Blue},
    {"PrintRulesDoNotHoldOnScreen", u"p {color:blue} @media print {p {color:red}}", u"<p id=s>x</p>", Blue},
    {"HigherSpecificityWins", u"#s {color:blue} p.c {color:red} p {color:green}", u"<p id=s class=c>x</p>",
     Blue},
    {"ImportantBeatsSpecificity", u"p {color:blue !important} #s {color:red}", u"<p id=s>x</p>", Blue},
    {"StyleAttributeBeatsAnId", u"#s {color:red}", u"<p id=s style='color:blue'>x</p>", Blue},
    {"ImportantRuleBeatsTheStyleAttribute", u"p {color:blue !important}", u"<p id=s style='color:red'>x</p>",
     Blue},
    {"AuthorRuleBeatsTheUserAgent", u"b {font-weight: normal; color:blue}", u"<b id=s>x</b>", Blue},
    {"InheritedFromTheParent", u"div {color:blue}", u"<div><p id=s>x</p></div>", Blue},
    // Rules found through the index of attribute values still compare as their flag says.
    {"CaseFlagThroughTheRuleIndex", u"p {color:red} p[title=AB i] {color:blue}", u"<p id=s title=aB>x</p>",
     Blue},
    {"CaseKeptThroughTheRuleIndex", u"p {color:blue} p[title=AB] {color:red}", u"<p id=s title=aB>x</p>",
     Blue},
    {"ExplicitInherit", u"div {border-top-color:blue} p {border-top-color:inherit; color:red}",
     u"<div><p id=s>x</p></div>", Red},
};

class OrderTest : public CascadeFixture, public ::testing::WithParamInterface<TOrderCase> {};

TEST_P(OrderTest, ColorOfTheSubject) {
    const TOrderCase& c = GetParam();
    // The sheet goes into a STYLE element in the head, so it is an author sheet and is read before
    // the subject's style attribute takes part.
    Style(u"<html><head><style>"_s + QString::fromUtf16(c.Sheet) + u"</style></head><body>"_s +
          QString::fromUtf16(c.Body) + u"</body></html>"_s);
    EXPECT_EQ(Computed(ById(u"s"_s)).color.Value, c.Color);
}

INSTANTIATE_TEST_SUITE_P(Cascade, OrderTest, ::testing::ValuesIn(kOrders),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The other half of the ExplicitInherit row: that one looks at color, this one at the border
// color. In CSS border-top-color is not inherited by default, so the Blue can only come from the
// keyword.
TEST_F(CascadeTest, InheritKeywordTakesTheParentsValue) {
    Style(
        u"<style>div {border-top-color:blue} p {border-top-color:inherit}</style><div><p id=s>x</p></div>"_s);
    EXPECT_EQ(Computed(ById(u"s"_s)).border_color_top.Value, Blue);
}

// Elements whose selected rules are the same share one record; the cache holds one per sequence.
TEST_F(CascadeTest, EqualStyleSharesOneSpecifiedRecord) {
    // Each round adds three paragraphs, one of class a, one of class b and one without a class, so
    // 50 rounds give the 150 counted below. The very first child of the body is a paragraph of
    // class a.
    QString body;
    for (int i = 0; i < 50; ++i)
        body += u"<p class=a>x</p><p class=b>y</p><p>z</p>"_s;
    TDocumentStyle& style =
        Style(u"<html><head><style>.a {color:red} .b {color:blue}</style></head><body>"_s + body +
              u"</body></html>"_s);
    // Holds addresses, not contents, so its size is the number of distinct record objects. Two
    // equal but separately built records would count as two and fail the test.
    std::set<const TSpecifiedStyleData*> records;
    int paragraphs = 0;
    // Goes down through every node, whether or not it is an element, because a paragraph may sit
    // at any depth. A std::function is used since the lambda calls itself.
    std::function<void(TNode&)> walk = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            auto* element = dynamic_cast<TElement*>(child);
            if (element != nullptr && element->TagNumber() == HtmlTag::P) {
                ++paragraphs;
                records.insert(StyleInfoOf(*element).Specified());
            }
            walk(*child);
        }
    };
    walk(*Document);
    EXPECT_EQ(paragraphs, 150);
    // The three kinds of paragraph, and the first one, which as the body's first child also takes
    // the loose-mode margin rule of paragraphs.
    EXPECT_EQ(records.size(), 4u);
    // html, head, style, body and the four paragraph records.
    EXPECT_EQ(style.Paths().RecordCount(), 8);
    // The first paragraph has a record of its own because of the extra margin rule, and must still
    // take its color from the rule for class a.
    EXPECT_EQ(Computed(*dynamic_cast<TNodeExt*>(Document->BODYNode()->firstChild())).color.Value, Red);
}

// One page and one length-like field of the subject's computed record, given with both its number
// and its unit or keyword code.
struct TComputedCase {
    const char* Name;
    const char16_t* Body; // the subject has id "s"
    // A pointer to member, so that a single test body can check font sizes, margins, offsets and
    // flex values alike.
    TDoubleTypeStyle TComputedStyleRecord::*Field;
    float Value;
    // Compared with ValueType: a UnitCode in most rows, an AlignCode where vertical-align ends as
    // a keyword.
    uint8_t Kind;
};

// Relative font sizes refer to the parent and other em lengths to the element's own size. In
// MarginEmOfTheOwnSize, 2em of the parent's 10px gives 20px, and a margin of 2em of that gives
// 40px. The order of declarations does not matter: flex-basis:2em before font-size:10px is 20px.
// Absolute units convert at 96 pixels to the inch, so 12pt is 12 * 96 / 72 = 16.
// StaticOffsetsAreAuto keeps the number 5 while its kind is Auto, so the kind has to be read
// before the number.
const TComputedCase kComputed[] = {
    {"LargerUnder16", u"<div style='font-size:16px'><p id=s style='font-size:larger'>x</p></div>",
     &TComputedStyleRecord::font_size, 18, UnitCode::Px},
    {"SmallerUnder16", u"<div style='font-size:16px'><p id=s style='font-size:smaller'>x</p></div>",
     &TComputedStyleRecord::font_size, 13, UnitCode::Px},
    {"SmallerUnder9", u"<div style='font-size:9px'><p id=s style='font-size:smaller'>x</p></div>",
     &TComputedStyleRecord::font_size, 8, UnitCode::Px},
    {"PercentOfTheParent", u"<div style='font-size:10px'><p id=s style='font-size:150%'>x</p></div>",
     &TComputedStyleRecord::font_size, 15, UnitCode::Px},
    {"EmOfTheParent", u"<div style='font-size:10px'><p id=s style='font-size:2em'>x</p></div>",
     &TComputedStyleRecord::font_size, 20, UnitCode::Px},
    {"MarginEmOfTheOwnSize",
     u"<div style='font-size:10px'><p id=s style='font-size:2em; margin-left:2em'>x</p></div>",
     &TComputedStyleRecord::margin_left, 40, UnitCode::Px},
    {"KeywordSize", u"<p id=s style='font-size:x-large'>x</p>", &TComputedStyleRecord::font_size, 24,
     UnitCode::Px},
    {"InchesToPixels", u"<p id=s style='padding-left:1in'>x</p>", &TComputedStyleRecord::padding_left, 96,
     UnitCode::Px},
    {"PointsToPixels", u"<p id=s style='padding-left:12pt'>x</p>", &TComputedStyleRecord::padding_left, 16,
     UnitCode::Px},
    {"BorderNoneHasNoWidth", u"<p id=s style='border-left-width:10px'>x</p>",
     &TComputedStyleRecord::border_left_width, 0, UnitCode::Px},
    {"DottedBorderIsMedium", u"<p id=s style='border-left-style:dotted'>x</p>",
     &TComputedStyleRecord::border_left_width, 3, UnitCode::Px},
    {"RelativeTopFromBottom", u"<p id=s style='position:relative; bottom:10px'>x</p>",
     &TComputedStyleRecord::top, -10, UnitCode::Px},
    {"RelativeLeftWinsInLtr", u"<p id=s style='position:relative; left:5px; right:7px'>x</p>",
     &TComputedStyleRecord::right, -5, UnitCode::Px},
    {"RelativeRightWinsInRtl", u"<p id=s style='position:relative; left:5px; right:7px; direction:rtl'>x</p>",
     &TComputedStyleRecord::left, -7, UnitCode::Px},
    {"StaticOffsetsAreAuto", u"<p id=s style='top:5px'>x</p>", &TComputedStyleRecord::top, 5, UnitCode::Auto},
    {"VerticalLengthIsPx", u"<span id=s style='vertical-align:0.5em;font-size:8px'>x</span>",
     &TComputedStyleRecord::vertical_align, 4, UnitCode::Px},
    {"VerticalNumberIsBaseline", u"<span id=s style='vertical-align:4'>x</span>",
     &TComputedStyleRecord::vertical_align, 0, AlignCode::Baseline},
    {"InlineWidthIsAuto", u"<span id=s style='width:40px'>x</span>", &TComputedStyleRecord::width, 0,
     UnitCode::Auto},
    {"BlockWidthKept", u"<div id=s style='width:40px'>x</div>", &TComputedStyleRecord::width, 40,
     UnitCode::Px},
    {"LineHeightPercent", u"<p id=s style='font-size:10px; line-height:150%'>x</p>",
     &TComputedStyleRecord::line_height, 15, UnitCode::Px},
    {"WordSpacingNormalIsZero", u"<p id=s>x</p>", &TComputedStyleRecord::word_spacing, 0, UnitCode::Px},
    {"FlexBasisEmIsPx", u"<div id=s style='flex-basis:2em;font-size:10px'>x</div>",
     &TComputedStyleRecord::flex_basis, 20, UnitCode::Px},
    {"FlexBasisPercentKept", u"<div id=s style='flex:1 1 25%'>x</div>", &TComputedStyleRecord::flex_basis, 25,
     UnitCode::Percent},
    {"FlexBasisDefaultsToAuto", u"<div id=s>x</div>", &TComputedStyleRecord::flex_basis, 0, UnitCode::Auto},
    {"FlexShrinkDefaultsToOne", u"<div id=s>x</div>", &TComputedStyleRecord::flex_shrink, 1,
     UnitCode::Number},
    {"GapNormalIsZero", u"<div id=s style='display:flex'>x</div>", &TComputedStyleRecord::row_gap, 0,
     UnitCode::Px},
    {"GapEmIsPx", u"<div id=s style='gap:1em 3px;font-size:12px'>x</div>", &TComputedStyleRecord::row_gap, 12,
     UnitCode::Px},
};

class ComputedTest : public CascadeFixture, public ::testing::WithParamInterface<TComputedCase> {};

TEST_P(ComputedTest, ValueOfTheSubject) {
    const TComputedCase& c = GetParam();
    Style(u"<html><body>"_s + QString::fromUtf16(c.Body) + u"</body></html>"_s);
    const TDoubleTypeStyle& value = Computed(ById(u"s"_s)).*c.Field;
    // The number comes out of floating-point conversions, so it gets a small tolerance; the kind
    // is a code and must match exactly.
    EXPECT_NEAR(value.Value, c.Value, 0.015);
    EXPECT_EQ(value.ValueType, c.Kind);
}

INSTANTIATE_TEST_SUITE_P(Computed, ComputedTest, ::testing::ValuesIn(kComputed),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(CascadeTest, ComputedFlagsOfFloatsPositionsAndVisibility) {
    Style(u"<span id=f style='float:left'>a</span><span id=af style='float:left; position:absolute'>b</span>"
          u"<div id=z style='position:relative; z-index:0'>c</div><div id=z1 style='position:relative; "
          u"z-index:1'>d</div>"
          u"<div id=h style='visibility:hidden'>e</div><div id=o style='opacity:0'>f</div>"
          u"<div id=c style='overflow:hidden'>g</div>"_s);
    const TElement& floated = ById(u"f"_s);
    // The float turns the span's display from 2, in-line, into 1, block, while display_copy keeps
    // the 2 from before that change.
    EXPECT_EQ(Computed(floated).display, 1);
    EXPECT_EQ(Computed(floated).display_copy, 2);
    EXPECT_TRUE(floated.Style()->FCo_IsBlockNode);
    EXPECT_TRUE(floated.Style()->Sp_IsFloating);
    const TElement& absoluteFloat = ById(u"af"_s);
    // Absolute positioning cancels the float: float_ is 4, the value also expected of flex items
    // that do not float, and the floating flag is off. The display stays 2 here, unlike that of
    // the plain float above.
    EXPECT_EQ(Computed(absoluteFloat).float_, 4);
    EXPECT_EQ(Computed(absoluteFloat).display, 2);
    EXPECT_TRUE(absoluteFloat.Style()->Sp_IsAbsolutePosition);
    EXPECT_FALSE(absoluteFloat.Style()->Sp_IsFloating);
    EXPECT_TRUE(absoluteFloat.Style()->FCo_IsCoordSystemOrigin);
    EXPECT_FALSE(ById(u"z"_s).Style()->Co_IsStackingContext);
    EXPECT_TRUE(ById(u"z1"_s).Style()->Co_IsStackingContext);
    // visibility:hidden and opacity:0 both clear this one flag, so the flag alone does not tell
    // which of them hid the node.
    EXPECT_FALSE(ById(u"h"_s).Style()->Co_IsVisible);
    EXPECT_FALSE(ById(u"o"_s).Style()->Co_IsVisible);
    // overflow:hidden sets two flags: the node clips its content and is also the origin of a
    // coordinate system.
    EXPECT_TRUE(ById(u"c"_s).Style()->Co_IsClippingNode);
    EXPECT_TRUE(ById(u"c"_s).Style()->FCo_IsCoordSystemOrigin);
}

// A page with the display and float codes its subject must compute to, and whether the subject is
// a flex item, a flex container, both or neither.
struct TFlexDisplayCase {
    const char* Name;
    const char16_t* Body; // the subject has id "s"
    uint8_t Display;
    // 4 in the rows whose subject does not float; the float:right row expects 53.
    uint8_t Float;
    bool Item;
    bool Container;
};

// An in-line display becomes its block counterpart in a flex item: 2 becomes 1, inline-table
// becomes 16 and inline-flex becomes 19. FloatingInlineFlexIsAFlexBlock reaches 19 through its
// float instead, and so is a container without being an item. An absolutely positioned child takes
// no part and keeps its 2, and only direct children count, so the grandchild stays in-line as
// well.
const TFlexDisplayCase kFlexDisplays[] = {
    {"InlineChildIsBlockified", u"<div style='display:flex'><span id=s>x</span></div>", 1, 4, true, false},
    {"FloatingChildDoesNotFloat", u"<div style='display:flex'><span id=s style='float:left'>x</span></div>",
     1, 4, true, false},
    {"PositionedChildIsNoItem",
     u"<div style='display:flex'><span id=s style='position:absolute'>x</span></div>", 2, 4, false, false},
    {"ChildOfAnInlineFlexIsAnItem", u"<span style='display:inline-flex'><b id=s>x</b></span>", 1, 4, true,
     false},
    {"InlineTableItemIsATable",
     u"<div style='display:flex'><span id=s style='display:inline-table'>x</span></div>", 16, 4, true, false},
    {"InlineFlexItemIsAFlexContainer",
     u"<div style='display:flex'><span id=s style='display:inline-flex'>x</span></div>", 19, 4, true, true},
    {"FloatingInlineFlexIsAFlexBlock", u"<span id=s style='display:inline-flex;float:right'>x</span>", 19, 53,
     false, true},
    {"GrandchildIsNoItem", u"<div style='display:flex'><div><span id=s>x</span></div></div>", 2, 4, false,
     false},
};

class FlexDisplayTest : public CascadeFixture, public ::testing::WithParamInterface<TFlexDisplayCase> {};

TEST_P(FlexDisplayTest, ItemsAreBlocksOfTheirOwnThatDoNotFloat) {
    const TFlexDisplayCase& c = GetParam();
    Style(u"<html><body>"_s + QString::fromUtf16(c.Body) + u"</body></html>"_s);
    const TElement& node = ById(u"s"_s);
    EXPECT_EQ(Computed(node).display, c.Display);
    EXPECT_EQ(Computed(node).float_, c.Float);
    // The two flags are independent: an inline-flex inside a flex box has both, while an
    // absolutely positioned child of one has neither.
    EXPECT_EQ(node.Style()->Co_IsFlexItem, c.Item);
    EXPECT_EQ(node.Style()->Co_IsFlexContainer, c.Container);
    // Both lay their content out in a coordinate system of their own.
    if (c.Item || c.Container)
        EXPECT_TRUE(node.Style()->FCo_IsCoordSystemOrigin);
    // A block at the specified stage too, so that no pass treats it as in-line content.
    if (c.Item)
        EXPECT_FALSE(node.Style()->Sp_IsInLineModifier);
}

INSTANTIATE_TEST_SUITE_P(FlexDisplay, FlexDisplayTest, ::testing::ValuesIn(kFlexDisplays),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(CascadeTest, TableHeaderCellsCentreAndTablesKeepSeparateBorders) {
    Style(u"<div style='border-collapse:collapse'><table id=t><tr><th id=h>a<td id=d>b</table></div>"_s);
    // The alignment differs by cell type without any rule in the page: th is centred, td keeps the
    // start alignment.
    EXPECT_EQ(Computed(ById(u"h"_s)).text_align, AlignCode::Center);
    EXPECT_EQ(Computed(ById(u"d"_s)).text_align, AlignCode::InternalStart);
    // border-collapse is an inherited property in CSS, so the collapse on the surrounding DIV
    // would reach the table if the table did not set a value of its own.
    EXPECT_EQ(Computed(ById(u"t"_s)).border_collapse, 2);
}

// A display code with the flags expected after it is applied: the Sp fields and Ignore for
// SetSpecifiedDisplayProperties, the Co fields for SetComputedDisplayProperties.
struct TDisplayCase {
    uint8_t Display;
    bool SpBlock, SpInline, SpTableElement, SpInLineBlock, Ignore;
    bool CoBlock, CoInline, CoTable, CoTableCell, CoInLineBlock, CoTableElement;
};

// At the specified stage each code sets exactly one of the five columns. The computed stage can
// combine them: 10 is both a table cell and a table element, 16 a block and a table, 17 an in-line
// block and a table. Code 18 sets Ignore and nothing else, and 0 gives the same flags as 2.
const TDisplayCase kDisplays[] = {
    {1, true, false, false, false, false, true, false, false, false, false, false},
    {2, false, true, false, false, false, false, true, false, false, false, false},
    {3, true, false, false, false, false, true, false, false, false, false, false},
    {4, false, false, true, false, false, false, false, false, false, false, true},
    {10, false, false, true, false, false, false, false, false, true, false, true},
    {11, false, false, true, false, false, false, false, false, false, false, true},
    {12, false, false, false, true, false, false, false, false, false, true, false},
    {13, false, true, false, false, false, false, true, false, false, false, false},
    {16, true, false, false, false, false, true, false, true, false, false, false},
    {17, false, false, false, true, false, false, false, true, false, true, false},
    {18, false, false, false, false, true, false, false, false, false, false, false},
    {0, false, true, false, false, false, false, true, false, false, false, false},
};

class DisplayTest : public CascadeFixture, public ::testing::WithParamInterface<TDisplayCase> {};

TEST_P(DisplayTest, FlagsOfBothStages) {
    const TDisplayCase& c = GetParam();
    // The cascade has already classified this paragraph as a block, so the calls below must also
    // clear what it left behind: for code 2 the block flags have to be off again.
    Style(u"<p id=s>x</p>"_s);
    TElement& node = ById(u"s"_s);
    TStyle& style = *node.Style();
    // Two flags from outside the display groups are raised first. They are checked at the end, so
    // a setter that wiped more than its own group would be noticed.
    style.Co_IsStackingContext = style.Sp_IsFloating = true;
    // 18 raises FSp_Ignore, and the next call has to lower it again for every other code. This
    // shows that a call replaces the whole group instead of adding to it.
    node.SetSpecifiedDisplayProperties(18);
    node.SetSpecifiedDisplayProperties(c.Display);
    node.SetComputedDisplayProperties(c.Display);
    EXPECT_EQ(style.Sp_IsBlockNode, c.SpBlock);
    EXPECT_EQ(style.Sp_IsInlineNode, c.SpInline);
    // For an element the in-line flag and the modifier flag go together, so one column serves
    // both. Text nodes differ, as TextNodesAreInlineButNoModifiers checks.
    EXPECT_EQ(style.Sp_IsInLineModifier, c.SpInline);
    EXPECT_EQ(style.Sp_IsTableElement, c.SpTableElement);
    EXPECT_EQ(style.Sp_IsInLineBlock, c.SpInLineBlock);
    EXPECT_EQ(style.FSp_Ignore, c.Ignore);
    EXPECT_EQ(style.FCo_IsBlockNode, c.CoBlock);
    EXPECT_EQ(style.Co_IsInlineNode, c.CoInline);
    EXPECT_EQ(style.FCo_IsInLineModifier, c.CoInline);
    EXPECT_EQ(style.FCo_IsTable, c.CoTable);
    EXPECT_EQ(style.FCo_IsTableCell, c.CoTableCell);
    EXPECT_EQ(style.FCo_IsInLineBlock, c.CoInLineBlock);
    EXPECT_EQ(style.Co_IsTableElement, c.CoTableElement);
    // Flags outside the display groups stay.
    EXPECT_TRUE(style.Co_IsStackingContext);
    EXPECT_TRUE(style.Sp_IsFloating);
}

// No name function is given, so the cases are numbered by their position in the table; a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Display, DisplayTest, ::testing::ValuesIn(kDisplays));

TEST_F(CascadeTest, TextNodesAreInlineButNoModifiers) {
    Style(u"<p id=s>x</p>"_s);
    // The paragraph's only child is its text. The cast gives null for any other kind of node, and
    // the assertion stops the test before the pointer is used.
    auto* text = dynamic_cast<TNodeExt*>(ById(u"s"_s).firstChild());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->Style()->Co_IsInlineNode);
    EXPECT_FALSE(text->Style()->FCo_IsInLineModifier);
}

// The kinds of the generated children, in order: "auto[text]", "auto[img]", "auto[]", "p"...
QString Children(const TNode& aNode) {
    QString text;
    for (const TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
        if (!text.isEmpty())
            text += u' ';
        // This check is what makes the static_cast below valid; other nodes are listed by name
        // only.
        if (child->Is_AUTO_TAG()) {
            const auto& generated = static_cast<const TAUTO_Element&>(*child);
            text += generated.FIsBefore ? u"before["_s : u"after["_s;
            // Only the first child of a generated node is shown, a text by its value and anything
            // else by its name. Without a child the brackets stay empty, which is how content:none
            // appears as "before[]".
            if (const TNode* inner = child->firstChild())
                text += inner->nodeType() == NodeType::Text ? inner->nodeValue() : inner->nodeName();
            text += u']';
        } else {
            text += child->nodeName();
        }
    }
    return text;
}

// A sheet and a body, with the child list of the subject in the notation of the function Children
// above.
struct TGeneratedCase {
    const char* Name;
    const char16_t* Sheet;
    const char16_t* Body;
    const char16_t* Children; // of the element with id "s"
};

// The generated nodes enclose the real children: before comes first and after last, even in an
// element that is otherwise empty. The first row also mixes the two spellings, ::before and
// :after, which must work alike. A url() as content gives an image element in place of a text.
const TGeneratedCase kGenerated[] = {
    {"BeforeFirstAfterLast", u"#s::before {content:'a'} #s:after {content:'z'}", u"<p id=s><b>x</b></p>",
     u"before[a] b after[z]"},
    {"EmptyElementGetsBoth", u"#s::before {content:'a'} #s::after {content:'z'}", u"<p id=s></p>",
     u"before[a] after[z]"},
    {"NoneStillMakesTheNode", u"#s::before {content:none}", u"<p id=s>x</p>", u"before[] #text"},
    {"UrlMakesAnImage", u"#s::before {content:url(i.png)}", u"<p id=s>x</p>", u"before[img] #text"},
    {"VoidElementGetsNone", u"br::before {content:'a'} #s::before {content:'b'}", u"<p id=s><br>x</p>",
     u"before[b] br #text"},
};

class GeneratedTest : public CascadeFixture, public ::testing::WithParamInterface<TGeneratedCase> {};

TEST_P(GeneratedTest, ChildrenOfTheSubject) {
    const TGeneratedCase& c = GetParam();
    // The style is kept because the test runs the selection a second time on the same document.
    TDocumentStyle& style =
        Style(u"<html><head><style>"_s + QString::fromUtf16(c.Sheet) + u"</style></head><body>"_s +
              QString::fromUtf16(c.Body) + u"</body></html>"_s);
    EXPECT_EQ(Children(ById(u"s"_s)), QString::fromUtf16(c.Children));
    // Selecting again gives the same nodes, not a second set.
    style.SelectAndCompute();
    EXPECT_EQ(Children(ById(u"s"_s)), QString::fromUtf16(c.Children));
}

INSTANTIATE_TEST_SUITE_P(Generated, GeneratedTest, ::testing::ValuesIn(kGenerated),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(CascadeTest, GeneratedNodeTakesItsOwnRulesAndInherits) {
    Style(u"<style>#s {color:blue} #s::before {content:'a'; display:block}</style><p id=s>x</p>"_s);
    // With a ::before rule in force, the first child of the paragraph is the generated node and no
    // longer its text.
    const auto* before = dynamic_cast<const TNodeExt*>(ById(u"s"_s).firstChild());
    ASSERT_TRUE(before != nullptr && before->Is_AUTO_TAG());
    EXPECT_TRUE(StyleInfoOf(*before).SelfManagedStyle());
    EXPECT_EQ(Computed(*before).display, 1);
    // The node's own rule sets only content and display, so the Blue is inherited from the
    // paragraph.
    EXPECT_EQ(Computed(*before).color.Value, Blue);
    // The generated node has a specified record separate from its parent's, so its display:block
    // does not reach the paragraph.
    EXPECT_NE(StyleInfoOf(*before).Specified(), StyleInfoOf(ById(u"s"_s)).Specified());
}

// A hub that answers every sheet at once from its memory: "a.css" imports "b.css"; any other
// address is a sheet that imports nothing.
// The English labels of the printed header lines, as the interface texts give them.
class TLabelTexts final : public TUITextSource {
public:
    // Five indices have a label and any other gives an empty string, so a header line that asked
    // for a wrong index would lack its label in the compared text.
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        switch (aIndex) {
        case 92:
            return u"From"_s;
        case 95:
            return u"To"_s;
        case 98:
            return u"Subject"_s;
        case 99:
            return u"Date"_s;
        case 100:
            return u"Newsgroup"_s;
        default:
            return {};
        }
    }
};

// The children of the print header block at the top of BODY, "|" between them: a text by its
// text, an element by its name; "none" when BODY starts with no generated node.
QString PrintHeaderLines(const TElement& aBody) {
    const TNode* block = aBody.firstChild();
    // The header block is a generated node of the before kind. A page without one starts with an
    // ordinary element, and a leading after node does not count either.
    if (block == nullptr || !block->Is_AUTO_TAG() || !static_cast<const TAUTO_Element&>(*block).FIsBefore)
        return u"none"_s;
    QStringList lines;
    // Direct children only. A value with markup in it appears here as one text with its angle
    // brackets; had it been parsed, its elements would show up as names.
    for (const TNode* child = block->firstChild(); child != nullptr; child = child->nextSibling())
        lines.append(child->nodeType() == NodeType::Text ? child->nodeValue() : child->nodeName().toLower());
    return lines.join(u'|');
}

// The headers of one message and the lines expected at the top of the page, joined as
// PrintHeaderLines does it.
struct TPrintHeaderCase {
    const char* Name;
    TMessageHeaders Headers;
    const char16_t* Lines;
};

// Each filled field gives a text "Label : value" and a br, and one more br closes the block. With
// only a sender this is "From : Ann|br|br"; with no field filled just the closing br remains, as
// in WebPage. Empty fields leave no blank line. Several newsgroups are joined by a comma and a
// space, on a line after the date.
const TPrintHeaderCase kPrintHeaders[] = {
    {"MailWithMarkupInItsSubject",
     {u"Ann <ann@example.org>"_s,
      u"Bob <bob@example.org>"_s,
      u"<b>Tom & Jerry</b> &amp; <script>x()</script>"_s,
      u"19/12/2026 10:00"_s,
      {}},
     u"From : Ann <ann@example.org>|br|To : Bob <bob@example.org>|br|"
     u"Subject : <b>Tom & Jerry</b> &amp; <script>x()</script>|br|Date : 19/12/2026 10:00|br|br"},
    {"NewsWithoutRecipients",
     {u"Ann"_s, {}, u"Re: tabs"_s, u"18/12/2026"_s, {u"comp.lang.c"_s, u"alt.test"_s}},
     u"From : Ann|br|Subject : Re: tabs|br|Date : 18/12/2026|br|Newsgroup : comp.lang.c, alt.test|br|br"},
    {"MessageWithoutSubjectOrDate", {u"Ann"_s, {}, {}, {}, {}}, u"From : Ann|br|br"},
    {"WebPage", {}, u"br"},
};

class PrintHeaderTest : public CascadeFixture, public ::testing::WithParamInterface<TPrintHeaderCase> {
protected:
    // The labels come from a text source set outside the document, so it has to be in place before
    // the test body lays out a header.
    void SetUp() override { SetUITextSource(&Labels); }
    // Labels is a member of the test object, so the pointer to it is withdrawn before the object
    // is destroyed.
    void TearDown() override { SetUITextSource(nullptr); }
    TLabelTexts Labels;
};

TEST_P(PrintHeaderTest, BodyStartsWithTheHeaderLinesWhilePrinted) {
    const TPrintHeaderCase& c = GetParam();
    // Load and not Style, because the headers must be set before the nodes are selected and
    // computed.
    TDocumentStyle& style = Load(u"<html><body><p id=s>Text</p></body></html>"_s);
    style.SetPrintHeaders(&c.Headers);
    style.SelectAndCompute();
    ASSERT_NE(Document->BODYNode(), nullptr);
    EXPECT_EQ(PrintHeaderLines(*Document->BODYNode()), QString::fromUtf16(c.Lines));
    // The markup in a value is text: no element of it reaches the tree.
    EXPECT_EQ(ById(u"s"_s).previousSibling(), Document->BODYNode()->firstChild());
    const auto* block = dynamic_cast<const TNodeExt*>(Document->BODYNode()->firstChild());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Computed(*block).display, 2);
    // Laid out for paper again: still one block; for the screen: none.
    style.SelectAndCompute();
    EXPECT_EQ(PrintHeaderLines(*Document->BODYNode()), QString::fromUtf16(c.Lines));
    // A null pointer switches the header off. The existing block goes when the selection runs
    // again, which is why SelectAndCompute follows.
    style.SetPrintHeaders(nullptr);
    style.SelectAndCompute();
    EXPECT_EQ(PrintHeaderLines(*Document->BODYNode()), u"none"_s);
}

INSTANTIATE_TEST_SUITE_P(PrintHeader, PrintHeaderTest, ::testing::ValuesIn(kPrintHeaders),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Every answer is Ready straight away, so a single Load reads all sheets including nested imports,
// with nothing to wait for.
class TInstantLoader final : public TStyleSheetLoader {
public:
    TStyleSheetAnswer LoadStyle(const TURI& aURI, const TURI& /*aReferer*/) override {
        // Counted before it is used below, so the first answer has resource ID 1 and no two
        // answers of one loader share an ID.
        ++Requests;
        TStyleSheetAnswer answer;
        answer.State = TStyleSheetAnswer::TState::Ready;
        answer.ResourceID = static_cast<uint32_t>(Requests);
        answer.ContentType = u"text/css"_s;
        const QString name = aURI.FileName();
        // Any sheet but a.css gets one rule for the class named like the file: "c.css" gives ".c
        // {color:red}". A leaf in the tree can thus be traced to the sheet it came from.
        answer.Text = name == u"a.css"_s ? u"@import 'b.css'; .a {color:red}"_s
                                         : u"."_s + name.section(u'.', 0, 0) + u" {color:red}"_s;
        return answer;
    }
    int Requests = 0;
};

TEST_F(CascadeTest, SheetsAnsweredAtOnceAreReadWithTheirImports) {
    TInstantLoader loader;
    // Set before Load, which hands the pointer to the style context just ahead of reading the
    // sheets.
    Loader = &loader;
    Load(u"<link rel=stylesheet href=a.css><style>@import 'c.css'; @import ''; p {color:red}</style>"_s);
    // The empty import asks for nothing: it would name the page itself.
    EXPECT_EQ(loader.Requests, 3);
    // The rules of an imported sheet stand before those of the sheet that imports it: .b before
    // .a, and .c before p. The LINK comes first in the page, so its two leaves precede those of
    // the STYLE element.
    EXPECT_EQ(Leaves(), u".b (initial); .a (initial); .c (initial); p (initial)"_s);
}

// Imports side by side would multiply requests without end: a document asks for so many sheets.
TEST_F(CascadeTest, SheetsPerDocumentAreCapped) {
    TInstantLoader loader;
    Loader = &loader;
    QString sheet;
    // 50 more imports than the limit, each with a different address, so that none could be left
    // out as a repeat of another.
    for (int i = 0; i < TStyleDocument::MaxSheets + 50; ++i)
        sheet += u"@import 's%1.css';"_s.arg(i);
    Load(u"<style>"_s + sheet + u"</style>"_s);
    // The requests stop exactly at the limit. The STYLE element holding the imports is part of the
    // page and makes no request itself.
    EXPECT_EQ(loader.Requests, TStyleDocument::MaxSheets);
}

// Nested relative sizes stop growing: the size stays a finite number of pixels.
TEST_F(CascadeTest, NestedRelativeFontSizesStayFinite) {
    QString page;
    for (int i = 0; i < 60; ++i)
        page += u"<div style='font-size:10em'>"_s;
    // The paragraph has no size of its own and inherits that of the innermost DIV.
    page += u"<p id=s>x</p>"_s;
    Style(page);
    const float size = Computed(ById(u"s"_s)).font_size.Value;
    EXPECT_TRUE(std::isfinite(size));
    // Sixty factors of ten would multiply the starting size by 10^60, far beyond the largest float
    // of about 3.4 * 10^38, so without a limit the size would become infinite.
    EXPECT_LE(size, 10000.0f);
}

} // namespace
