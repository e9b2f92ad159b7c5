/*
 * Computes the style of a node in two stages. The specified stage finds position, float and
 * display from the rules and the style attribute, and sets flags the second stage relies on. The
 * computed stage cascades the held properties, adjusts display for floats and flex items, fills in
 * initial values, turns lengths into pixels and derives the layout flags. Both read the parent's
 * computed record, so nodes must be styled from the root down. Within the computed stage the steps
 * build on each other: a value of 0 means unset until the initial values are filled in.
 */
#include "engine/css/NodeStyleCalculator.h"

#include <cmath>
#include <vector>

#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/HeldProperties.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/ViewportOverflow.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/parser/Element.h"

namespace {

namespace Prop {
// These numbers identify a property in the property table, in the scores and in a declaration
// list; they are not positions in the list of held rows.
constexpr int32_t BorderCollapse = 12;
constexpr int32_t Display = 42;
constexpr int32_t Float = 45;
constexpr int32_t Position = 92;

} // namespace Prop

namespace Display {
constexpr uint8_t Block = 1;
constexpr uint8_t Inline = 2;
constexpr uint8_t ListItem = 3;
constexpr uint8_t TableCell = 10;
constexpr uint8_t Table = 16;
constexpr uint8_t InlineTable = 17;
constexpr uint8_t None = 18;
} // namespace Display

namespace Position {
constexpr uint8_t Static = 1;
constexpr uint8_t Relative = 2;
constexpr uint8_t Absolute = 3;
constexpr uint8_t Fixed = 4;
constexpr uint8_t Sticky = 5;
} // namespace Position

constexpr uint8_t FloatNone = 4;
constexpr uint8_t BorderStyleNone = 1;
constexpr uint8_t BorderStyleHidden = 12;
constexpr uint8_t OverflowVisible = 1;
constexpr uint8_t VisibilityHidden = 2;
// Values this close to 0 count as 0 for z-index and opacity.
constexpr float Tolerance = 0.015f;

// Casts by node type: the cascade asks them several times of every node, and a dynamic_cast
// compares class names along the class chain.
TNodeExt* ParentExt(const TNodeExt& aNode) {
    return AsNodeExt(aNode.parentNode());
}

const TElement* AsElement(const TNodeExt& aNode) {
    return aNode.nodeType() == NodeType::Element ? static_cast<const TElement*>(&aNode) : nullptr;
}

const TCSSStylePropertiesManager* InlineOf(const TNodeExt& aNode) {
    // Only elements carry a style attribute, so text nodes skip the lookup.
    if (AsElement(aNode) == nullptr)
        return nullptr;
    const TInlineStyle* style = StyleInfoOf(aNode).InlineStyle.get();
    return style != nullptr ? &style->Properties : nullptr;
}

// The positions in PropertyTable::Held() of the properties inherited by default.
const std::vector<std::size_t>& InheritedRows() {
    // Built once, on the first call, so that the many nodes without own rules need not go through
    // the full table.
    static const std::vector<std::size_t> rows = [] {
        std::vector<std::size_t> inherited;
        for (std::size_t i = 0; i < PropertyTable::Held().size(); ++i)
            if (PropertyTable::Held()[i].Inherited)
                inherited.push_back(i);
        return inherited;
    }();
    return rows;
}

// Null when there is no list or the list does not declare the property, so callers need just one
// test.
const TCSSStyleProperty* Declared(const TCSSStylePropertiesManager* aList, int32_t aNumber) {
    if (aList == nullptr)
        return nullptr;
    const int32_t index = aList->SearchProperty(static_cast<uint8_t>(aNumber));
    return index >= 0 ? aList->PropList[static_cast<std::size_t>(index)].get() : nullptr;
}

bool IsFloated(uint8_t aFloat) {
    return aFloat == 51 || aFloat == 53; // left, right
}

bool IsAbsolute(uint8_t aPosition) {
    return aPosition == Position::Absolute || aPosition == Position::Fixed;
}

// A floated box is block-level (CSS 2.1 9.7, without its rule for the root).
uint8_t BlockLevel(uint8_t aDisplay) {
    // The default branch also takes 0, so a float without a specified display becomes a block, as
    // do in-line and table cell displays.
    switch (aDisplay) {
    case Display::InlineTable:
        return Display::Table;
    case FlexCode::DisplayInlineFlex:
        return FlexCode::DisplayFlex;
    case FlexCode::DisplayFlex:
    case Display::ListItem:
    case Display::Table:
    case Display::None:
    case 13: // compact
    case 14: // marker
        return aDisplay;
    default:
        return Display::Block;
    }
}

bool IsFlexDisplay(uint8_t aDisplay) {
    return aDisplay == FlexCode::DisplayFlex || aDisplay == FlexCode::DisplayInlineFlex;
}

// An element child of a flex container is one of its items, unless taken out of the flow.
bool IsFlexItem(const TNodeExt& aNode, uint8_t aPosition) {
    // The parent's computed display decides, so the parent has to be computed before its children.
    // Text directly inside a flex container is not an item here.
    const TNodeExt* parent = ParentExt(aNode);
    return aNode.nodeType() == NodeType::Element && parent != nullptr && parent->Style() != nullptr &&
           IsFlexDisplay(StyleInfoOf(*parent).Computed.display) && !IsAbsolute(aPosition);
}

// Whether a box of the style's display clips its overflow.
// An element whose overflow the viewport takes over clips nothing itself.
bool ClipsContent(const TNodeExt& aNode, const TStyle& aStyle, const TComputedStyleRecord& aComputed,
                  bool aIsHTML) {
    // Overflow that is unset or visible (1) does not clip. One clipping axis is enough.
    const auto clips = [](uint8_t o) { return o == 2 || o == 3 || o == 4; };
    return (clips(aComputed.overflow_x) || clips(aComputed.overflow_y)) && !aIsHTML &&
           !TViewportOverflow::GivesAny(aNode) &&
           (aStyle.FCo_IsBlockNode || aStyle.FCo_IsInLineBlock || aStyle.FCo_IsTableCell ||
            aStyle.Co_IsTableCaption);
}

// Gives the node the display aDisplay with the flags that follow from it.
void SwitchDisplay(TNodeExt& aNode, uint8_t aDisplay) {
    // Changes the display after the style was computed. display_copy is left alone, which is what
    // lets the two callers switch back and forth.
    TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    c.display = aDisplay;
    aNode.SetComputedDisplayProperties(aDisplay);
    const TElement* element = AsElement(aNode);
    TStyle& style = *aNode.Style();
    // Clipping depends on the kind of box, so it is worked out again, and only after the display
    // flags were set above.
    style.Co_IsClippingNode =
        ClipsContent(aNode, style, c, element != nullptr && element->TagNumber() == HtmlTag::HTML);
}

bool IsZero(float aValue) {
    return std::fabs(aValue) <= Tolerance;
}

// A length to CSS pixels with aFontSize as the em.
void ToPx(TDoubleTypeStyle& aValue, float aFontSize) {
    // Example: 1.5em at a font size of 20 becomes 30px, and 12pt becomes 16px. An ex is taken as
    // half an em. Values already in pixels are returned as they are, so a second call does no
    // harm.
    float v = aValue.Value;
    switch (aValue.ValueType) {
    // Percentages and keywords need sizes known only in layout, so they keep their kind.
    case UnitCode::Percent:
    case UnitCode::Px:
    case UnitCode::Auto:
    case UnitCode::KeywordNone:
    case UnitCode::ShrinkToFit:
        return;
    case UnitCode::Em:
        v *= aFontSize;
        break;
    case UnitCode::Ex:
        v *= aFontSize * 0.5f;
        break;
    case UnitCode::In:
        v *= 96.0f;
        break;
    case UnitCode::Cm:
        v *= static_cast<float>(96.0 / 2.54);
        break;
    case UnitCode::Mm:
        v *= static_cast<float>(9.6 / 2.54);
        break;
    case UnitCode::Pt:
        v = v * 4.0f / 3.0f;
        break;
    case UnitCode::Pc:
        v *= 16.0f;
        break;
    // Any other kind keeps its number and is called pixels: the 0 stored with the normal kind
    // becomes 0px.
    default:
        break;
    }
    aValue = {v, UnitCode::Px};
}

// Kind 0 is the mark for unset; the number alone says nothing, since 0px is a valid value.
void SetIfUnset(TDoubleTypeStyle& aValue, float aNumber, uint8_t aKind) {
    if (aValue.ValueType == 0)
        aValue = {aNumber, aKind};
}

void SetIfUnset(uint8_t& aValue, uint8_t aCode) {
    if (aValue == 0)
        aValue = aCode;
}

// Thin, medium and thick have fixed widths; other kinds are converted on a copy, so the caller's
// value stays untouched.
float BorderKeyword(const TDoubleTypeStyle& aWidth, float aFontSize) {
    switch (aWidth.ValueType) {
    case BorderWidthCode::Thin:
        return 1;
    case BorderWidthCode::Medium:
        return 3;
    case BorderWidthCode::Thick:
        return 6;
    default: {
        TDoubleTypeStyle copy = aWidth;
        ToPx(copy, aFontSize);
        return copy.Value;
    }
    }
}

// The nearest table above a cell gives the sides the cell's rules leave unset its padding and, for
// a TABLE with a border, a 1px solid border in the table's border colours.
void ApplyTableCellDefaults(const TNodeExt& aCell, TComputedStyleRecord& c) {
    // Walks up through rows and groups to the first ancestor with the table flag. Rules of a table
    // further out do not reach into a nested one.
    const TNodeExt* table = dynamic_cast<const TNodeExt*>(aCell.parentNode());
    while (table != nullptr && (table->Style() == nullptr || !table->Style()->FCo_IsTable))
        table = dynamic_cast<const TNodeExt*>(table->parentNode());
    float padding = 0;
    uint8_t unit = 0;
    bool border = false;
    if (table == nullptr || !table->CellDefaults(padding, unit, border))
        return;
    if (unit != 0) {
        // A plain number means pixels: a cell padding of 5 gives 5px on each side the rules left
        // open.
        const TDoubleTypeStyle cellPadding {padding, unit == UnitCode::Number ? UnitCode::Px : unit};
        for (TDoubleTypeStyle* side : {&c.padding_top, &c.padding_right, &c.padding_bottom, &c.padding_left})
            if (side->ValueType == 0)
                *side = cellPadding;
    }
    if (!border)
        return;
    // These are the table's finished colours, so the table must be computed before its cells.
    const TComputedStyleRecord& t = StyleInfoOf(*table).Computed;
    const struct {
        uint8_t& Style;
        TDoubleTypeStyle& Width;
        TColorStyle& Color;
        const TColorStyle& TableColor;
    } sides[] = {{c.border_style_top, c.border_top_width, c.border_color_top, t.border_color_top},
                 {c.border_style_right, c.border_right_width, c.border_color_right, t.border_color_right},
                 {c.border_style_bottom, c.border_bottom_width, c.border_color_bottom, t.border_color_bottom},
                 {c.border_style_left, c.border_left_width, c.border_color_left, t.border_color_left}};
    for (const auto& side : sides) {
        // The style alone tells whether a side was set. A side with the style none has a code
        // other than 0 and stays without a border, while a width given without a style is replaced
        // by 1px.
        if (side.Style != 0)
            continue;
        side.Style = 4; // solid
        side.Width = {1, UnitCode::Px};
        // A colour from the cell's own rules is kept.
        if (side.Color.Value == ColorCode::NoColor)
            side.Color = side.TableColor;
    }
}

} // namespace

