/*
 * Turns a node's layout state into inspector text and adds its style flags to the page counters.
 * The methods keep no state: they read the node and append to, or count up in, what the caller
 * passes, so results add up over calls.
 */
#include "engine/layout/NodeReportText.h"

#include "core/FastStringList.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Attr.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/layout/LineMetrics.h"

QString TNodeReportText::PlainFloat(float aValue) {
    return PlainFloatText(aValue);
}

QString TNodeReportText::DOMInspectorString(const TNodeExt& aNode) {
    const TNodeLayout& box = aNode.LayoutValues();
    float bottom = 0;
    TLineMetrics::GetBottom(aNode, bottom);
    // The right edge is the last pixel inside the box: left 10 and width 100 print as right 109.
    // The bottom comes from TLineMetrics instead of being worked out here.
    return aNode.nodeName() + QStringLiteral(" (top:") + PlainFloat(box.top) + QStringLiteral(", left:") +
           PlainFloat(box.left) + QStringLiteral(", right:") + PlainFloat(box.left + box.width - 1) +
           QStringLiteral(", width:") + PlainFloat(box.width) + QStringLiteral(", height:") +
           PlainFloat(box.height) + QStringLiteral(", bottom:") + PlainFloat(bottom) +
           QStringLiteral(", BL:") + PlainFloat(box.baseline) + QStringLiteral(", InternalID:") +
           QString::number(aNode.InternalID) + QStringLiteral(", LineID:") + QString::number(box.lineID) +
           QStringLiteral(", Ign: ") +
           (aNode.IsIgnored() ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(") : ");
}

void TNodeReportText::GetAttributesAsText(const TNodeExt& aNode, TFastStringList& aNamesSL,
                                          TFastStringList& aValuesSL) {
    // Both lists get one entry per attribute, so a name and its value share an index if the lists
    // were equally long before. A node without an attribute map adds nothing.
    const TNamedNodeMap* map = aNode.attributes();
    if (map == nullptr)
        return;
    for (TNode* node = map->firstNode(); node != nullptr; node = node->nextSibling()) {
        const auto* attr = dynamic_cast<const TAttr*>(node);
        // A tag number of 0 marks a name as unknown, and so does a map entry that is not a TAttr.
        const bool numbered = attr != nullptr && attr->TagNumber() != 0;
        aNamesSL.Add(numbered ? node->nodeName() : node->nodeName() + QStringLiteral(" (unknown!)"));
        aValuesSL.Add(node->nodeValue());
    }
}

void TNodeReportText::FillStatisticsSingleNode(const TNodeExt& aNode, TStatisticsRecord& aStatistics) {
    // The qualified call runs TNode's own counting and bypasses any override in a derived class.
    aNode.TNode::FillStatisticsSingleNode(aStatistics);
    const TStyle* style = aNode.Style();
    // A node without a style has been counted by TNode only; everything below needs the style.
    if (style == nullptr)
        return;
    const auto count = [](int32_t& aCounter, bool aCondition) {
        if (aCondition)
            ++aCounter;
    };
    TStatisticsRecord& s = aStatistics;
    // The flags are tested independently, so one node can raise several counters and their sum is
    // no count of nodes.
    count(s.NumberOf_Ignore, style->FSp_Ignore);
    count(s.NumberOf_BlockNode, style->FCo_IsBlockNode);
    count(s.NumberOf_Table, style->FCo_IsTable);
    count(s.NumberOf_TableCell, style->FCo_IsTableCell);
    count(s.NumberOf_InLineBlock, style->FCo_IsInLineBlock);
    count(s.NumberOf_InLineModifier, style->FCo_IsInLineModifier);
    count(s.NumberOf_CoordSystemOrigin, style->FCo_IsCoordSystemOrigin);
    count(s.NumberOf_INLINENODE, style->Co_IsInlineNode);
    count(s.NumberOf_TABLECAPTION, style->Co_IsTableCaption);
    count(s.NumberOf_TABLEROW, style->Co_IsTableRow);
    count(s.NumberOf_TABLEROWGROUP, style->Co_IsTableRowGroup);
    count(s.NumberOf_TABLEHEADERGROUP, style->Co_IsTableHeaderGroup);
    count(s.NumberOf_TABLEFOOTERGROUP, style->Co_IsTableFooterGroup);
    count(s.NumberOf_TABLECOLUMNGROUP, style->Co_IsTableColumnGroup);
    count(s.NumberOf_TABLESECTION, style->Co_IsTableSection);
    count(s.NumberOf_TABLECOLUMN, style->Co_IsTableColumn);
    count(s.NumberOf_INLINETABLE, style->Co_IsInLineTable);
    count(s.NumberOf_TABLEELEMENT, style->Co_IsTableElement);
    count(s.NumberOf_LISTITEM, style->Co_IsListItem);
    count(s.NumberOf_TABLEFIXEDLAYOUT, style->Co_IsTableFixedLayout);
    count(s.NumberOf_VOIDINLINE, style->Us_VOIDINLINE);
    count(s.NumberOf_COLLAPSETHROUGH, style->Us_COLLAPSETHROUGH);
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    count(s.NumberOf_FLOATS, c.float_ == AlignCode::Left || c.float_ == AlignCode::Right);
    count(s.NumberOf_POSITIONED, c.position == 3 || c.position == 4);
}
