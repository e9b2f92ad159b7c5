/*
 * Derives from a node's computed style the values that apply to its kind of box, and from those
 * the rounded device pixels of the finished layout. The style information of the node holds three
 * records: Computed is read here, Used is filled by the Us_ methods and Actual by the Ac_ methods.
 * Us_CopyStyle comes first and may leave percentages in Used; the box calculations turn them into
 * px once the available room is known. Background percentages and the Actual record also need the
 * laid-out box, so they come after layout.
 */
#include "engine/css/UsedStyleCalculator.h"

#include <algorithm>
#include <cmath>

#include "engine/css/DeviceRounding.h"
#include "engine/css/ViewportOverflow.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/parser/Element.h"

namespace {

// Slack for comparing single precision lengths: a length up to this counts as zero, and two
// lengths this close count as equal.
constexpr float Tolerance = 0.015f;
constexpr uint8_t PositionRelative = 2;
constexpr uint8_t PositionSticky = 5;
constexpr uint8_t PositionAbsolute = 3;
constexpr uint8_t PositionFixed = 4;
constexpr uint8_t ClearNone = 1;
constexpr uint8_t OverflowVisible = 1;
constexpr uint8_t TableLayoutAuto = 1;
constexpr uint8_t DirectionLtr = 1;
constexpr uint8_t AttachmentFixed = 2;
constexpr uint8_t BorderStyleNone = 1;
constexpr uint8_t BorderStyleHidden = 12;

bool IsAbsoluteOrFixed(const TComputedStyleRecord& c) {
    return c.position == PositionAbsolute || c.position == PositionFixed;
}

bool IsPositioned(const TComputedStyleRecord& c) {
    return c.position == PositionRelative || c.position == PositionSticky || IsAbsoluteOrFixed(c);
}

bool IsFloated(const TComputedStyleRecord& c) {
    return c.float_ == AlignCode::Left || c.float_ == AlignCode::Right;
}

// The parent node when it has a style of its own.
const TNodeExt* StyledParent(const TNodeExt& aNode) {
    // The root, or a node whose parent has no style, answers null here, which Us_CopyStyle takes
    // as having nobody to take values from.
    const auto* parent = AsNodeExt(aNode.parentNode());
    return parent != nullptr && parent->Style() != nullptr ? parent : nullptr;
}

// The node as an element, told by its type: a dynamic_cast compares class names along the class
// chain, and the layout asks this of every box on every run.
const TElement* ElementOf(const TNodeExt& aNode) {
    // The cast is unchecked, so the two types let through must be ones whose nodes really are
    // TElement objects. Admitting another type here would make the cast undefined behaviour.
    const uint8_t type = aNode.nodeType();
    return type == NodeType::Element || type == NodeType::Document ? static_cast<const TElement*>(&aNode)
                                                                   : nullptr;
}

// The element's tag number; 0 for other nodes.
int32_t TagOf(const TNodeExt& aNode) {
    const auto* element = ElementOf(aNode);
    return element != nullptr ? element->TagNumber() : 0;
}

// A flex item takes its content's width along a row, and across a column unless it is stretched.
bool FlexItemShrinks(const TNodeExt& aNode, const TComputedStyleRecord& c) {
    // The node must have a style, as it is read without a test. A parent without one is treated as
    // no flex container.
    const auto* parent = AsNodeExt(aNode.parentNode());
    if (!aNode.Style()->Co_IsFlexItem || parent == nullptr || parent->Style() == nullptr)
        return false;
    const TComputedStyleRecord& p = StyleInfoOf(*parent).Computed;
    if (p.flex_direction == FlexCode::Row || p.flex_direction == FlexCode::RowReverse)
        return true;
    // An align_self of auto defers to the container's align_items. An auto margin at the left or
    // right also stops stretching, because the free room then goes to the margin: in a column with
    // align_items stretch, an item with margin_left auto takes its content's width.
    const uint8_t align = c.align_self == FlexCode::Auto ? p.align_items : c.align_self;
    return align != FlexCode::Stretch || c.margin_left.ValueType == UnitCode::Auto ||
           c.margin_right.ValueType == UnitCode::Auto;
}

// Among the table parts the caption alone keeps its margins; a box that is no table part keeps
// them as well.
bool MarginsApply(const TStyle& s) {
    return !s.Co_IsTableElement || s.Co_IsTableCaption;
}

// The row and column parts lose their padding. Cells and captions are not in the list and so keep
// theirs.
bool PaddingsApply(const TStyle& s) {
    return !(s.Co_IsTableRowGroup || s.Co_IsTableHeaderGroup || s.Co_IsTableFooterGroup || s.Co_IsTableRow ||
             s.Co_IsTableColumnGroup || s.Co_IsTableColumn);
}

// One side has a border that keeps margins from collapsing through it.
bool SideHasBorder(uint8_t aStyle, const TDoubleTypeStyle& aWidth) {
    // A side with no style, or with none or hidden, has no border however wide it is declared, and
    // so has one whose width was never set.
    if (aStyle == 0 || aStyle == BorderStyleNone || aStyle == BorderStyleHidden || aWidth.ValueType == 0)
        return false;
    // The keyword widths count by their kind, even while their Value is 0.
    return aWidth.Value > Tolerance || aWidth.ValueType == BorderWidthCode::Thin ||
           aWidth.ValueType == BorderWidthCode::Medium || aWidth.ValueType == BorderWidthCode::Thick;
}

// Answers whether a margin can pass through this side of the box: it needs no border, no padding,
// and a box that is no coordinate origin.
bool SideCollapses(uint8_t aStyle, const TDoubleTypeStyle& aWidth, const TDoubleTypeStyle& aPadding,
                   bool aOrigin) {
    // The padding's number is tested whatever its unit, so a padding of 5 percent blocks the
    // collapse even before it is resolved to px.
    const bool noPadding = aPadding.ValueType == 0 || std::fabs(aPadding.Value) <= Tolerance;
    return !SideHasBorder(aStyle, aWidth) && noPadding && !aOrigin;
}

// A percentage against aBase into px; answers whether the px value is another than before.
bool ResolvePercent(TDoubleTypeStyle& aUsed, const TDoubleTypeStyle& aComputed, float aBase) {
    if (aComputed.ValueType != UnitCode::Percent)
        return false;
    const float before = aUsed.Value;
    // The kind is compared too, because a first resolution counts as a change even when the number
    // stays: 50 percent of 100 is again 50, now in px. After that, 25 percent of 400 gives 100 and
    // no change on a second call with 400, but 75 and a change with 300.
    const uint8_t kindBefore = aUsed.ValueType;
    aUsed = {aBase * aComputed.Value * 0.01f, UnitCode::Px};
    return kindBefore != UnitCode::Px || std::fabs(before - aUsed.Value) > Tolerance;
}

// From the computed percentage every time: a box is offered its room again in each layout run,
// and the first resolution (at style time, before any room is known) must not stick.
void ResolveUsedPercent(TDoubleTypeStyle& aUsed, const TDoubleTypeStyle& aComputed, float aBase) {
    if (aComputed.ValueType == UnitCode::Percent)
        aUsed = {aBase * aComputed.Value * 0.01f, UnitCode::Px};
}

// The Text flags place the content of lines, the Blk flags place blocks. AlignFlags sets exactly
// one flag in each group of three.
struct TAlignFlags {
    bool TextLeft, TextRight, TextCenter, BlkLeft, BlkRight, BlkCenter;
};

// Plain center and right move the text and leave blocks at the left; the Internal kinds of them
// move the blocks too. This is why the two groups are kept apart.
TAlignFlags AlignFlags(uint8_t aTextAlign, bool aLtr) {
    switch (aTextAlign) {
    case AlignCode::Center:
        return {false, false, true, true, false, false};
    case AlignCode::InternalCenter:
        return {false, false, true, false, false, true};
    case AlignCode::Right:
        return {false, true, false, true, false, false};
    case AlignCode::InternalRight:
        return {false, true, false, false, true, false};
    // End is the side opposite to where reading starts: right for left-to-right text, left
    // otherwise. Blocks stay at the left in both directions.
    case AlignCode::End:
        return {!aLtr, aLtr, false, true, false, false};
    // Start follows the direction for text and blocks alike, so a right-to-left node gets
    // TextRight and BlkRight.
    case AlignCode::InternalStart:
    case AlignCode::Start:
        return {aLtr, !aLtr, false, aLtr, !aLtr, false};
    // Left and every value without a case of its own end up at the left.
    default:
        return {true, false, false, true, false, false};
    }
}

} // namespace