// Works out a single property before the full cascade has run. It starts with the record from the
// rules, lets a style attribute declaration with a higher score replace it, and then resolves
// inheritance. The property must be a held one of the byte kind, as the value is read through that
// member pointer.
uint8_t TNodeStyleCalculator::SpecifiedByte(const TNodeExt& aNode, int32_t aNumber,
                                            bool aInheritUnset) const {
    const PropertyTable::TRow& property =
        PropertyTable::Held()[static_cast<std::size_t>(PropertyTable::HeldPosition(aNumber))];
    const TSpecifiedStyleData* specified = StyleInfoOf(aNode).Specified();
    uint8_t value = specified != nullptr ? specified->*property.Byte : 0;
    bool inherit = specified != nullptr && specified->GetInherit(aNumber);
    // Without a record the score is NotSet, so that a declaration in the attribute can win.
    const int32_t score = specified != nullptr ? specified->GetScore(aNumber) : CSSScore::NotSet;
    if (const TCSSStyleProperty* d = Declared(InlineOf(aNode), aNumber); d != nullptr && score < d->Score()) {
        // The inherit mark is taken along with the value; otherwise an "inherit" from the losing
        // rule would still apply.
        value = static_cast<const TCSSStyleByteProperty*>(d)->Value();
        inherit = d->Inherit();
    }
    const TNodeExt* parent = ParentExt(aNode);
    // A root has no parent to take from and keeps its own value, even when marked as inherited.
    if (parent != nullptr && (inherit || (aInheritUnset && value == 0)))
        return StyleInfoOf(*parent).Computed.*property.Byte;
    return value;
}

