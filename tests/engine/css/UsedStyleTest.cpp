// The used stage (what applies per display kind, flags, percentages, limits) and the actual stage
// (the box in device pixels, rounded by edges).
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/DeviceRounding.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/css/ViewportOverflow.h"
#include "engine/dom/Style.h"

using namespace Qt::StringLiterals;

namespace {

struct TRoundCase {
    float Value;
    int32_t Expected;
};

TEST(DeviceRound, HalvesGoAwayFromZeroAndRunawayValuesStopAtTheEnds) {
    const TRoundCase cases[] = {
        {0.0f, 0},
        {0.49f, 0},
        {0.5f, 1},
        {-0.5f, -1},
        {-0.49f, 0},
        {1.25f * -0.4f, -1},
        {1.25f * 0.4f, 1},
        {11.65f, 12},
        {26.65f, 27},
        {-2.5f, -3},
        {1e30f, std::numeric_limits<int32_t>::max()},
        {-1e30f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min()},
        {std::nanf(""), 0},
    };
    for (const TRoundCase& c : cases)
        EXPECT_EQ(DeviceRound(c.Value), c.Expected) << c.Value;
}

class UsedStyleTest : public CascadeFixture {
protected:
    // Styles aHtml and runs the used stage on every element with an id in aIds.
    TElement& Used(const QString& aHtml, const QString& aId) {
        Style(aHtml);
        TElement& element = ById(aId);
        Calculator.Us_CopyStyle(element);
        return element;
    }
    [[nodiscard]] static const TUsedStyleRecord& UsedOf(const TNodeExt& aNode) {
        return StyleInfoOf(aNode).Used;
    }
    [[nodiscard]] static const TActualStyleInfoRecord& ActualOf(const TNodeExt& aNode) {
        return StyleInfoOf(aNode).Actual;
    }