// The node must have a style, and its own and its parent's Computed records must be complete.
// Percentages are copied as they are. The order inside matters in one place: text_align has to be
// settled before the alignment flags are taken from it.
void TUsedStyleCalculator::Us_CopyStyle(TNodeExt& aNode) const {
    TStyle& style = *aNode.Style();
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    const TNodeExt* parent = StyledParent(aNode);
    // Inheritance reads the parent's Computed record and not its Used one, so the parent's used
    // style need not have been made yet.
    const TComputedStyleRecord* p = parent != nullptr ? &StyleInfoOf(*parent).Computed : nullptr;

    // 1. Background.
    u.background_attachment = c.background_attachment;
    u.background_repeat = c.background_repeat;
    u.background_image = c.background_image;
    u.background_position_h = c.background_position_h;
    u.background_position_v = c.background_position_v;
    u.background_color = c.background_color;
    // Both special codes become NoColor in the used record, so its readers have a single value to
    // test for no background. The kind is left as it was copied.
    if (c.background_color.Value == ColorCode::Transparent || c.background_color.Value == ColorCode::Invert)
        u.background_color.Value = ColorCode::NoColor;

    // 2. Offsets apply to positioned boxes only.
    const TDoubleTypeStyle autoZero {0, UnitCode::Auto};
    // A box that is not positioned gets auto with value 0 for all five, so left: 10px on it cannot
    // shift anything.
    const bool positioned = IsPositioned(c);
    u.left = positioned ? c.left : autoZero;
    u.top = positioned ? c.top : autoZero;
    u.right = positioned ? c.right : autoZero;
    u.bottom = positioned ? c.bottom : autoZero;
    u.zindex = positioned ? c.zindex : autoZero;

    // 3. The members that depend on what the node is.
    const bool cell = style.FCo_IsTableCell;
    const bool caption = style.Co_IsTableCaption;
    const bool table = style.FCo_IsTable || style.Co_IsInLineTable;
    // On any other kind of node vertical_align has no effect and is reset to the baseline.
    if (cell || caption || style.Co_IsInlineNode || style.FCo_IsInLineModifier || style.FCo_IsInLineBlock)
        u.vertical_align = c.vertical_align;
    else
        u.vertical_align = {0, AlignCode::Baseline};
    style.Us_VerticalAlign = u.vertical_align.ValueType; // what the tree's ancestor queries read

    if (cell || caption || style.FCo_IsBlockNode || style.FCo_IsInLineBlock || IsAbsoluteOrFixed(c)) {
        u.text_align = c.text_align;
        u.text_indent = c.text_indent;
    } else {
        // An inline node does not use its own text_align and text_indent: its lines belong to the
        // enclosing block, so that block's values count. Without a styled block the parent stands
        // in, and without a parent the defaults below apply.
        const TNodeExt* block = aNode.LayoutValues().FParentBlockNode;
        const TNodeExt* from = block != nullptr && block->Style() != nullptr ? block : parent;
        if (from != nullptr) {
            const TComputedStyleRecord& b = StyleInfoOf(*from).Computed;
            u.text_align = b.text_align;
            u.text_indent = b.text_indent;
        } else {
            u.text_align = AlignCode::InternalStart;
            u.text_indent = {0, UnitCode::Px};
        }
    }

    // A replaced block falls to the other branch and never clips or scrolls by this rule. An
    // inline-block passes on its own flag, so it keeps its overflow even when it is replaced.
    if (cell || caption || style.FCo_IsInLineBlock || (style.FCo_IsBlockNode && !aNode.IsReplacedNode())) {
        // The viewport scrolls for the root or the body that gives it its overflow.
        u.overflow_x = TViewportOverflow::GivesAxis(aNode, true) ? OverflowVisible : c.overflow_x;
        u.overflow_y = TViewportOverflow::GivesAxis(aNode, false) ? OverflowVisible : c.overflow_y;
    } else {
        u.overflow_x = OverflowVisible;
        u.overflow_y = OverflowVisible;
    }

    // Members taken from the parent stay as they were when there is none.
    const auto fromParent = [p](auto& aUsed, auto TStyleValueFields::*aField) {
        if (p != nullptr)
            aUsed = p->*aField;
    };
    // A table uses its own spacing and border model. Everything else, cells and captions included,
    // takes those of its parent.
    if (!cell && !caption && table) {
        u.border_spacing_h = c.border_spacing_h;
        u.border_spacing_v = c.border_spacing_v;
        u.border_collapse = c.border_collapse;
    } else {
        // The pointers name TComputedStyleRecord, but these fields are declared in
        // TStyleValueFields, so their type is already the one the lambda expects. A field declared
        // in the derived record itself would not be accepted.
        fromParent(u.border_spacing_h, &TComputedStyleRecord::border_spacing_h);
        fromParent(u.border_spacing_v, &TComputedStyleRecord::border_spacing_v);
        fromParent(u.border_collapse, &TComputedStyleRecord::border_collapse);
    }
    if (cell || caption)
        u.table_layout = TableLayoutAuto;
    else if (table)
        u.table_layout = c.table_layout;
    else if (p != nullptr)
        u.table_layout = TableLayoutAuto;
    // The same pattern holds for the next members: the kind of box that a property is meant for
    // uses its own value, and other boxes carry the parent's.
    if (caption)
        u.caption_side = c.caption_side;
    else
        fromParent(u.caption_side, &TComputedStyleRecord::caption_side);
    if (cell)
        u.empty_cells = c.empty_cells;
    else
        fromParent(u.empty_cells, &TComputedStyleRecord::empty_cells);
    if (!cell && !caption && style.Co_IsListItem) {
        u.list_style_type = c.list_style_type;
        u.list_style_position = c.list_style_position;
        u.list_style_image = c.list_style_image;
    } else {
        fromParent(u.list_style_type, &TComputedStyleRecord::list_style_type);
        fromParent(u.list_style_position, &TComputedStyleRecord::list_style_position);
        fromParent(u.list_style_image, &TComputedStyleRecord::list_style_image);
    }

    // 4. clear applies to blocks, absolutely placed boxes and line breaks.
    u.clear =
        style.FCo_IsBlockNode || IsAbsoluteOrFixed(c) || TagOf(aNode) == HtmlTag::BR ? c.clear : ClearNone;

    // 5. A bare line-height number scales the font size.
    if (c.line_height.ValueType == UnitCode::Number)
        u.line_height = {c.line_height.Value * c.font_size.Value, UnitCode::Px};
    else if (c.line_height.ValueType == UnitCode::Normal)
        u.line_height = {0, UnitCode::Normal};
    else
        u.line_height = c.line_height;

    // 6. Borders that are drawn.
    const auto drawn = [](const TDoubleTypeStyle& aWidth, const TColorStyle& aColor) {
        // A transparent border is not drawn, yet it still takes up room and, in step 9, still
        // keeps margins from collapsing.
        return aWidth.Value > Tolerance && aColor.Value != ColorCode::Transparent;
    };
    style.Us_HasTopBorder = drawn(c.border_top_width, c.border_color_top);
    style.Us_HasLeftBorder = drawn(c.border_left_width, c.border_color_left);
    style.Us_HasRightBorder = drawn(c.border_right_width, c.border_color_right);
    style.Us_HasBottomBorder = drawn(c.border_bottom_width, c.border_color_bottom);

    // 7.
    Us_CopyBoxStyle(aNode);

    // 8. Alignment of the text and of blocks on the line.
    const TAlignFlags flags = AlignFlags(u.text_align, c.direction == DirectionLtr);
    // For an inline node the alignment came from its block, while the direction that resolves
    // start and end is the node's own.
    style.Us_IsLeftAlignedText = flags.TextLeft;
    style.Us_IsRightAlignedText = flags.TextRight;
    style.Us_IsCenterAlignedText = flags.TextCenter;
    style.Us_IsLeftAlignedBlk = flags.BlkLeft;
    style.Us_IsRightAlignedBlk = flags.BlkRight;
    style.Us_IsCenterAlignedBlk = flags.BlkCenter;

    // 9. Margins collapse through a side without border and padding, unless the box starts its own
    // coordinate system.
    style.Us_TopCollapses =
        SideCollapses(c.border_style_top, c.border_top_width, c.padding_top, style.FCo_IsCoordSystemOrigin);
    style.Us_BottomCollapses = SideCollapses(c.border_style_bottom, c.border_bottom_width, c.padding_bottom,
                                             style.FCo_IsCoordSystemOrigin);
}