void TNodeStyleCalculator::Sp_SetAllProperties(TNodeExt& aNode) const {
    TStyle& style = *aNode.Style();
    // Position comes first because an absolute or fixed box does not float, and the float flag in
    // turn decides the display below. The node must already have a style.
    style.Sp_IsAbsolutePosition = IsAbsolute(SpecifiedByte(aNode, Prop::Position, false));
    style.Sp_IsFloating = !style.Sp_IsAbsolutePosition && IsFloated(SpecifiedByte(aNode, Prop::Float, false));
    Sp_SetDisplayProperties(aNode);
}

void TNodeStyleCalculator::Sp_SetDisplayProperties(TNodeExt& aNode) const {
    uint8_t display = SpecifiedByte(aNode, Prop::Display, false);
    // Floats and flex items become block-level: an in-line SPAN that floats gets the block
    // display. Absolute boxes are left as specified here.
    if (aNode.Style()->Sp_IsFloating || IsFlexItem(aNode, SpecifiedByte(aNode, Prop::Position, false)))
        display = BlockLevel(display);
    aNode.SetSpecifiedDisplayProperties(display);
}

// Makes the box of an absolute node block-level, which the computed stage does not do by itself.
// It starts from display_copy, so repeated calls give the same result.
void TNodeStyleCalculator::Co_SetAbsoluteDefaultDisplay(TNodeExt& aNode) {
    if (aNode.Style() != nullptr)
        SwitchDisplay(aNode, BlockLevel(StyleInfoOf(aNode).Computed.display_copy));
}