    // Declared before Calculator, which is built from it, as members are initialised in order of
    // declaration. The calculator keeps seeing this object: tests set PPIRatio or DCMarginLeft on
    // it after construction and expect scaled results.
    TUsedStyleDocument Doc;
    TUsedStyleCalculator Calculator {Doc};
};

struct TBoxCase {
    const char* Name;
    const char16_t* Html; // the subject has id "s"
    float MarginLeft, MarginTop, PaddingLeft, PaddingTop;
};

TEST_F(UsedStyleTest, TablePartsKeepOrLoseMarginsAndPaddings) {
    // The universal rule puts 5px margins and 3px paddings on each element, table parts included,
    // so a 0 in the cases below means the used stage removed the value. A cell thus ends with
    // margin 0 and padding 3.
    const QString sheet = u"<style>*{margin:5px;padding:3px}</style>"_s;
    const TBoxCase cases[] = {
        {"cell keeps padding, loses margin", u"<table><tr><td id=s>x</td></tr></table>", 0, 0, 3, 3},
        {"row loses both", u"<table><tr id=s><td>x</td></tr></table>", 0, 0, 0, 0},
        {"row group loses both", u"<table><tbody id=s><tr><td>x</td></tr></tbody></table>", 0, 0, 0, 0},
        {"caption keeps both", u"<table><caption id=s>c</caption><tr><td>x</td></tr></table>", 5, 5, 3, 3},
        {"block keeps both", u"<div id=s>x</div>", 5, 5, 3, 3},
    };
    for (const TBoxCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TUsedStyleRecord& u = UsedOf(Used(sheet + QString::fromUtf16(c.Html), u"s"_s));
        EXPECT_FLOAT_EQ(u.margin_left.Value, c.MarginLeft);
        EXPECT_FLOAT_EQ(u.margin_top.Value, c.MarginTop);
        EXPECT_FLOAT_EQ(u.padding_left.Value, c.PaddingLeft);
        EXPECT_FLOAT_EQ(u.padding_top.Value, c.PaddingTop);
        EXPECT_EQ(u.margin_left.ValueType, UnitCode::Px);
    }
}

struct TWidthCase {
    const char* Name;
    const char16_t* Html;
    uint8_t WidthKind;
    float Width;
    uint8_t MinWidthKind;
};

TEST_F(UsedStyleTest, WidthKindsByWhatTheBoxIs) {
    // Auto becomes ShrinkToFit for boxes sized by their content: absolutely placed, floated,
    // inline-block, and buttons even as blocks. A plain span drops its width:100px and
    // min-width:20px, giving auto and 0; position:absolute makes it a block-like box, so there the
    // 100px counts.
    const TWidthCase cases[] = {
        {"absolute auto shrinks", u"<div id=s style='position:absolute'>x</div>", UnitCode::ShrinkToFit, 0,
         UnitCode::Px},
        {"float auto shrinks", u"<div id=s style='float:left'>x</div>", UnitCode::ShrinkToFit, 0,
         UnitCode::Px},
        {"inline-block auto shrinks", u"<span id=s style='display:inline-block'>x</span>",
         UnitCode::ShrinkToFit, 0, UnitCode::Px},
        {"block button auto shrinks", u"<button id=s style='display:block'>x</button>", UnitCode::ShrinkToFit,
         0, UnitCode::Px},
        {"static block auto stays", u"<div id=s>x</div>", UnitCode::Auto, 0, UnitCode::Px},
        {"span ignores its width", u"<span id=s style='width:100px;min-width:20px'>x</span>", UnitCode::Auto,
         0, UnitCode::Px},
        {"absolute span keeps it", u"<span id=s style='position:absolute;width:100px'>x</span>", UnitCode::Px,
         100, UnitCode::Px},
        {"block keeps px", u"<div id=s style='width:40px'>x</div>", UnitCode::Px, 40, UnitCode::Px},
    };
    for (const TWidthCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElement& node = Used(QString::fromUtf16(c.Html), u"s"_s);
        const TUsedStyleRecord& u = UsedOf(node);
        EXPECT_EQ(u.width.ValueType, c.WidthKind);
        EXPECT_FLOAT_EQ(u.width.Value, c.Width);
        EXPECT_FLOAT_EQ(u.min_width.Value, 0);
        EXPECT_EQ(node.Style()->Us_WidthIsAutoOrShrinkToFit,
                  c.WidthKind == UnitCode::Auto || c.WidthKind == UnitCode::ShrinkToFit);
    }
}

struct TAlignCase {
    const char* Name;
    const char16_t* Html;
    bool TextLeft, TextRight, TextCenter, BlkLeft, BlkRight, BlkCenter;
};

TEST_F(UsedStyleTest, AlignmentFlagsFromTextAlignAndDirection) {
    // In each row exactly one text flag and one block flag is set. The values start and end are
    // resolved by direction: under rtl, end means left and start means right. justify counts as
    // left. An explicit right or center moves the text flag only and leaves the block on the left;
    // start under rtl moves both.
    const TAlignCase cases[] = {
        {"center ltr", u"<div id=s style='text-align:center'>x</div>", false, false, true, true, false,
         false},
        {"right", u"<div id=s style='text-align:right'>x</div>", false, true, false, true, false, false},
        {"end rtl", u"<div id=s style='text-align:end;direction:rtl'>x</div>", true, false, false, true,
         false, false},
        {"start rtl", u"<div id=s style='text-align:start;direction:rtl'>x</div>", false, true, false, false,
         true, false},
        {"justify", u"<div id=s style='text-align:justify'>x</div>", true, false, false, true, false, false},
    };
    for (const TAlignCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStyle& s = *Used(QString::fromUtf16(c.Html), u"s"_s).Style();
        EXPECT_EQ(s.Us_IsLeftAlignedText, c.TextLeft);
        EXPECT_EQ(s.Us_IsRightAlignedText, c.TextRight);
        EXPECT_EQ(s.Us_IsCenterAlignedText, c.TextCenter);
        EXPECT_EQ(s.Us_IsLeftAlignedBlk, c.BlkLeft);
        EXPECT_EQ(s.Us_IsRightAlignedBlk, c.BlkRight);
        EXPECT_EQ(s.Us_IsCenterAlignedBlk, c.BlkCenter);
    }
    // The internal centring of an align attribute centres the text and the block.
    Style(u"<div id=s>x</div>"_s);
    TElement& centred = ById(u"s"_s);
    // The code is written straight into the computed record. That has to happen between Style and
    // Us_CopyStyle, which reads it, so the helper Used, which runs both in one go, does not fit
    // here.
    StyleInfoOf(centred).Computed.text_align = AlignCode::InternalCenter;
    Calculator.Us_CopyStyle(centred);
    EXPECT_TRUE(centred.Style()->Us_IsCenterAlignedText);
    EXPECT_TRUE(centred.Style()->Us_IsCenterAlignedBlk);
    EXPECT_FALSE(centred.Style()->Us_IsLeftAlignedBlk);
}

struct TCollapseCase {
    const char* Name;
    const char16_t* Html;
    bool Top, Bottom;
};

TEST_F(UsedStyleTest, MarginsCollapseThroughSidesWithoutBorderPaddingOrOrigin) {
    // Top and bottom are judged apart: a 1px top border stops only the top. A border of style
    // hidden has no width whatever the rule says, so 5px hidden leaves both sides open. A padding
    // of 0.01px is still treated as none; 2px is not. A float starts its own formatting context
    // and closes both sides.
    const TCollapseCase cases[] = {
        {"plain block", u"<div id=s>x</div>", true, true},
        {"floated block is an origin", u"<div id=s style='float:left'>x</div>", false, false},
        {"top border", u"<div id=s style='border-top:1px solid'>x</div>", false, true},
        {"hidden border does not count", u"<div id=s style='border-top:5px hidden'>x</div>", true, true},
        {"bottom padding", u"<div id=s style='padding-bottom:2px'>x</div>", true, false},
        {"padding within the tolerance", u"<div id=s style='padding-top:0.01px'>x</div>", true, true},
    };
    for (const TCollapseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStyle& s = *Used(QString::fromUtf16(c.Html), u"s"_s).Style();
        EXPECT_EQ(s.Us_TopCollapses, c.Top);
        EXPECT_EQ(s.Us_BottomCollapses, c.Bottom);
    }
}

TEST_F(UsedStyleTest, ContextValuesOffsetsLineHeightAndBorderFlags) {
    TElement& inner = Used(u"<div style='text-align:right;text-indent:7px'><span id=s style='line-height:1.5;"
                           u"font-size:16px;top:3px;vertical-align:super;clear:left;overflow:hidden;"
                           u"border-top:2px solid;border-left:2px solid transparent'>x</span></div>"_s,
                           u"s"_s);
    const TUsedStyleRecord& u = UsedOf(inner);
    EXPECT_FLOAT_EQ(u.line_height.Value, 24);
    EXPECT_EQ(u.line_height.ValueType, UnitCode::Px);
    // Not positioned: offsets are auto 0.
    EXPECT_EQ(u.top.ValueType, UnitCode::Auto);
    EXPECT_FLOAT_EQ(u.top.Value, 0);
    // An in-line box keeps its vertical alignment, takes its block's text alignment, clears nothing
    // and does not clip.
    EXPECT_EQ(u.vertical_align.ValueType, AlignCode::Super);
    EXPECT_EQ(u.text_align, AlignCode::Right);
    EXPECT_FLOAT_EQ(u.text_indent.Value, 7);
    EXPECT_EQ(u.clear, 1);
    EXPECT_EQ(u.overflow_x, 1);
    // A border needs a visible style and a visible colour to be flagged: the top one is 2px solid,
    // the left one has the same width but is transparent, and the bottom one was never set.
    EXPECT_TRUE(inner.Style()->Us_HasTopBorder);
    EXPECT_FALSE(inner.Style()->Us_HasLeftBorder);
    EXPECT_FALSE(inner.Style()->Us_HasBottomBorder);

    TElement& moved = Used(u"<div id=s style='position:relative;top:-10.5px;z-index:2;line-height:normal;"
                           u"background-color:transparent;vertical-align:top'>x</div>"_s,
                           u"s"_s);
    const TUsedStyleRecord& m = UsedOf(moved);
    // Relative placement makes the offset count. It keeps its fraction here; rounding it to a
    // whole device pixel belongs to the actual stage.
    EXPECT_FLOAT_EQ(m.top.Value, -10.5f);
    EXPECT_EQ(m.line_height.ValueType, UnitCode::Normal);
    EXPECT_EQ(m.background_color.Value, ColorCode::NoColor);
    // A block aligns on the baseline whatever it asks.
    EXPECT_EQ(m.vertical_align.ValueType, AlignCode::Baseline);
}

struct TLimitCase {
    const char* Name;
    const char16_t* Style;
    float Width;
    float Height;
};

TEST_F(UsedStyleTest, LimitsApplyBeyondTheTolerance) {
    // The tolerance lets 100.01px pass a 100px maximum, while 101px is cut to 100. The minimum has
    // the last word: 50 would be cut to 20, but the result is 30. In the percent row both values
    // resolve against the available width of 200, so 100 is cut to 60. An auto size reads 0.
    const TLimitCase cases[] = {
        {"within the tolerance", u"width:100.01px;max-width:100px", 100.01f, 0},
        {"over the maximum", u"width:101px;max-width:100px", 100, 0},
        {"under the minimum", u"width:10px;min-width:30px", 30, 0},
        {"minimum beats maximum", u"width:50px;max-width:20px;min-width:30px", 30, 0},
        {"height limits", u"height:5px;min-height:8px", 0, 8},
        {"percent against the available", u"width:50%;max-width:30%", 60, 0},
    };
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElement& node = Used(u"<div id=s style='"_s + QString::fromUtf16(c.Style) + u"'>x</div>"_s, u"s"_s);
        TUsedStyleCalculator::Us_CalculateBox(node, 200, 100);
        EXPECT_FLOAT_EQ(UsedOf(node).width.Value, c.Width);
        EXPECT_FLOAT_EQ(UsedOf(node).height.Value, c.Height);
    }
    // Each room offered resolves the percentages again, from the computed values.
    TElement& offered = Used(u"<div id=s style='width:50%;height:10%;padding-left:10%'>x</div>"_s, u"s"_s);
    // With no room offered, each percentage resolves to 0. Had that replaced the percentage, the
    // second call could only give 0 again; instead it yields 50% of 400 = 200, 10% of 300 = 30,
    // and 10% of the width 400 = 40 for the padding.
    TUsedStyleCalculator::Us_CalculateBox(offered, 0, 0);
    TUsedStyleCalculator::Us_CalculateBox(offered, 400, 300);
    EXPECT_FLOAT_EQ(UsedOf(offered).width.Value, 200);
    EXPECT_FLOAT_EQ(UsedOf(offered).height.Value, 30);
    EXPECT_FLOAT_EQ(UsedOf(offered).padding_left.Value, 40);
    // An auto width raised by a minimum keeps its kind.
    TElement& raised = Used(u"<div id=s style='min-width:30px'>x</div>"_s, u"s"_s);
    TUsedStyleCalculator::Us_CheckMaxMinDimensions(raised);
    EXPECT_EQ(UsedOf(raised).width.ValueType, UnitCode::Auto);
    EXPECT_FLOAT_EQ(UsedOf(raised).width.Value, 30);
}

