#pragma once

#include <cstdint>

#include "engine/dom/NodePool.h"
#include "engine/dom/StyleValues.h"

// The style record every layout-capable node owns. The style steps (specified, computed, used and
// actual values) fill it; the node and its walks read the flags and the few values below. The flags
// are single bits: every element and text node of a parsed page gets a record, and as one byte each
// they took most of its size.
enum class TCSSPosition : uint8_t { NotSet, Static, Relative, Absolute, Fixed, Sticky };
enum class TCSSOverflow : uint8_t { NotSet, Visible, Hidden, Scroll, Auto };
enum class TCSSWhiteSpace : uint8_t { NotSet, Normal, Pre, Nowrap, PreWrap, PreLine };
enum class TCSSTextTransform : uint8_t { NotSet, Capitalize, Uppercase, Lowercase, None };

class TStyle : public TPooledAllocation {
public:
    static constexpr uint8_t VerticalAlignSub = 63;   // alignment code of "sub"
    static constexpr uint8_t VerticalAlignSuper = 64; // alignment code of "super"
    // The unit codes of a vertical-align length (in pixels) and percentage.
    static constexpr uint8_t VerticalAlignPercent = 8;
    static constexpr uint8_t VerticalAlignPx = 9;

    // An in-line element moves its content's baseline: sub, super, or a length or percentage (an
    // atomic box moves itself instead).
    [[nodiscard]] bool ShiftsBaseline() const {
        return Us_VerticalAlign == VerticalAlignSub || Us_VerticalAlign == VerticalAlignSuper ||
               (FCo_IsInLineModifier && !FCo_IsInLineBlock && !Us_VOIDINLINE &&
                (Us_VerticalAlign == VerticalAlignPx || Us_VerticalAlign == VerticalAlignPercent));
    }

    [[nodiscard]] bool IsPositionAbsoluteOrFixed() const {
        return Co_Position == TCSSPosition::Absolute || Co_Position == TCSSPosition::Fixed;
    }
    [[nodiscard]] bool IsPositioned() const {
        return Co_Position == TCSSPosition::Relative || Co_Position == TCSSPosition::Sticky ||
               IsPositionAbsoluteOrFixed();
    }
    [[nodiscard]] TCSSWhiteSpace Sp_GetWhiteSpace() const { return Sp_WhiteSpace; }
    [[nodiscard]] TCSSTextTransform Sp_GetTextTransform() const { return Sp_TextTransform; }

    bool FSp_Ignore : 1 = false; // display none: the node is not rendered

    // The specified display kind (one group, SetSpecifiedDisplayProperties) and the position and
    // float flags of the specified stage.
    bool Sp_IsInlineNode : 1 = false;
    bool Sp_IsBlockNode : 1 = false;
    bool Sp_IsTable : 1 = false;
    bool Sp_IsTableCell : 1 = false;
    bool Sp_IsTableCaption : 1 = false;
    bool Sp_IsTableRow : 1 = false;
    bool Sp_IsTableColumnGroup : 1 = false;
    bool Sp_IsTableSection : 1 = false;
    bool Sp_IsTableColumn : 1 = false;
    bool Sp_IsListItem : 1 = false;
    bool Sp_IsInLineTable : 1 = false;
    bool Sp_IsTableElement : 1 = false;
    bool Sp_IsInLineBlock : 1 = false;
    bool Sp_IsInLineModifier : 1 = false;
    bool Sp_IsAbsolutePosition : 1 = false;
    bool Sp_IsFloating : 1 = false;

    bool FCo_IsBlockNode : 1 = false;
    bool FCo_IsTable : 1 = false;
    bool FCo_IsTableCell : 1 = false;
    bool FCo_IsInLineBlock : 1 = false;
    bool FCo_IsInLineModifier : 1 = false;
    bool FCo_IsCoordSystemOrigin : 1 = false;

    bool Co_IsInlineNode : 1 = false;
    bool Co_IsTableCaption : 1 = false;
    bool Co_IsTableRow : 1 = false;
    bool Co_IsTableRowGroup : 1 = false;
    bool Co_IsTableHeaderGroup : 1 = false;
    bool Co_IsTableFooterGroup : 1 = false;
    bool Co_IsTableColumnGroup : 1 = false;
    bool Co_IsTableSection : 1 = false;
    bool Co_IsTableColumn : 1 = false;
    bool Co_IsInLineTable : 1 = false;
    bool Co_IsTableElement : 1 = false;
    bool Co_IsListItem : 1 = false;
    bool Co_IsStackingContext : 1 = false;
    bool Co_IsClippingNode : 1 = false;
    bool Co_IsTableFixedLayout : 1 = false;
    bool Co_IsVisible : 1 = true; // cleared by visibility hidden or opacity 0
    bool Co_IsFlexContainer : 1 = false;
    bool Co_IsFlexItem : 1 = false; // an in-flow child element of a flex container
    // A flex item whose min-width or min-height is not given: its content's size is its minimum.
    bool Co_FlexMinWidthAuto : 1 = false;
    bool Co_FlexMinHeightAuto : 1 = false;
    TCSSPosition Co_Position = TCSSPosition::NotSet;
    TCSSOverflow Co_OverflowX = TCSSOverflow::NotSet;
    TCSSOverflow Co_OverflowY = TCSSOverflow::NotSet;
    bool Co_WidthIsPercentage : 1 = false;

    bool Us_TopCollapses : 1 = false;
    bool Us_BottomCollapses : 1 = false;
    bool Us_IsLeftAlignedBlk : 1 = false;
    bool Us_IsRightAlignedBlk : 1 = false;
    bool Us_IsCenterAlignedBlk : 1 = false;
    bool Us_HasTopBorder : 1 = false;
    bool Us_HasLeftBorder : 1 = false;
    bool Us_HasRightBorder : 1 = false;
    bool Us_HasBottomBorder : 1 = false;
    bool Us_IsLeftAlignedText : 1 = false;
    bool Us_IsRightAlignedText : 1 = false;
    bool Us_IsCenterAlignedText : 1 = false;
    bool Us_VOIDINLINE : 1 = false;
    bool Us_COLLAPSETHROUGH : 1 = false;
    bool Us_HASMARQUEEPARENT : 1 = false;
    bool Us_WidthIsAutoOrShrinkToFit : 1 = false;
    uint8_t Us_VerticalAlign = 0; // alignment code; 0 not set

    TCSSWhiteSpace Sp_WhiteSpace = TCSSWhiteSpace::NotSet;
    TCSSTextTransform Sp_TextTransform = TCSSTextTransform::NotSet;

    // The specified and computed values the style pass gives the node (engine/css).
    TStyleValuesSlot Values;
};