// Copies the box's sizes, margins and paddings afresh from the computed record. This undoes
// earlier px resolution and clamping, so the box must be calculated again after each call.
void TUsedStyleCalculator::Us_CopyBoxStyle(TNodeExt& aNode) const {
    TStyle& style = *aNode.Style();
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    const TDoubleTypeStyle zeroPx {0, UnitCode::Px};
    const TDoubleTypeStyle autoZero {0, UnitCode::Auto};
    const TDoubleTypeStyle noneZero {0, UnitCode::KeywordNone};

    // Us_CalculateBox_pct asks the same two questions about margins and paddings, so the sides
    // zeroed here stay at zero there.
    const bool margins = MarginsApply(style);
    u.margin_left = margins ? c.margin_left : zeroPx;
    u.margin_top = margins ? c.margin_top : zeroPx;
    u.margin_right = margins ? c.margin_right : zeroPx;
    u.margin_bottom = margins ? c.margin_bottom : zeroPx;
    const bool paddings = PaddingsApply(style);
    u.padding_left = paddings ? c.padding_left : zeroPx;
    u.padding_top = paddings ? c.padding_top : zeroPx;
    u.padding_right = paddings ? c.padding_right : zeroPx;
    u.padding_bottom = paddings ? c.padding_bottom : zeroPx;

    const bool absolute = IsAbsoluteOrFixed(c);
    // Width does not apply to rows, row groups and inline modifiers, so a declared width and its
    // limits are dropped. An absolutely placed box is exempt whatever its display.
    if (!absolute && (style.Co_IsTableRow || style.Co_IsTableRowGroup || style.FCo_IsInLineModifier)) {
        u.width = autoZero;
        u.max_width = noneZero;
        u.min_width = zeroPx;
    } else {
        u.max_width = c.max_width;
        u.min_width = c.min_width;
        // The box kinds whose auto width means the width of their content and not the room
        // offered. The tag lookup stands last, so it is skipped whenever an earlier test already
        // decides.
        const bool shrinks =
            absolute || style.FCo_IsInLineBlock || IsFloated(c) || FlexItemShrinks(aNode, c) || [&aNode] {
                const int32_t tag = TagOf(aNode);
                return tag == HtmlTag::LEGEND || tag == HtmlTag::APPLET || tag == HtmlTag::BUTTON;
            }();
        // A declared width always wins: a float with width auto becomes ShrinkToFit, one with
        // 200px stays at 200px.
        u.width = c.width.ValueType == UnitCode::Auto && shrinks ? TDoubleTypeStyle {0, UnitCode::ShrinkToFit}
                                                                 : c.width;
    }
    // This flag caches the kind of u.width, so any later line that sets the width here must set
    // the flag again, as the frame case does.
    style.Us_WidthIsAutoOrShrinkToFit =
        u.width.ValueType == UnitCode::Auto || u.width.ValueType == UnitCode::ShrinkToFit;

    // An absolutely positioned box is sized as a block whatever its display, as for its width.
    if ((!absolute && style.FCo_IsInLineModifier) || style.Co_IsTableColumn || style.Co_IsTableColumnGroup) {
        // Columns lose their height but keep their width, while rows, which are not tested here,
        // lose their width but keep their height.
        u.height = autoZero;
        u.max_height = noneZero;
        u.min_height = zeroPx;
    } else {
        u.height = c.height;
        u.max_height = c.max_height;
        u.min_height = c.min_height;
    }
    // A frame's size is its cell of the frame set's grid.
    TDoubleTypeStyle gridWidth;
    TDoubleTypeStyle gridHeight;
    // This comes last because a grid cell overrides whatever width and height were declared. The
    // minimum and maximum copied above stay in place.
    if (aNode.FrameGridSize(gridWidth.Value, gridWidth.ValueType, gridHeight.Value, gridHeight.ValueType)) {
        u.width = gridWidth;
        u.height = gridHeight;
        style.Us_WidthIsAutoOrShrinkToFit = false;
    }
}