TEST_F(UsedStyleTest, ImageLimitsKeepTheAspectRatio) {
    TElement& image = Used(u"<div id=s style='width:200px;height:100px;max-width:100px'>x</div>"_s, u"s"_s);
    // The ratio is width over height. Cutting the width from 200 to 100 brings the height to 100 /
    // 2 = 50; in the second half, cutting the height to 25 brings the width to 25 × 2 = 50. The
    // ratio is an argument, so a plain div will do as the subject.
    TUsedStyleCalculator::Us_CheckMaxMinImgDimensions(image, 2);
    EXPECT_FLOAT_EQ(UsedOf(image).width.Value, 100);
    EXPECT_FLOAT_EQ(UsedOf(image).height.Value, 50);

    TElement& tall = Used(u"<div id=s style='width:200px;height:100px;max-height:25px'>x</div>"_s, u"s"_s);
    TUsedStyleCalculator::Us_CheckMaxMinImgDimensions(tall, 2);
    EXPECT_FLOAT_EQ(UsedOf(tall).width.Value, 50);
    EXPECT_FLOAT_EQ(UsedOf(tall).height.Value, 25);
}

TEST_F(UsedStyleTest, PercentMarginsReportTheAxisThatChanged) {
    TElement& node = Used(u"<div id=s style='margin-left:10%;padding-top:5%'>x</div>"_s, u"s"_s);
    bool widthChanged = false;
    bool heightChanged = false;
    // 300 is the width offered, and both percentages use it, the vertical padding too: 10% gives
    // 30 and 5% gives 15. The changed left margin is reported in the first flag, the changed top
    // padding in the second.
    TUsedStyleCalculator::Us_CalculateBox_pct(node, 300, widthChanged, heightChanged);
    EXPECT_TRUE(widthChanged);
    EXPECT_TRUE(heightChanged);
    EXPECT_FLOAT_EQ(UsedOf(node).margin_left.Value, 30);
    EXPECT_FLOAT_EQ(UsedOf(node).padding_top.Value, 15);
    // The same width again changes nothing.
    TUsedStyleCalculator::Us_CalculateBox_pct(node, 300, widthChanged, heightChanged);
    // Both flags were still true from the first call, so the method has to write false itself and
    // not merely leave them alone.
    EXPECT_FALSE(widthChanged);
    EXPECT_FALSE(heightChanged);
}

