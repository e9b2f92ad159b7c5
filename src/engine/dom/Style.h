#pragma once

#include <cstdint>

#include "engine/dom/NodePool.h"
#include "engine/dom/StyleValues.h"

// The style record every layout-capable node owns. The style steps (specified, computed, used and
// actual values) fill it; the node and its walks read the flags and the few values below.
enum class TCSSPosition : uint8_t { NotSet, Static, Relative, Absolute, Fixed };
enum class TCSSOverflow : uint8_t { NotSet, Visible, Hidden, Scroll, Auto };
enum class TCSSWhiteSpace : uint8_t { NotSet, Normal, Pre, Nowrap, PreWrap, PreLine };
enum class TCSSTextTransform : uint8_t { NotSet, Capitalize, Uppercase, Lowercase, None };

class TStyle : public TPooledAllocation {
public:
    static constexpr uint8_t VerticalAlignSub = 63;   // alignment code of "sub"
    static constexpr uint8_t VerticalAlignSuper = 64; // alignment code of "super"

    [[nodiscard]] bool IsPositionAbsoluteOrFixed() const {
        return Co_Position == TCSSPosition::Absolute || Co_Position == TCSSPosition::Fixed;
    }
    [[nodiscard]] bool IsPositioned() const {
        return Co_Position == TCSSPosition::Relative || IsPositionAbsoluteOrFixed();
    }
    [[nodiscard]] TCSSWhiteSpace Sp_GetWhiteSpace() const { return Sp_WhiteSpace; }
    [[nodiscard]] TCSSTextTransform Sp_GetTextTransform() const { return Sp_TextTransform; }

    bool FSp_Ignore = false; // display none: the node is not rendered

    // The specified display kind (one group, SetSpecifiedDisplayProperties) and the position and
    // float flags of the specified stage.
    bool Sp_IsInlineNode = false;
    bool Sp_IsBlockNode = false;
    bool Sp_IsTable = false;
    bool Sp_IsTableCell = false;
    bool Sp_IsTableCaption = false;
    bool Sp_IsTableRow = false;
    bool Sp_IsTableColumnGroup = false;
    bool Sp_IsTableSection = false;
    bool Sp_IsTableColumn = false;
    bool Sp_IsListItem = false;
    bool Sp_IsInLineTable = false;
    bool Sp_IsTableElement = false;
    bool Sp_IsInLineBlock = false;
    bool Sp_IsInLineModifier = false;
    bool Sp_IsAbsolutePosition = false;
    bool Sp_IsFloating = false;

    bool FCo_IsBlockNode = false;
    bool FCo_IsTable = false;
    bool FCo_IsTableCell = false;
    bool FCo_IsInLineBlock = false;
    bool FCo_IsInLineModifier = false;
    bool FCo_IsCoordSystemOrigin = false;

    bool Co_IsInlineNode = false;
    bool Co_IsTableCaption = false;
    bool Co_IsTableRow = false;
    bool Co_IsTableRowGroup = false;
    bool Co_IsTableHeaderGroup = false;
    bool Co_IsTableFooterGroup = false;
    bool Co_IsTableColumnGroup = false;
    bool Co_IsTableSection = false;
    bool Co_IsTableColumn = false;
    bool Co_IsInLineTable = false;
    bool Co_IsTableElement = false;
    bool Co_IsListItem = false;
    bool Co_IsStackingContext = false;
    bool Co_IsClippingNode = false;
    bool Co_IsTableFixedLayout = false;
    bool Co_IsVisible = true; // cleared by visibility hidden or opacity 0
    TCSSPosition Co_Position = TCSSPosition::NotSet;
    TCSSOverflow Co_OverflowX = TCSSOverflow::NotSet;
    TCSSOverflow Co_OverflowY = TCSSOverflow::NotSet;
    bool Co_WidthIsPercentage = false;

    bool Us_TopCollapses = false;
    bool Us_BottomCollapses = false;
    bool Us_IsLeftAlignedBlk = false;
    bool Us_IsRightAlignedBlk = false;
    bool Us_IsCenterAlignedBlk = false;
    bool Us_HasTopBorder = false;
    bool Us_HasLeftBorder = false;
    bool Us_HasRightBorder = false;
    bool Us_HasBottomBorder = false;
    bool Us_IsLeftAlignedText = false;
    bool Us_IsRightAlignedText = false;
    bool Us_IsCenterAlignedText = false;
    bool Us_VOIDINLINE = false;
    bool Us_COLLAPSETHROUGH = false;
    bool Us_HASMARQUEEPARENT = false;
    bool Us_WidthIsAutoOrShrinkToFit = false;
    uint8_t Us_VerticalAlign = 0; // alignment code; 0 not set

    TCSSWhiteSpace Sp_WhiteSpace = TCSSWhiteSpace::NotSet;
    TCSSTextTransform Sp_TextTransform = TCSSTextTransform::NotSet;

    // The specified and computed values the style pass gives the node (engine/css).
    TStyleValuesSlot Values;
};
