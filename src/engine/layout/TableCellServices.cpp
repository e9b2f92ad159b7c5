/*
 * Answers, for a table cell, which element supplies its background and where the cell stands in a
 * column group. Both lookups read what the grid build left behind: the cell's ColIndex, the
 * table's TableColumnInfo and the StartColIdx and span of column groups. They therefore need a
 * built grid, and they change nothing themselves.
 */
#include "engine/layout/TableCellServices.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeCasts.h"
#include "engine/parser/Element.h"

namespace {

const TTableCellInfo* CellInfo(const TElement& aCell) {
    return aCell.NodeInfo && aCell.NodeInfo->IsTableCellInfo()
               ? static_cast<const TTableCellInfo*>(aCell.NodeInfo.get())
               : nullptr;
}

} // namespace

bool TTableCellServices::HasBackgroundInfo(const TElement& aElement) {
    const TComputedStyleRecord& c = StyleInfoOf(aElement).Computed;
    const int32_t color = c.background_color.Value;
    return (color != ColorCode::NoColor && color != ColorCode::Transparent) ||
           !c.background_image.Value.isEmpty();
}

bool TTableCellServices::GetBackgroundNode(const TElement& aCell, const TElement*& aNode) {
    aNode = nullptr;
    if (HasBackgroundInfo(aCell)) {
        aNode = &aCell;
        return false;
    }
    const TElement* ancestor = AsElementNode(aCell.parentNode());
    // Stops at the first ancestor that is neither row nor row group. That element must be the
    // table itself, because its column list is consulted next.
    for (; ancestor != nullptr; ancestor = AsElementNode(ancestor->parentNode())) {
        const TStyle& style = *ancestor->Style();
        if (!style.Sp_IsTableRow && !style.Sp_IsTableSection)
            break;
        if (HasBackgroundInfo(*ancestor)) {
            aNode = ancestor;
            return true;
        }
    }
    const TTableCellInfo* cell = CellInfo(aCell);
    if (ancestor == nullptr || cell == nullptr || !ancestor->NodeInfo || !ancestor->NodeInfo->IsTableInfo())
        return false;
    const auto& columns = static_cast<const TTableInfo&>(*ancestor->NodeInfo).TableColumnInfo;
    // The list can be empty or shorter than the index, and it holds nullptr for a column that no
    // column element covers.
    if (cell->ColIndex < 0 || cell->ColIndex >= static_cast<int32_t>(columns.size()))
        return false;
    const TElement* column = columns[static_cast<std::size_t>(cell->ColIndex)];
    if (column == nullptr)
        return false;
    if (HasBackgroundInfo(*column)) {
        aNode = column;
        return true;
    }
    const auto* group = AsElementNode(column->parentNode());
    if (group != nullptr && group->Style()->Sp_IsTableColumnGroup && HasBackgroundInfo(*group)) {
        aNode = group;
        return true;
    }
    return false;
}

int32_t TTableCellServices::IsColumnGroupLimit(const TElement& aCell, const TElement& aTable) {
    const TTableCellInfo* cell = CellInfo(aCell);
    if (cell == nullptr)
        return Inside;
    const int32_t a = cell->ColIndex;
    int32_t b = 0;
    // Groups are met in column order, so the walk can end once b, the column after the group, lies
    // beyond the cell.
    for (const TNode* child = aTable.firstChild(); child != nullptr && b <= a; child = child->nextSibling()) {
        const auto* group = AsElementNode(child);
        if (group == nullptr || child->nodeType() != NodeType::Element ||
            !group->Style()->Sp_IsTableColumnGroup || !group->NodeInfo || !group->NodeInfo->IsTableColInfo())
            continue;
        const auto& info = static_cast<const TTableColInfo&>(*group->NodeInfo);
        const int32_t s = info.StartColIdx;
        b = s + info.span;
        // With StartColIdx 2 and span 3, b is 5: a cell in column 2 gives GroupStart, column 4
        // gives GroupEnd and column 3 gives Inside.
        if (info.span > 1) {
            if (a == s)
                return GroupStart;
            if (b == a + 1)
                return GroupEnd;
            if (a > s && a < b)
                return Inside;
        } else if (s == a) {
            // A wider cell runs on past this one-column group, so it can only be its start.
            return cell->colspan == 1 ? OwnGroup : GroupStart;
        }
    }
    return Inside;
}
