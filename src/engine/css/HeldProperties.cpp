#include "engine/css/HeldProperties.h"

#include "engine/css/CSSStyleByteProperty.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleIntegerProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"

namespace HeldProperties {

namespace {

// clang-format off
constexpr std::array<TProperty, Count> kTable {{
        {2, TKind::Byte, false, &TStyleValueFields::background_attachment}, // background-attachment
        {3, TKind::Color, false, nullptr, &TStyleValueFields::background_color}, // background-color
        {4, TKind::Text, false, nullptr, nullptr, nullptr, nullptr, &TStyleValueFields::background_image}, // background-image
        {5, TKind::Pair, false, nullptr, nullptr, &TStyleValueFields::background_position_h, &TStyleValueFields::background_position_v}, // background-position
        {6, TKind::Byte, false, &TStyleValueFields::background_repeat}, // background-repeat
        {12, TKind::Byte, true, &TStyleValueFields::border_collapse}, // border-collapse
        {9, TKind::Color, false, nullptr, &TStyleValueFields::border_color_bottom}, // border-bottom-color
        {15, TKind::Color, false, nullptr, &TStyleValueFields::border_color_left}, // border-left-color
        {19, TKind::Color, false, nullptr, &TStyleValueFields::border_color_right}, // border-right-color
        {25, TKind::Color, false, nullptr, &TStyleValueFields::border_color_top}, // border-top-color
        {22, TKind::Pair, true, nullptr, nullptr, &TStyleValueFields::border_spacing_h, &TStyleValueFields::border_spacing_v}, // border-spacing
        {10, TKind::Byte, false, &TStyleValueFields::border_style_bottom}, // border-bottom-style
        {16, TKind::Byte, false, &TStyleValueFields::border_style_left}, // border-left-style
        {20, TKind::Byte, false, &TStyleValueFields::border_style_right}, // border-right-style
        {26, TKind::Byte, false, &TStyleValueFields::border_style_top}, // border-top-style
        {11, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::border_bottom_width}, // border-bottom-width
        {17, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::border_left_width}, // border-left-width
        {21, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::border_right_width}, // border-right-width
        {27, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::border_top_width}, // border-top-width
        {29, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::bottom}, // bottom
        {30, TKind::Byte, true, &TStyleValueFields::caption_side}, // caption-side
        {31, TKind::Byte, false, &TStyleValueFields::clear}, // clear
        {33, TKind::Color, true, nullptr, &TStyleValueFields::color}, // color
        {34, TKind::Text, false, nullptr, nullptr, nullptr, nullptr, &TStyleValueFields::content}, // content
        {41, TKind::Byte, true, &TStyleValueFields::direction}, // direction
        {42, TKind::Byte, false, &TStyleValueFields::display}, // display
        {44, TKind::Byte, true, &TStyleValueFields::empty_cells}, // empty-cells
        {45, TKind::Byte, false, &TStyleValueFields::float_}, // float
        {47, TKind::Integer, true}, // font-family
        {48, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::font_size}, // font-size
        {49, TKind::Byte, true, &TStyleValueFields::font_style}, // font-style
        {50, TKind::Byte, true, &TStyleValueFields::font_variant}, // font-variant
        {51, TKind::Byte, true, &TStyleValueFields::font_weight}, // font-weight
        {52, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::height}, // height
        {53, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::left}, // left
        {54, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::letter_spacing}, // letter-spacing
        {55, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::line_height}, // line-height
        {57, TKind::Text, true, nullptr, nullptr, nullptr, nullptr, &TStyleValueFields::list_style_image}, // list-style-image
        {58, TKind::Byte, true, &TStyleValueFields::list_style_position}, // list-style-position
        {59, TKind::Byte, true, &TStyleValueFields::list_style_type}, // list-style-type
        {61, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::margin_bottom}, // margin-bottom
        {62, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::margin_left}, // margin-left
        {63, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::margin_right}, // margin-right
        {64, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::margin_top}, // margin-top
        {65, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::max_height}, // max-height
        {66, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::max_width}, // max-width
        {67, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::min_height}, // min-height
        {68, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::min_width}, // min-width
        {70, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::orphans}, // orphans
        {72, TKind::Color, false, nullptr, &TStyleValueFields::outline_color}, // outline-color
        {73, TKind::Byte, false, &TStyleValueFields::outline_style}, // outline-style
        {74, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::outline_width}, // outline-width
        {76, TKind::Byte, false, &TStyleValueFields::overflow_x}, // overflow-x
        {77, TKind::Byte, false, &TStyleValueFields::overflow_y}, // overflow-y
        {69, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::opacity}, // opacity
        {79, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::padding_bottom}, // padding-bottom
        {80, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::padding_left}, // padding-left
        {81, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::padding_right}, // padding-right
        {82, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::padding_top}, // padding-top
        {83, TKind::Byte, false, &TStyleValueFields::page_break_after}, // page-break-after
        {84, TKind::Byte, false, &TStyleValueFields::page_break_before}, // page-break-before
        {85, TKind::Byte, false, &TStyleValueFields::page_break_inside}, // page-break-inside
        {92, TKind::Byte, false, &TStyleValueFields::position}, // position
        {95, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::right}, // right
        {102, TKind::Byte, false, &TStyleValueFields::table_layout}, // table-layout
        {103, TKind::Byte, true, &TStyleValueFields::text_align}, // text-align
        {104, TKind::Byte, false, &TStyleValueFields::text_decoration}, // text-decoration
        {105, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::text_indent}, // text-indent
        {106, TKind::Byte, true, &TStyleValueFields::text_transform}, // text-transform
        {107, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::top}, // top
        {108, TKind::Byte, false, &TStyleValueFields::unicode_bidi}, // unicode-bidi
        {109, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::vertical_align}, // vertical-align
        {110, TKind::Byte, true, &TStyleValueFields::visibility}, // visibility
        {113, TKind::Byte, true, &TStyleValueFields::white_space}, // white-space
        {114, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::widows}, // widows
        {115, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::width}, // width
        {116, TKind::Double, true, nullptr, nullptr, &TStyleValueFields::word_spacing}, // word-spacing
        {117, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::zindex}, // z-index
        {118, TKind::Byte, false, &TStyleValueFields::align_content}, // align-content
        {119, TKind::Byte, false, &TStyleValueFields::align_items}, // align-items
        {120, TKind::Byte, false, &TStyleValueFields::align_self}, // align-self
        {121, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::column_gap}, // column-gap
        {123, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::flex_basis}, // flex-basis
        {124, TKind::Byte, false, &TStyleValueFields::flex_direction}, // flex-direction
        {126, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::flex_grow}, // flex-grow
        {127, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::flex_shrink}, // flex-shrink
        {128, TKind::Byte, false, &TStyleValueFields::flex_wrap}, // flex-wrap
        {130, TKind::Byte, false, &TStyleValueFields::justify_content}, // justify-content
        {131, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::order}, // order
        {132, TKind::Double, false, nullptr, nullptr, &TStyleValueFields::row_gap}, // row-gap
}};
// clang-format on

constexpr std::array<int8_t, NumberCount> MakePositions() {
    std::array<int8_t, NumberCount> positions {};
    for (auto& position : positions)
        position = -1;
    for (int32_t i = 0; i < Count; ++i)
        positions[kTable[static_cast<std::size_t>(i)].Number] = static_cast<int8_t>(i);
    return positions;
}

constexpr std::array<int8_t, NumberCount> kPositions = MakePositions();

} // namespace

const std::array<TProperty, Count>& Table() {
    return kTable;
}

int32_t PositionOf(int32_t aNumber) {
    return aNumber >= 0 && aNumber < NumberCount ? kPositions[static_cast<std::size_t>(aNumber)] : -1;
}

void CopyValue(const TProperty& aProperty, const TCSSStyleProperty& aDeclaration,
               TStyleValueFields& aFields) {
    switch (aProperty.Kind) {
    case TKind::Byte:
        aFields.*aProperty.Byte = static_cast<const TCSSStyleByteProperty&>(aDeclaration).Value();
        break;
    case TKind::Integer:
        aFields.font_family = static_cast<const TCSSStyleIntegerProperty&>(aDeclaration).Value();
        break;
    case TKind::Color: {
        const auto& d = static_cast<const TCSSStyleColorProperty&>(aDeclaration);
        aFields.*aProperty.Color = {d.Value(), d.ValueType()};
        break;
    }
    case TKind::Double: {
        const auto& d = static_cast<const TCSSStyleDoubleTypeProperty&>(aDeclaration);
        aFields.*aProperty.Double = {d.Value(), d.ValueType()};
        break;
    }
    case TKind::Pair: {
        const auto& d = static_cast<const TCSSStyleDoubleDoubleTypeProperty&>(aDeclaration);
        aFields.*aProperty.Double = {d.ValueH(), d.ValueHType()};
        aFields.*aProperty.Double2 = {d.ValueV(), d.ValueVType()};
        break;
    }
    case TKind::Text: {
        const auto& d = static_cast<const TCSSStyleStringTypeProperty&>(aDeclaration);
        TStringTypeStyle& text = aFields.*aProperty.Text;
        text.Referer = d.Referer();
        text.Value = d.Value();
        text.ValueType = d.ValueType();
        break;
    }
    }
}

void CopyField(const TProperty& aProperty, const TStyleValueFields& aSrc, TStyleValueFields& aDest) {
    switch (aProperty.Kind) {
    case TKind::Byte:
        aDest.*aProperty.Byte = aSrc.*aProperty.Byte;
        break;
    case TKind::Integer:
        aDest.font_family = aSrc.font_family;
        break;
    case TKind::Color:
        aDest.*aProperty.Color = aSrc.*aProperty.Color;
        break;
    case TKind::Double:
        aDest.*aProperty.Double = aSrc.*aProperty.Double;
        break;
    case TKind::Pair:
        aDest.*aProperty.Double = aSrc.*aProperty.Double;
        aDest.*aProperty.Double2 = aSrc.*aProperty.Double2;
        break;
    case TKind::Text:
        aDest.*aProperty.Text = aSrc.*aProperty.Text;
        break;
    }
}

bool IsUnset(const TProperty& aProperty, const TStyleValueFields& aFields) {
    switch (aProperty.Kind) {
    case TKind::Byte:
        return aFields.*aProperty.Byte == 0;
    case TKind::Integer:
        return aFields.font_family == 0;
    case TKind::Color:
        return (aFields.*aProperty.Color).Value == ColorCode::NoColor;
    case TKind::Double:
        return (aFields.*aProperty.Double).ValueType == 0;
    case TKind::Pair:
        return (aFields.*aProperty.Double).ValueType == 0 && (aFields.*aProperty.Double2).ValueType == 0;
    case TKind::Text:
        return (aFields.*aProperty.Text).ValueType == 0;
    }
    return true;
}

} // namespace HeldProperties