TEST_F(UsedStyleTest, BackgroundPercentPositionsNeedADecodedImage) {
    TElement& node =
        Used(u"<div id=s style='background-position:50% 100%;border:2px solid;margin:4px'>x</div>"_s, u"s"_s);
    node.Layout().width = 312; // 300 padding box + 2 × (4 margin + 2 border)
    node.Layout().height = 62;
    // Not decoded yet, although a size is given. With this, as with no image at all, the call
    // returns false and the position stays a percentage.
    const TBackgroundImageInfo pending {false, 100, 20};
    EXPECT_FALSE(Calculator.Us_CalculateBackgroundPosition(StyleInfoOf(node).Computed, node, &pending));
    EXPECT_FALSE(Calculator.Us_CalculateBackgroundPosition(StyleInfoOf(node).Computed, node, nullptr));
    EXPECT_EQ(UsedOf(node).background_position_h.ValueType, UnitCode::Percent);
    const TBackgroundImageInfo image {true, 100, 20};
    EXPECT_TRUE(Calculator.Us_CalculateBackgroundPosition(StyleInfoOf(node).Computed, node, &image));
    // A percentage is taken of the space the image leaves free: 50% of 300 - 100 gives 100, and
    // 100% of 50 - 20 gives 30, where 50 is the height 62 less 2 × (4 + 2).
    EXPECT_FLOAT_EQ(UsedOf(node).background_position_h.Value, 100);
    EXPECT_FLOAT_EQ(UsedOf(node).background_position_v.Value, 30);
}