// Resolves margins and paddings again for a new available width and tells the caller which axis
// moved. The vertical sides go by the width too, as CSS asks: a padding_top of 10 percent with 500
// available gives 50px and sets aHeightChanged.
void TUsedStyleCalculator::Us_CalculateBox_pct(TNodeExt& aNode, float aAvlblWidth, bool& aWidthChanged,
                                               bool& aHeightChanged) {
    aWidthChanged = false;
    aHeightChanged = false;
    const TStyle& style = *aNode.Style();
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    // The flag is raised and not lowered here, so one changed side is still reported when the
    // sides after it stay the same.
    const auto side = [&](TDoubleTypeStyle& aUsed, const TDoubleTypeStyle& aComputed, bool& aChanged) {
        if (ResolvePercent(aUsed, aComputed, aAvlblWidth))
            aChanged = true;
    };
    if (MarginsApply(style)) {
        side(u.margin_left, c.margin_left, aWidthChanged);
        side(u.margin_right, c.margin_right, aWidthChanged);
        side(u.margin_top, c.margin_top, aHeightChanged);
        side(u.margin_bottom, c.margin_bottom, aHeightChanged);
    }
    if (PaddingsApply(style)) {
        side(u.padding_left, c.padding_left, aWidthChanged);
        side(u.padding_right, c.padding_right, aWidthChanged);
        side(u.padding_top, c.padding_top, aHeightChanged);
        side(u.padding_bottom, c.padding_bottom, aHeightChanged);
    }
}