// Undoes the call above by going back to the display the cascade gave.
void TNodeStyleCalculator::Co_RestoreAbsoluteDisplay(TNodeExt& aNode) {
    if (aNode.Style() != nullptr)
        SwitchDisplay(aNode, StyleInfoOf(aNode).Computed.display_copy);
}

// One step up the ladder 9, 10, 13, 16, 18, 24, 32, 48. Each branch is a line through two
// neighbouring rungs, so sizes in between are interpolated: 16 gives 3 * 16 - 30 = 18, and 17
// gives 21. Above the ladder a step is half as much again.
float TNodeStyleCalculator::StepUp(float aSize) {
    const long double a = aSize;
    if (a < 10)
        return static_cast<float>(a + 1);
    if (a < 13)
        return static_cast<float>(a + 3);
    if (a < 16)
        return static_cast<float>((2 * a + 22) / 3);
    if (a < 18)
        return static_cast<float>(3 * a - 30);
    if (a < 24)
        return static_cast<float>(a * 4 / 3);
    if (a < 32)
        return static_cast<float>(2 * a - 16);
    return static_cast<float>(a * 1.5L);
}

// Goes down the same ladder and undoes StepUp on its rungs: 18 gives 18 / 3 + 10 = 16, and 48
// gives 32. Every limit here belongs to the branch after it, so the two functions must be changed
// together.
float TNodeStyleCalculator::StepDown(float aSize) {
    const long double a = aSize;
    if (a < 10)
        return static_cast<float>(a - 1);
    if (a < 13)
        return static_cast<float>((a + 17) / 3);
    if (a < 16)
        return static_cast<float>(a - 3);
    if (a < 18)
        return static_cast<float>(1.5L * a - 11);
    if (a < 24)
        return static_cast<float>(a / 3 + 10);
    if (a < 32)
        return static_cast<float>(a * 0.75L);
    if (a < 48)
        return static_cast<float>(a / 2 + 8);
    return static_cast<float>(a * 2 / 3);
}

