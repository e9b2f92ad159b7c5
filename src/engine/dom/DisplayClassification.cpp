// The display classification every layout-capable node gets: the flags of its style that tell the
// layout what kind of box a display value makes. Element classes with a kind of their own override
// the two operations.
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"

namespace {

namespace Display {
constexpr uint8_t Block = 1;
constexpr uint8_t ListItem = 3;
constexpr uint8_t TableRowGroup = 4;
constexpr uint8_t TableHeaderGroup = 5;
constexpr uint8_t TableFooterGroup = 6;
constexpr uint8_t TableRow = 7;
constexpr uint8_t TableColumnGroup = 8;
constexpr uint8_t TableColumn = 9;
constexpr uint8_t TableCell = 10;
constexpr uint8_t TableCaption = 11;
constexpr uint8_t InlineBlock = 12;
constexpr uint8_t Table = 16;
constexpr uint8_t InlineTable = 17;
constexpr uint8_t None = 18;
constexpr uint8_t Flex = 19;
constexpr uint8_t InlineFlex = 20;
} // namespace Display

} // namespace

void TNodeExt::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TStyle& s = *Style();
    s.Sp_IsInlineNode = s.Sp_IsBlockNode = s.Sp_IsTable = s.Sp_IsTableCell = s.Sp_IsTableCaption = false;
    s.Sp_IsTableRow = s.Sp_IsTableColumnGroup = s.Sp_IsTableSection = s.Sp_IsTableColumn = false;
    s.Sp_IsListItem = s.Sp_IsInLineTable = s.Sp_IsTableElement = s.Sp_IsInLineBlock = false;
    s.Sp_IsInLineModifier = false;
    s.FSp_Ignore = aDisplay == Display::None;
    switch (aDisplay) {
    case Display::Block:
    case Display::Flex:
        s.Sp_IsBlockNode = true;
        break;
    case Display::ListItem:
        s.Sp_IsBlockNode = s.Sp_IsListItem = true;
        break;
    case Display::TableRowGroup:
    case Display::TableHeaderGroup:
    case Display::TableFooterGroup:
        s.Sp_IsTableSection = s.Sp_IsTableElement = true;
        break;
    case Display::TableRow:
        s.Sp_IsTableRow = s.Sp_IsTableElement = true;
        break;
    case Display::TableColumnGroup:
        s.Sp_IsTableColumnGroup = s.Sp_IsTableElement = true;
        break;
    case Display::TableColumn:
        s.Sp_IsTableColumn = s.Sp_IsTableElement = true;
        break;
    case Display::TableCell:
        s.Sp_IsTableCell = s.Sp_IsTableElement = true;
        break;
    case Display::TableCaption:
        s.Sp_IsTableCaption = s.Sp_IsTableElement = true;
        break;
    case Display::InlineBlock:
    case Display::InlineFlex:
        s.Sp_IsInLineBlock = true;
        break;
    case Display::Table:
        s.Sp_IsBlockNode = s.Sp_IsTable = true;
        break;
    case Display::InlineTable:
        s.Sp_IsTable = s.Sp_IsInLineTable = s.Sp_IsInLineBlock = true;
        break;
    case Display::None:
        break;
    default: // inline, run-in, compact, marker, 0 for not set
        s.Sp_IsInlineNode = true;
        // Elements that wrap in-line content; text nodes are in-line but wrap nothing.
        s.Sp_IsInLineModifier = nodeType() == NodeType::Element;
        break;
    }
}

void TNodeExt::SetComputedDisplayProperties(uint8_t aDisplay) {
    TStyle& s = *Style();
    s.Co_IsInlineNode = s.Co_IsTableCaption = s.Co_IsTableRow = s.Co_IsTableRowGroup = false;
    s.Co_IsTableHeaderGroup = s.Co_IsTableFooterGroup = s.Co_IsTableColumnGroup = false;
    s.Co_IsTableSection = s.Co_IsTableColumn = s.Co_IsInLineTable = s.Co_IsTableElement = false;
    s.Co_IsListItem = false;
    s.FCo_IsBlockNode = s.FCo_IsTable = s.FCo_IsTableCell = s.FCo_IsInLineBlock = false;
    s.FCo_IsInLineModifier = false;
    switch (aDisplay) {
    case Display::Block:
    case Display::Flex:
        s.FCo_IsBlockNode = true;
        break;
    case Display::ListItem:
        s.Co_IsListItem = s.FCo_IsBlockNode = true;
        break;
    case Display::TableRowGroup:
        s.Co_IsTableRowGroup = s.Co_IsTableSection = s.Co_IsTableElement = true;
        break;
    case Display::TableHeaderGroup:
        s.Co_IsTableHeaderGroup = s.Co_IsTableSection = s.Co_IsTableElement = true;
        break;
    case Display::TableFooterGroup:
        s.Co_IsTableFooterGroup = s.Co_IsTableSection = s.Co_IsTableElement = true;
        break;
    case Display::TableRow:
        s.Co_IsTableRow = s.Co_IsTableElement = true;
        break;
    case Display::TableColumnGroup:
        s.Co_IsTableColumnGroup = s.Co_IsTableElement = true;
        break;
    case Display::TableColumn:
        s.Co_IsTableColumn = s.Co_IsTableElement = true;
        break;
    case Display::TableCell:
        s.Co_IsTableElement = s.FCo_IsTableCell = true;
        break;
    case Display::TableCaption:
        s.Co_IsTableCaption = s.Co_IsTableElement = true;
        break;
    case Display::InlineBlock:
    case Display::InlineFlex:
        s.FCo_IsInLineBlock = true;
        break;
    case Display::Table:
        s.FCo_IsBlockNode = s.FCo_IsTable = true;
        break;
    case Display::InlineTable:
        s.Co_IsInLineTable = s.FCo_IsTable = s.FCo_IsInLineBlock = true;
        break;
    case Display::None:
        break;
    default: // inline, run-in, compact, marker, 0 for not set
        s.Co_IsInlineNode = true;
        s.FCo_IsInLineModifier = nodeType() == NodeType::Element;
        break;
    }
}