TEST_F(UsedStyleTest, ActualBoxRoundsEdgesSoThePartsAddUp) {
    Doc.PPIRatio = 1.25f;
    TElement& node = Used(u"<div id=s style='margin:1px;border:1px solid;padding:1px;width:10px;height:10px;"
                          u"outline:2px solid;text-indent:3px;letter-spacing:-0.4px'>x</div>"_s,
                          u"s"_s);
    TFinalCoords& fc = node.Layout().FinalCoords;
    // left_double holds the exact start and left its rounded twin. Edges are added up from 10.4,
    // but the parts are differences between whole edges, so the first margin is measured from 10:
    // 12 - 10 = 2, although 1.25 alone would round to 1.
    fc.left_double = 10.4f;
    fc.left = 10;
    fc.top_double = 0;
    fc.top = 0;
    Calculator.Ac_CopyStyle(node);
    // Letter spacing has a call of its own and is rounded alone: -0.4 × 1.25 = -0.5 gives -1.
    Calculator.Ac_CopyLetterSpacing(node);
    const TActualStyleInfoRecord& a = ActualOf(node);
    // Edges at 11.65, 12.9, 14.15, 26.65, 27.9, 29.15, 30.4 round to 12, 13, 14, 27, 28, 29, 30.
    EXPECT_EQ(a.margin_left, 2);
    EXPECT_EQ(a.border_left_width, 1);
    EXPECT_EQ(a.padding_left, 1);
    EXPECT_EQ(a.width, 13);
    EXPECT_EQ(a.padding_right, 1);
    EXPECT_EQ(a.border_right_width, 1);
    EXPECT_EQ(a.margin_right, 1);
    // The sum has to meet the rounded outer edge of 30.4. Parts rounded one by one would give 10 +
    // 6 × 1 + 13 = 29 and leave the box a pixel short.
    EXPECT_EQ(fc.left + a.margin_left + a.border_left_width + a.padding_left + a.width + a.padding_right +
                  a.border_right_width + a.margin_right,
              30);
    // Vertically from 0: 1.25, 2.5, 3.75, 16.25, 17.5, 18.75, 20 → 1, 3, 4, 16, 18, 19, 20.
    EXPECT_EQ(a.margin_top, 1);
    // The same 1px border is 1 wide on the left and 2 here, because its edges 1.25 and 2.5 round
    // to 1 and 3.
    EXPECT_EQ(a.border_top_width, 2);
    EXPECT_EQ(a.padding_top, 1);
    EXPECT_EQ(a.height, 12);
    EXPECT_EQ(a.padding_bottom, 2);
    EXPECT_EQ(a.border_bottom_width, 1);
    EXPECT_EQ(a.margin_bottom, 1);
    EXPECT_EQ(a.outline_width, 3); // 2.5
    EXPECT_EQ(a.text_indent, 4);   // 3.75
    EXPECT_EQ(a.letter_spacing, -1);
}