// Gives the box its px values for the room offered. Percentages must be resolved before the limits
// are applied, because the clamp compares bare numbers: with 800 available, a width of 50 percent
// becomes 400, and a max_width of 300px then cuts it to 300.
void TUsedStyleCalculator::Us_CalculateBox(TNodeExt& aNode, float aAvlblWidth, float aAvlblHeight) {
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    // All of these go by the available width, the top and bottom sides included. The pairs hold
    // pointers, so the results are written straight into the used record.
    for (auto [used, computed] : {std::pair {&u.margin_left, &c.margin_left},
                                  {&u.margin_top, &c.margin_top},
                                  {&u.margin_right, &c.margin_right},
                                  {&u.margin_bottom, &c.margin_bottom},
                                  {&u.padding_left, &c.padding_left},
                                  {&u.padding_top, &c.padding_top},
                                  {&u.padding_right, &c.padding_right},
                                  {&u.padding_bottom, &c.padding_bottom},
                                  {&u.width, &c.width},
                                  {&u.min_width, &c.min_width},
                                  {&u.max_width, &c.max_width}})
        ResolveUsedPercent(*used, *computed, aAvlblWidth);
    // The height and its two limits are the ones that go by the available height.
    ResolveUsedPercent(u.height, c.height, aAvlblHeight);
    ResolveUsedPercent(u.min_height, c.min_height, aAvlblHeight);
    ResolveUsedPercent(u.max_height, c.max_height, aAvlblHeight);
    Us_CheckMaxMinDimensions(aNode);
    // Called last, when percentages and limits have been applied to the used size.
    aNode.SetUsedIntrinsicSize();
}