// Needs a node with a style whose specified stage is done and whose parent is already computed.
// Properties that the cascade does not write keep what the record held on entry, and the initial
// values fill only what is unset, so leftovers of an earlier run would survive.
void TNodeStyleCalculator::Co_CalculateStyle(TNodeExt& aNode) const {
    TElementStyleInfo& info = StyleInfoOf(aNode);
    TComputedStyleRecord& c = info.Computed;
    TStyle& style = *aNode.Style();
    const TNodeExt* parent = ParentExt(aNode);
    const TElement* element = AsElement(aNode);

    // 1. Cascade.
    if (parent != nullptr) {
        const TComputedStyleRecord& p = StyleInfoOf(*parent).Computed;
        const TSpecifiedStyleData* specified = element != nullptr ? info.Specified() : nullptr;
        const TCSSStylePropertiesManager* inlineList = InlineOf(aNode);
        // These flags come from the specified stage, as the computed display is not known yet.
        const bool isTable = style.Sp_IsTable || style.Sp_IsInLineTable;
        const auto& rows = PropertyTable::Held();
        // border-collapse passes down to the parts of a table, but a table nested inside does not
        // take it over from outside.
        const auto inherits = [isTable](const PropertyTable::TRow& aProperty) {
            return aProperty.Inherited && !(aProperty.Number == Prop::BorderCollapse && isTable);
        };
        if (specified == nullptr && inlineList == nullptr) {
            // A node without rules of its own (text, mostly) takes the inherited values alone.
            for (const std::size_t i : InheritedRows())
                if (inherits(rows[i]))
                    HeldProperties::CopyField(rows[i], p, c);
        } else {
            // For each property the attribute's declaration is weighed against the score of the
            // rule that set it, so a rule can win for one property and lose for another.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const PropertyTable::TRow& property = rows[i];
                const TCSSStyleProperty* d = Declared(inlineList, property.Number);
                if (d != nullptr &&
                    (specified == nullptr || d->Score() >= specified->GetScore(property.Number))) {
                    // The mark has to be tested before the value is copied, since CopyValue does
                    // not look at it.
                    if (d->Inherit())
                        HeldProperties::CopyField(property, p, c);
                    else
                        HeldProperties::CopyValue(property, *d, c);
                } else if (specified != nullptr) {
                    // InheritsAt takes the position among the held rows, while GetScore takes the
                    // property's number. The parent's value is used for an explicit inherit, or
                    // for an inherited property that the rules leave unset. In the remaining case
                    // an unset 0 is copied as it is and gets its initial value later.
                    if (specified->InheritsAt(i) ||
                        (inherits(property) && HeldProperties::IsUnset(property, *specified)))
                        HeldProperties::CopyField(property, p, c);
                    else
                        HeldProperties::CopyField(property, *specified, c);
                } else if (inherits(property)) {
                    HeldProperties::CopyField(property, p, c);
                }
            }
        }
    }

    // 2 to 4. Display, with the float and position rules.
    if (c.display == 0)
        c.display = Display::Inline;
    // Kept before the float and flex rules change the display, so that absolute positioning can
    // start again from the display the cascade gave.
    c.display_copy = c.display;
    // A flex item is blockified and does not float.
    style.Co_IsFlexItem = IsFlexItem(aNode, c.position);
    // Clearing the float first keeps the next test from treating an absolute box as floated.
    if (IsAbsolute(c.position) || style.Co_IsFlexItem)
        c.float_ = FloatNone;
    if (IsFloated(c.float_) || style.Co_IsFlexItem)
        c.display = BlockLevel(c.display);
    // Read after the change above, so an in-line flex box that floats still counts as a container.
    style.Co_IsFlexContainer = IsFlexDisplay(c.display);
    aNode.SetComputedDisplayProperties(c.display);

    // A cell's padding and border sides that its rules leave unset come from its TABLE's
    // "cellpadding" and "border".
    if (c.display == Display::TableCell)
        ApplyTableCellDefaults(aNode, c);

    // 5. Initial values.
    style.Co_FlexMinWidthAuto = style.Co_IsFlexItem && c.min_width.ValueType == 0;
    // Both flags must be taken while 0 still means unset, because the minimum sizes become 0px
    // further down. After that, an automatic minimum could not be told from an explicit 0.
    style.Co_FlexMinHeightAuto = style.Co_IsFlexItem && c.min_height.ValueType == 0;
    // Settled before the border colours, which fall back to it below.
    if (c.color.Value == ColorCode::NoColor)
        c.color = {FDocument.DefaultColor, 1};
    SetIfUnset(c.background_attachment, 1);
    if (c.background_color.Value == ColorCode::NoColor)
        c.background_color = {ColorCode::Transparent, 1};
    if (c.background_image.ValueType == 0)
        c.background_image.ValueType = 1;
    SetIfUnset(c.background_position_h, 0, UnitCode::Percent);
    SetIfUnset(c.background_position_v, 0, UnitCode::Percent);
    SetIfUnset(c.background_repeat, 1);
    SetIfUnset(c.border_collapse, 2);
    SetIfUnset(c.border_spacing_h, 0, UnitCode::Px);
    SetIfUnset(c.border_spacing_v, 0, UnitCode::Px);
    for (TDoubleTypeStyle* v : {&c.bottom, &c.left, &c.right, &c.top, &c.height, &c.width, &c.zindex})
        SetIfUnset(*v, 0, UnitCode::Auto);
    SetIfUnset(c.caption_side, 1);
    SetIfUnset(c.clear, 1);
    if (c.content.ValueType == 0)
        c.content.ValueType = 2; // normal
    SetIfUnset(c.direction, 1);
    SetIfUnset(c.empty_cells, 1);
    SetIfUnset(c.float_, FloatNone);
    // Stored as the medium keyword and turned into pixels in the next step, like a keyword from a
    // rule.
    SetIfUnset(c.font_size, 0, FontSizeCode::Medium);
    SetIfUnset(c.font_style, 1);
    SetIfUnset(c.font_variant, 1);
    SetIfUnset(c.font_weight, 1);
    for (TDoubleTypeStyle* v : {&c.letter_spacing, &c.line_height, &c.word_spacing})
        SetIfUnset(*v, 0, UnitCode::Normal);
    if (c.list_style_image.ValueType == 0)
        c.list_style_image.ValueType = 1;
    SetIfUnset(c.list_style_position, 2);
    SetIfUnset(c.list_style_type, ListMarkerCode::Disc);
    for (TDoubleTypeStyle* v :
         {&c.margin_bottom, &c.margin_left, &c.margin_right, &c.margin_top, &c.min_height, &c.min_width,
          &c.text_indent, &c.padding_bottom, &c.padding_left, &c.padding_right, &c.padding_top})
        SetIfUnset(*v, 0, UnitCode::Px);
    SetIfUnset(c.max_height, 0, UnitCode::KeywordNone);
    SetIfUnset(c.max_width, 0, UnitCode::KeywordNone);
    SetIfUnset(c.orphans, 2, UnitCode::Number);
    SetIfUnset(c.widows, 2, UnitCode::Number);
    if (c.outline_color.Value == ColorCode::NoColor)
        c.outline_color = {ColorCode::Invert, 1};
    SetIfUnset(c.outline_style, BorderStyleNone);
    SetIfUnset(c.outline_width, 0, BorderWidthCode::Medium);
    SetIfUnset(c.overflow_x, OverflowVisible);
    SetIfUnset(c.overflow_y, OverflowVisible);
    SetIfUnset(c.opacity, 1, UnitCode::Number);
    for (uint8_t* v : {&c.page_break_after, &c.page_break_before, &c.page_break_inside})
        SetIfUnset(*v, 1);
    SetIfUnset(c.position, Position::Static);
    SetIfUnset(c.table_layout, 1);
    SetIfUnset(c.text_decoration, 16);
    SetIfUnset(c.text_transform, 4);
    SetIfUnset(c.unicode_bidi, 1);
    if (c.vertical_align.ValueType == 0)
        c.vertical_align = {0, static_cast<uint8_t>(aNode.DefaultVerticalAlign())};
    SetIfUnset(c.visibility, 1);
    SetIfUnset(c.white_space, 1);
    SetIfUnset(c.flex_direction, FlexCode::Row);
    SetIfUnset(c.flex_wrap, FlexCode::NoWrap);
    SetIfUnset(c.justify_content, FlexCode::Start);
    SetIfUnset(c.align_items, FlexCode::Stretch);
    SetIfUnset(c.align_self, FlexCode::Auto);
    SetIfUnset(c.align_content, FlexCode::Stretch);
    SetIfUnset(c.flex_grow, 0, UnitCode::Number);
    SetIfUnset(c.flex_shrink, 1, UnitCode::Number);
    SetIfUnset(c.flex_basis, 0, UnitCode::Auto);
    SetIfUnset(c.order, 0, UnitCode::Number);
    SetIfUnset(c.row_gap, 0, UnitCode::Normal);
    SetIfUnset(c.column_gap, 0, UnitCode::Normal);
    // A border without a colour of its own takes the text colour.
    for (TColorStyle* v :
         {&c.border_color_bottom, &c.border_color_left, &c.border_color_right, &c.border_color_top})
        if (v->Value == ColorCode::NoColor)
            *v = c.color;
    for (uint8_t* v :
         {&c.border_style_bottom, &c.border_style_left, &c.border_style_right, &c.border_style_top})
        SetIfUnset(*v, BorderStyleNone);
    for (TDoubleTypeStyle* v :
         {&c.border_bottom_width, &c.border_left_width, &c.border_right_width, &c.border_top_width})
        SetIfUnset(*v, 0, BorderWidthCode::Medium);
    // Outside loose mode a table does not take over the internal alignments from around it, but
    // starts afresh. The ordinary left, right and center codes are not affected.
    if (c.text_align == 0) {
        c.text_align = AlignCode::InternalStart;
    } else if (style.FCo_IsTable && !FDocument.IsDocModeLoose() &&
               (c.text_align == AlignCode::InternalLeft || c.text_align == AlignCode::InternalRight ||
                c.text_align == AlignCode::InternalCenter)) {
        c.text_align = AlignCode::InternalStart;
    }
    // Comes after the defaults, so a header cell is centred only if no alignment was set or
    // inherited.
    if (style.FCo_IsTableCell && element != nullptr && element->TagNumber() == HtmlTag::TH &&
        c.text_align == AlignCode::InternalStart)
        c.text_align = AlignCode::Center;

    // 6. Lengths, font size first.
    const float parentSize =
        parent != nullptr ? StyleInfoOf(*parent).Computed.font_size.Value : c.font_size.Value;
    // In font-size, em, ex and percentages refer to the parent's size; in the lengths below they
    // refer to the size found here. That is why this has to be finished first.
    float size = c.font_size.Value;
    const uint8_t kind = c.font_size.ValueType;
    if (kind >= FontSizeCode::XXSmall && kind <= FontSizeCode::XXXLarge) {
        // The distance from XXSmall is the index, so the eight codes must stay consecutive and in
        // order of size.
        static constexpr float keywords[] = {9, 10, 13, 16, 18, 24, 32, 48};
        size = keywords[kind - FontSizeCode::XXSmall];
    } else if (kind >= FontSizeCode::Plus1 && kind <= FontSizeCode::Zero) {
        // The relative codes must be consecutive too: Plus1 gives 1 step, Minus1 gives -1 and Zero
        // none.
        const int steps = kind == FontSizeCode::Zero    ? 0
                          : kind <= FontSizeCode::Plus6 ? kind - FontSizeCode::Plus1 + 1
                                                        : -(kind - FontSizeCode::Minus1 + 1);
        // The steps count from 16, not from the parent's size. +2 goes 16, 18, 24 and -1 gives 13.
        // The clamp makes -3 end at 10 rather than 9, and +5 at 48 rather than 72.
        size = 16;
        for (int i = 0; i < std::abs(steps); ++i)
            size = steps > 0 ? StepUp(size) : StepDown(size);
        size = std::clamp(size, 10.0f, 48.0f);
    } else if (kind == FontSizeCode::Larger) {
        size = StepUp(parentSize);
    } else if (kind == FontSizeCode::Smaller) {
        size = StepDown(parentSize);
    } else if (kind == UnitCode::Em) {
        size = c.font_size.Value * parentSize;
    } else if (kind == UnitCode::Ex) {
        size = c.font_size.Value * parentSize * 0.5f;
    } else if (kind == UnitCode::Percent) {
        size = c.font_size.Value * parentSize * 0.01f;
    } else if (kind != UnitCode::Px) {
        // The absolute units are left for this branch; pixels need no work.
        TDoubleTypeStyle copy = c.font_size;
        ToPx(copy, parentSize);
        size = copy.Value;
    }
    // Nested relative sizes must not grow without end.
    size = std::clamp(std::isfinite(size) ? size : 0.0f, 0.0f, 10000.0f);
    // The minimum applies after all conversions and also lifts a size of 0. Children then work out
    // their relative sizes from the raised one.
    if (FDocument.UseMinimumFontHeight && size < static_cast<float>(FDocument.MinimumFontHeight))
        size = static_cast<float>(FDocument.MinimumFontHeight);
    // Stored in pixels, as the children read the plain number as their parent's size.
    c.font_size = {size, UnitCode::Px};

    ToPx(c.background_position_h, size);
    ToPx(c.background_position_v, size);
    ToPx(c.border_spacing_h, size);
    ToPx(c.border_spacing_v, size);
    const std::pair<TDoubleTypeStyle*, uint8_t> borders[] = {{&c.border_bottom_width, c.border_style_bottom},
                                                             {&c.border_left_width, c.border_style_left},
                                                             {&c.border_right_width, c.border_style_right},
                                                             {&c.border_top_width, c.border_style_top}};
    // A side without a visible style takes no room, whatever width was given. The styles were
    // filled in above, so an unset one counts as none here: a 5px width alone gives 0.
    for (const auto& [width, borderStyle] : borders)
        *width = {borderStyle == BorderStyleNone || borderStyle == BorderStyleHidden
                      ? 0
                      : BorderKeyword(*width, size),
                  UnitCode::Px};
    // Link and BodyColor are placeholders for colours of the document. They are replaced here, so
    // that children inherit a real colour.
    if (c.color.Value == ColorCode::Link)
        c.color.Value = FDocument.DefaultLinkColor;
    else if (c.color.Value == ColorCode::BodyColor)
        c.color.Value = FDocument.DefaultColor;

    // Offsets by position.
    if (c.position == Position::Static) {
        // Offsets do not apply to a static box, so all four become automatic.
        for (TDoubleTypeStyle* v : {&c.top, &c.right, &c.bottom, &c.left})
            v->ValueType = UnitCode::Auto;
    } else if (c.position == Position::Relative) {
        // A relative box is moved once per axis, so opposite offsets must agree: one wins and the
        // other becomes its negative. With top 10px and any bottom value, bottom ends as -10px.
        const auto pair = [size](TDoubleTypeStyle& a, TDoubleTypeStyle& b, bool aFirstWins) {
            // With neither side given, the box does not move.
            if (a.ValueType == UnitCode::Auto && b.ValueType == UnitCode::Auto) {
                a = b = {0, UnitCode::Px};
                return;
            }
            TDoubleTypeStyle& winner = aFirstWins ? a : b;
            TDoubleTypeStyle& loser = aFirstWins ? b : a;
            ToPx(winner, size);
            // The kind is copied as well, since a winning percentage stays a percentage.
            loser = {-winner.Value, winner.ValueType};
        };
        // Top wins whenever it is given.
        pair(c.top, c.bottom, c.top.ValueType != UnitCode::Auto);
        const bool ltr = c.direction != 2;
        // The start side wins if given, and the opposite side otherwise: left in left-to-right
        // text, right in right-to-left text.
        pair(c.left, c.right, ltr ? c.left.ValueType != UnitCode::Auto : c.right.ValueType == UnitCode::Auto);
    } else {
        for (TDoubleTypeStyle* v : {&c.top, &c.right, &c.bottom, &c.left})
            ToPx(*v, size);
    }

    // Width and height do not apply to such a box, so values from rules are dropped here. Absolute
    // position lifts this, even when the display is still in-line.
    const bool inlineBox = style.FCo_IsInLineModifier && !IsAbsolute(c.position);
    if (inlineBox) {
        c.height = {0, UnitCode::Auto};
        c.max_height = {0, UnitCode::KeywordNone};
        c.min_height = {0, UnitCode::Px};
        c.width = {0, UnitCode::Auto};
    } else {
        for (TDoubleTypeStyle* v : {&c.height, &c.max_height, &c.min_height, &c.width})
            ToPx(*v, size);
    }
    // Normal stays a keyword; ToPx would turn it into 0px.
    if (c.letter_spacing.ValueType != UnitCode::Normal)
        ToPx(c.letter_spacing, size);
    // A percentage becomes a fixed length, 150% at 20px giving 30px, which is what children
    // inherit. A bare number stays, so that every descendant can multiply it by its own font size.
    if (c.line_height.ValueType == UnitCode::Percent)
        c.line_height = {size * c.line_height.Value * 0.01f, UnitCode::Px};
    else if (c.line_height.ValueType != UnitCode::Number && c.line_height.ValueType != UnitCode::Normal)
        ToPx(c.line_height, size);
    // An automatic margin, a percentage or a missing maximum passes through unchanged, while a
    // normal gap ends as 0px.
    for (TDoubleTypeStyle* v : {&c.margin_left, &c.margin_top, &c.margin_right, &c.margin_bottom,
                                &c.max_width, &c.min_width, &c.padding_left, &c.padding_top, &c.padding_right,
                                &c.padding_bottom, &c.text_indent, &c.flex_basis, &c.row_gap, &c.column_gap})
        ToPx(*v, size);
    c.outline_width = {c.outline_style == BorderStyleNone ? 0 : BorderKeyword(c.outline_width, size),
                       UnitCode::Px};
    // A length raises the box by that much (a percentage of its line height, resolved in layout);
    // a bare number is no valid shift.
    if (c.vertical_align.ValueType == UnitCode::Number)
        c.vertical_align = {0, AlignCode::Baseline};
    else if (c.vertical_align.ValueType >= 1 && c.vertical_align.ValueType <= 12)
        ToPx(c.vertical_align, size);
    if (c.word_spacing.ValueType == UnitCode::Normal)
        c.word_spacing = {0, UnitCode::Px};
    else
        ToPx(c.word_spacing, size);

    // 8 to 12. The flags of the computed stage.
    const bool isHTML = element != nullptr && element->TagNumber() == HtmlTag::HTML;
    const bool positioned =
        c.position == Position::Relative || c.position == Position::Sticky || IsAbsolute(c.position);
    // The same codes as the node's own position and overflow kinds, which its walks read.
    style.Co_Position =
        c.position <= Position::Sticky ? static_cast<TCSSPosition>(c.position) : TCSSPosition::NotSet;
    // Codes beyond the enumeration's range are mapped to NotSet rather than cast.
    style.Co_OverflowX = c.overflow_x <= 4 ? static_cast<TCSSOverflow>(c.overflow_x) : TCSSOverflow::NotSet;
    style.Co_OverflowY = c.overflow_y <= 4 ? static_cast<TCSSOverflow>(c.overflow_y) : TCSSOverflow::NotSet;
    style.Co_WidthIsPercentage = c.width.ValueType == UnitCode::Percent;
    style.Co_IsStackingContext =
        (positioned && c.zindex.ValueType == UnitCode::Number && !IsZero(c.zindex.Value)) || isHTML;
    // Needs the display flags set earlier, and has to come before the next assignment, which reads
    // its result.
    style.Co_IsClippingNode = ClipsContent(aNode, style, c, isHTML);
    const int32_t tag = element != nullptr ? element->TagNumber() : 0;
    // Any one of these makes the box the origin for the coordinates inside it; the float and flex
    // values are the ones already corrected above.
    style.FCo_IsCoordSystemOrigin = style.FCo_IsTable || style.FCo_IsTableCell || style.FCo_IsInLineBlock ||
                                    IsFloated(c.float_) || style.Co_IsFlexContainer || style.Co_IsFlexItem ||
                                    IsAbsolute(c.position) || style.Co_IsTableCaption ||
                                    style.Co_IsClippingNode || isHTML || tag == HtmlTag::BUTTON ||
                                    tag == HtmlTag::FIELDSET || tag == HtmlTag::LEGEND ||
                                    tag == HtmlTag::APPLET || aNode.nodeType() == NodeType::Document;
    // A fixed layout needs a width to divide among the columns, so a table with an automatic width
    // falls back to the automatic layout.
    style.Co_IsTableFixedLayout = style.FCo_IsTable && c.table_layout == 2 &&
                                  c.width.ValueType != UnitCode::Auto &&
                                  c.width.ValueType != UnitCode::ShrinkToFit;
    // The flag is only cleared here, never set, so it has to be true beforehand for a visible
    // node. An opacity of up to 0.015 counts as invisible.
    if (c.visibility == VisibilityHidden || c.opacity.Value <= Tolerance)
        style.Co_IsVisible = false;
}