TEST_F(UsedStyleTest, ActualAutoSizeComesFromTheLaidOutBox) {
    TElement& node = Used(u"<div id=s style='margin:2px;border:3px solid;padding:4px'>x</div>"_s, u"s"_s);
    // The laid-out size covers the margins as well. The edges take 2 × (2 + 3 + 4) = 18 on either
    // axis, which leaves 82 by 22 for the content. The size has to be set before Ac_CopyStyle,
    // which reads it for auto sizes.
    node.Layout().width = 100;
    node.Layout().height = 40;
    Calculator.Ac_CopyStyle(node);
    EXPECT_EQ(ActualOf(node).width, 100 - 2 * (2 + 3 + 4));
    // An auto height is what the node's height leaves inside its edges, as for the width.
    EXPECT_EQ(ActualOf(node).height, 40 - 2 * (2 + 3 + 4));
}

struct TBackgroundCase {
    const char* Name;
    const char16_t* Style;
    bool Image; // a decoded 40 px wide image resolves percentages
    int32_t Horizontal;
};

TEST_F(UsedStyleTest, ActualBackgroundPositionLinesUpWithRoundedEdges) {
    Doc.PPIRatio = 1.5f;
    // Counts towards a fixed background's offset before scaling: 1.5 × (5 + 4) = 13.5 rounds to
    // 14, and 14 less the padding edge at 13 leaves 1.
    Doc.DCMarginLeft = 4;
    // Margin edge 10.2: + 1.5 → 11.7 (12), + 1.5 → 13.2 (13): the padding edge is 13.
    const TBackgroundCase cases[] = {
        {"length scales alone", u"background-position:5px 0", false, 8}, // 7.5
        {"fixed from the surface", u"background-position:5px 0;background-attachment:fixed", false,
         1}, // 13.5 − 13
        // (100 − 40) × 10 % = 6 px; 1.5 × (6 + 1 + 1) + 10.2 = 22.2 → 22 − 13.
        {"percent as an absolute position", u"background-position:10% 0", true, 9},
    };
    for (const TBackgroundCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElement& node = Used(u"<div id=s style='margin:1px;border:1px solid;"_s +
                                  QString::fromUtf16(c.Style) + u"'>x</div>"_s,
                              u"s"_s);
        node.Layout().width = 104;
        TFinalCoords& fc = node.Layout().FinalCoords;
        fc.left_double = 10.2f;
        fc.left = 10;
        const TBackgroundImageInfo image {true, 40, 10};
        if (c.Image) {
            // A percentage has to be resolved before the actual stage copies it; lengths need no
            // image, so the other rows skip this call.
            ASSERT_TRUE(Calculator.Us_CalculateBackgroundPosition(StyleInfoOf(node).Computed, node, &image));
        }
        Calculator.Ac_CopyStyle(node);
        const TActualStyleInfoRecord& a = ActualOf(node);
        // The expected offsets are counted from this edge, 10 + 2 + 1 = 13, so a wrong edge ends
        // the test before a misleading comparison.
        ASSERT_EQ(fc.left + a.margin_left + a.border_left_width, 13);
        EXPECT_EQ(a.background_position_h, c.Horizontal);
    }
}