// Works from the used width itself, not the computed one, so it takes effect once: after that the
// width is in px, and a further call with another parent width leaves it alone.
void TUsedStyleCalculator::Us_SetAbsoluteWidthFromUsedStyle(TNodeExt& aNode, float aParentWidth) {
    TDoubleTypeStyle& width = StyleInfoOf(aNode).Used.width;
    if (width.ValueType == UnitCode::Percent)
        width = {aParentWidth * width.Value * 0.01f, UnitCode::Px};
}

namespace {

// Applies a maximum then a minimum to aSize's value (kinds stay); answers whether it changed.
bool ClampToLimits(TDoubleTypeStyle& aSize, const TDoubleTypeStyle& aMax, const TDoubleTypeStyle& aMin) {
    // The minimum is applied second and so wins over a smaller maximum: 500 with a maximum of 300
    // and a minimum of 400 goes to 300 and ends at 400. An excess within the tolerance is left
    // alone and not reported.
    bool changed = false;
    if (aMax.ValueType != UnitCode::KeywordNone && aSize.Value - aMax.Value > Tolerance) {
        aSize.Value = aMax.Value;
        changed = true;
    }
    if (aMin.Value > Tolerance && aMin.Value - aSize.Value > Tolerance) {
        aSize.Value = aMin.Value;
        changed = true;
    }
    return changed;
}

} // namespace

// The kinds are not looked at or changed, so an auto width of 0 with a min_width of 100px becomes
// 100 and is still auto.
void TUsedStyleCalculator::Us_CheckMaxMinDimensions(TNodeExt& aNode) {
    TUsedStyleRecord& u = StyleInfoOf(aNode).Used;
    ClampToLimits(u.width, u.max_width, u.min_width);
    ClampToLimits(u.height, u.max_height, u.min_height);
}

// Keeps an image's proportions while limiting it; aAspectRatio is width divided by height. At
// ratio 2, an image of 800 by 400 with a max_width of 400 becomes 400 by 200, and a max_height of
// 100 then makes it 200 by 100. The height is checked second and so has the last word.
void TUsedStyleCalculator::Us_CheckMaxMinImgDimensions(TNodeExt& aNode, float aAspectRatio) {
    TUsedStyleRecord& u = StyleInfoOf(aNode).Used;
    // Without a usable ratio the height is left as it is, which also avoids a division by zero.
    if (ClampToLimits(u.width, u.max_width, u.min_width) && std::fabs(aAspectRatio) > Tolerance)
        u.height = {u.width.Value / aAspectRatio, UnitCode::Px};
    if (ClampToLimits(u.height, u.max_height, u.min_height))
        u.width = {aAspectRatio * u.height.Value, UnitCode::Px};
}

// Turns a background position in percent into px. The percentage comes from aBkgNodeComputedStyle,
// which may belong to another node, while the box and the result are those of aNode. Layout must
// have set the box size, and the used margins must be in px. The answer is false, with nothing
// written, when there is no usable image, no element or no percentage.
bool TUsedStyleCalculator::Us_CalculateBackgroundPosition(const TComputedStyleRecord& aBkgNodeComputedStyle,
                                                          TNodeExt& aNode,
                                                          const TBackgroundImageInfo* aImage) const {
    if (ElementOf(aNode) == nullptr || aImage == nullptr || !aImage->HasContents)
        return false;
    const TStyle& style = *aNode.Style();
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    const TNodeLayout& box = aNode.LayoutValues();
    const bool fixed = u.background_attachment == AttachmentFixed;
    bool resolved = false;

    if (aBkgNodeComputedStyle.background_position_h.ValueType == UnitCode::Percent) {
        // A fixed background is placed in the viewport less the document's margins. Any other is
        // placed in the padding box, which is what remains of the laid-out box, margins included,
        // without margins and borders.
        const float area = fixed ? FDocument.ViewPortWidth_refr -
                                       static_cast<float>(FDocument.DCMarginLeft + FDocument.DCMarginRight)
                                 : box.width - (u.margin_left.Value + c.border_left_width.Value +
                                                u.margin_right.Value + c.border_right_width.Value);
        // A percentage divides the room left beside the image, not the area itself: with an area
        // of 300 and an image of 100, 50 percent gives 100 and 100 percent gives 200. An image
        // wider than the area makes the room negative, so 50 percent still centres it.
        const float room = area - aImage->Width;
        u.background_position_h = {room * aBkgNodeComputedStyle.background_position_h.Value * 0.01f,
                                   UnitCode::Px};
        resolved = true;
    }
    if (aBkgNodeComputedStyle.background_position_v.ValueType == UnitCode::Percent) {
        // An inline modifier, unless it is flagged Us_VOIDINLINE, takes its area from the height
        // of its text plus its paddings instead of the box height. Without text information the
        // text counts as 0.
        float area = 0;
        if (fixed)
            area = FDocument.ViewPortHeight_refr -
                   static_cast<float>(FDocument.DCMarginTop + FDocument.DCMarginBottom);
        else if (!style.FCo_IsInLineModifier || style.Us_VOIDINLINE)
            area = box.height - (u.margin_top.Value + c.border_top_width.Value + u.margin_bottom.Value +
                                 c.border_bottom_width.Value);
        else
            area = (box.TextInfo != nullptr ? box.TextInfo->Height : 0) + u.padding_top.Value +
                   u.padding_bottom.Value;
        const float room = area - aImage->Height;
        u.background_position_v = {room * aBkgNodeComputedStyle.background_position_v.Value * 0.01f,
                                   UnitCode::Px};
        resolved = true;
    }
    return resolved;
}

namespace {

// The content length of one axis: the node's box less its edges for an auto (or, across, a
// shrink-to-fit) size, the used size less padding and border when it includes them, else the
// used size.
float ContentLength(const TDoubleTypeStyle& aUsedSize, bool aShrinkCountsAsAuto, float aBoxSize, float aEdges,
                    bool aExtended, float aPaddingAndBorder) {
    // With a box of 200 and edges of 30 an auto size gives 170, and edges larger than the box give
    // 0. A used size of 200 that includes 20 of padding and border gives 180.
    if (aUsedSize.ValueType == UnitCode::Auto ||
        (aShrinkCountsAsAuto && aUsedSize.ValueType == UnitCode::ShrinkToFit))
        return std::max(0.0f, aBoxSize - aEdges);
    if (aExtended)
        return aUsedSize.Value - aPaddingAndBorder;
    return aUsedSize.Value;
}

// The seven parts of one axis from the margin edge at aStart (device pixels, single precision),
// rounding the running edge and answering each part as the difference of rounded edges.
void RoundAxis(float aStart, int32_t aOrigin, float aRatio, const float (&aParts)[7],
               int32_t* const (&aOut)[7]) {
    // Rounding the edges and not the parts keeps errors from adding up. With ratio 1 and start 0,
    // three parts of 10.4 have edges at 10.4, 20.8 and 31.2, so to the nearest pixel they become
    // 10, 11 and 10, together 31. Rounded one by one they would make 30.
    float edge = aStart;
    // The parts always add up to the last rounded edge less aOrigin. aOrigin should therefore be
    // the rounded form of aStart, or the first part absorbs the difference.
    int32_t previous = aOrigin;
    for (int i = 0; i < 7; ++i) {
        edge += aRatio * aParts[i];
        const int32_t rounded = DeviceRound(edge);
        *aOut[i] = rounded - previous;
        previous = rounded;
    }
}

} // namespace