// The viewport takes the root's overflow where it is not visible, else the body's, else the frame's
// scrolling; the element it took the value from neither clips nor keeps that value for bars.
TEST_F(UsedStyleTest, TheViewportTakesTheOverflowOfTheRootElseTheBody) {
    struct TCase {
        const char* Name;
        const char16_t* Html;
        // The frame's scrolling setting: 1 is auto, 2 is yes and 3 is no, as the rows named for it
        // show.
        uint8_t Scrolling;
        uint8_t ViewportX, ViewportY;
        uint8_t HtmlX, BodyX, BodyY;
        bool BodyClips;
    };
    constexpr uint8_t V = TViewportOverflow::Visible;
    constexpr uint8_t H = TViewportOverflow::Hidden;
    constexpr uint8_t S = TViewportOverflow::Scroll;
    constexpr uint8_t A = TViewportOverflow::Auto;
    const TCase cases[] = {
        {"the root's wins; the body keeps its own",
         u"<html id=h style='overflow:scroll'><body id=b "
         u"style='overflow:hidden'>",
         1, S, S, V, H, H, true},
        {"the body's goes to the viewport", u"<html id=h><body id=b style='overflow:hidden'>", 1, H, H, V, V,
         V, false},
        {"the body's wins over the frame's scrolling", u"<html id=h><body id=b style='overflow:auto'>", 3, A,
         A, V, V, V, false},
        {"per axis: x from the root, y from the body",
         u"<html id=h style='overflow-x:hidden'><body id=b style='overflow-y:scroll'>", 1, H, S, V, V, V,
         false},
        {"nothing set, scrolling yes: scroll", u"<html id=h><body id=b>", 2, S, S, V, V, V, false},
        {"nothing set, scrolling no: hidden", u"<html id=h><body id=b>", 3, H, H, V, V, V, false},
        {"nothing set, scrolling auto: auto", u"<html id=h><body id=b>", 1, A, A, V, V, V, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Style(QString::fromUtf16(c.Html) + u"<div>x</div></body></html>"_s);
        TElement& html = ById(u"h"_s);
        TElement& body = ById(u"b"_s);
        Calculator.Us_CopyStyle(html);
        Calculator.Us_CopyStyle(body);
        // Only the root is passed, so the body has to be found from it. The used stage has already
        // turned the root's scroll into visible, yet the answer must still be Scroll, so it cannot
        // rest on the used value. The last argument picks the axis, true for horizontal.
        EXPECT_EQ(TViewportOverflow::OfPage(&html, c.Scrolling, true), c.ViewportX);
        EXPECT_EQ(TViewportOverflow::OfPage(&html, c.Scrolling, false), c.ViewportY);
        EXPECT_EQ(UsedOf(html).overflow_x, c.HtmlX);
        EXPECT_EQ(UsedOf(body).overflow_x, c.BodyX);
        EXPECT_EQ(UsedOf(body).overflow_y, c.BodyY);
        // The body clips only where its overflow stayed its own, as in the first row; once the
        // viewport has taken the value, the body must not clip as well.
        EXPECT_EQ(body.Style()->Co_IsClippingNode, c.BodyClips);
    }
}

} // namespace