// Needs a used style in px and a box that layout has placed, as the rounding starts from its final
// coordinates. Border widths come from the computed record, the other parts from the used one.
void TUsedStyleCalculator::Ac_CopyStyle(TNodeExt& aNode) const {
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    const TUsedStyleRecord& u = info.Used;
    TActualStyleInfoRecord& a = info.Actual;
    const TNodeLayout& box = aNode.LayoutValues();
    const float r = FDocument.PPIRatio;
    const auto* element = ElementOf(aNode);
    const bool extended = element != nullptr && element->IsExtendedWidth();

    const float horzEdges = u.margin_left.Value + c.border_left_width.Value + u.padding_left.Value +
                            u.margin_right.Value + c.border_right_width.Value + u.padding_right.Value;
    // Across, a shrink-to-fit width is treated like auto, because its real size is known from the
    // laid-out box alone.
    const float width = ContentLength(u.width, true, box.width, horzEdges, extended,
                                      u.padding_left.Value + c.border_left_width.Value +
                                          u.padding_right.Value + c.border_right_width.Value);
    // Values and targets run in the same order, from the left margin to the right one. Swapping an
    // entry in one list but not in the other would give a part its neighbour's size.
    RoundAxis(box.FinalCoords.left_double, box.FinalCoords.left, r,
              {u.margin_left.Value, c.border_left_width.Value, u.padding_left.Value, width,
               u.padding_right.Value, c.border_right_width.Value, u.margin_right.Value},
              {&a.margin_left, &a.border_left_width, &a.padding_left, &a.width, &a.padding_right,
               &a.border_right_width, &a.margin_right});

    // The laid-out box holds the edges on both axes: an auto height is what remains of it.
    const float vertEdges = u.margin_top.Value + c.border_top_width.Value + u.padding_top.Value +
                            u.margin_bottom.Value + c.border_bottom_width.Value + u.padding_bottom.Value;
    const float height = ContentLength(u.height, false, box.height, vertEdges, extended,
                                       u.padding_top.Value + c.border_top_width.Value +
                                           u.padding_bottom.Value + c.border_bottom_width.Value);
    RoundAxis(box.FinalCoords.top_double, box.FinalCoords.top, r,
              {u.margin_top.Value, c.border_top_width.Value, u.padding_top.Value, height,
               u.padding_bottom.Value, c.border_bottom_width.Value, u.margin_bottom.Value},
              {&a.margin_top, &a.border_top_width, &a.padding_top, &a.height, &a.padding_bottom,
               &a.border_bottom_width, &a.margin_bottom});

    // The outline and the indent are no parts of the box's row of edges, so each is rounded by
    // itself.
    a.outline_width = DeviceRound(r * c.outline_width.Value);
    a.text_indent = DeviceRound(r * u.text_indent.Value);
    // Has to follow both RoundAxis calls, because it reads the rounded margins and borders they
    // have just written.
    Ac_CopyBackgroundPosition(aNode);
}

// Depends on the computed spacing and the pixel ratio alone, so it can run before the box has been
// laid out.
void TUsedStyleCalculator::Ac_CopyLetterSpacing(TNodeExt& aNode) const {
    TElementStyleInfo& info = StyleInfoOf(aNode);
    info.Actual.letter_spacing = DeviceRound(FDocument.PPIRatio * info.Computed.letter_spacing.Value);
}

// Reads the used record, so the answer holds from Us_CopyStyle on.
bool TUsedStyleCalculator::HasFixedBackground(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Used.background_attachment == AttachmentFixed;
}

// Used positions given in percent must already have been turned into px, and the actual margins
// and borders must be set.
void TUsedStyleCalculator::Ac_CopyBackgroundPosition(TNodeExt& aNode) const {
    TElementStyleInfo& info = StyleInfoOf(aNode);
    const TComputedStyleRecord& c = info.Computed;
    const TUsedStyleRecord& u = info.Used;
    TActualStyleInfoRecord& a = info.Actual;
    const TFinalCoords& fc = aNode.LayoutValues().FinalCoords;
    const float r = FDocument.PPIRatio;
    const bool fixed = u.background_attachment == AttachmentFixed;

    // Percentages and fixed backgrounds are rounded as absolute positions, so that the image lines
    // up with the rounded box edges; the answer is the offset from the padding edge.
    const auto axis = [&](const TDoubleTypeStyle& aComputed, float aUsed, float aMargin, float aBorder,
                          float aStartDouble, int32_t aPaddingEdge, int32_t aDCMargin) {
        // The position counts from the viewport, so the box's own place is taken off again: at
        // ratio 1, with a position of 20, no document margin and a padding edge at 50, the offset
        // is -30.
        if (fixed)
            return DeviceRound(r * (static_cast<float>(aDCMargin) + aUsed)) - aPaddingEdge;
        // The computed kind is asked because the used one has already become px. With ratio 1, a
        // box starting at 10.4, no margin or border and a position of 5.3, the image lands at
        // 15.7, rounded to 16. Less the padding edge at 10 that is 6, where 5.3 by itself would
        // round to 5.
        if (aComputed.ValueType == UnitCode::Percent)
            return DeviceRound(r * (aUsed + aMargin + aBorder) + aStartDouble) - aPaddingEdge;
        return DeviceRound(r * aUsed);
    };
    // The padding edge is built from parts that are already rounded, the same ones the box itself
    // uses, so image and box share one pixel grid.
    a.background_position_h = axis(c.background_position_h, u.background_position_h.Value,
                                   u.margin_left.Value, c.border_left_width.Value, fc.left_double,
                                   fc.left + a.margin_left + a.border_left_width, FDocument.DCMarginLeft);
    a.background_position_v = axis(c.background_position_v, u.background_position_v.Value, u.margin_top.Value,
                                   c.border_top_width.Value, fc.top_double,
                                   fc.top + a.margin_top + a.border_top_width, FDocument.DCMarginTop);
}
