/*
 * Walks the tree in document order without recursion and compares each handled element's specified
 * style with its parent's. Where the two do not fit, a new box goes in before the element, or an
 * earlier row is reused, and a run of siblings moves into it. The walk then enters the box it got
 * back, so moved nodes are met again under their new parent and missing levels can be added step
 * by step. This relies on each new box having its style flags before it is inserted, and on the
 * HASCHILDREN status being kept up to date.
 */
#include "engine/layout/AnonymousTableBoxes.h"

#include <memory>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/NodeStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/TableCellServices.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

namespace Display {
// MakeBox writes these into the style's display and also picks the node info by them, so they must
// stay equal to the codes the style calculator reads.
constexpr uint8_t TableRow = 7;
constexpr uint8_t TableCell = 10;
constexpr uint8_t Table = 16;
constexpr uint8_t InlineTable = 17;
} // namespace Display

// The specified style of a node that has one; a plain node counts as none of the kinds.
const TStyle* StyleOf(const TNode* aNode) {
    const auto* ext = AsNodeExt(aNode);
    return ext != nullptr ? ext->Style() : nullptr;
}

// Nodes that fail this are neither visited nor entered by the walk, and do not make a box count as
// filled.
bool Handled(const TNode& aNode) {
    const auto* ext = AsNodeExt(&aNode);
    return ext != nullptr && ext->IsHandledNode() && !ext->IsIgnored();
}

// aFlag reads one of the style's flags, which are bit-fields and so have no member pointers.
bool IsKind(const TNode& aNode, bool (*aFlag)(const TStyle&)) {
    const TStyle* style = StyleOf(&aNode);
    // The order matters: the style is null for a plain node and is read only once Handled has
    // passed, which relies on handled nodes having a style.
    return aNode.nodeType() == NodeType::Element && Handled(aNode) && aFlag(*style);
}

bool IsTablePart(const TNode& aNode) {
    return IsKind(aNode, [](const TStyle& aStyle) { return aStyle.Sp_IsTableElement; });
}

bool IgnoredTextOrEntity(const TNode& aNode) {
    const auto* ext = AsNodeExt(&aNode);
    return ext != nullptr && ext->IsIgnored() &&
           (aNode.nodeType() == NodeType::Text || aNode.nodeType() == NodeType::EntityReference);
}

} // namespace

void TAnonymousTableBoxes::Create(TNode* aFirst) {
    if (aFirst == nullptr)
        return;
    // The climb stops here, so nothing beside or above aFirst's parent is walked, even when aFirst
    // itself ends up inside a new box.
    TNode* const top = aFirst->parentNode();
    TNode* node = aFirst;
    while (node != nullptr) {
        TNode* box = node;
        TNode* next = nullptr;
        if (Handled(*node)) {
            if (auto* element = AsElementNode(node);
                element != nullptr && node->nodeType() == NodeType::Element)
                box = Visit(*element);
            next = box->firstChild();
        }
        // The next node is looked up only after Visit, which may have moved the siblings, and from
        // the box, since the node may now lie deeper.
        for (TNode* up = box; next == nullptr && up != nullptr && up != top; up = up->parentNode())
            next = up->nextSibling();
        node = next;
    }
}

// The tests run from the most specific part to plain content. A cell in a row stays, in a table or
// section it gets a row, and elsewhere a table and a row.
TNode* TAnonymousTableBoxes::Visit(TElement& aElement) {
    const TStyle& s = *aElement.Style();
    const TStyle* ps = StyleOf(aElement.parentNode());
    const bool pTable = ps != nullptr && ps->Sp_IsTable;
    const bool pRow = ps != nullptr && ps->Sp_IsTableRow;
    const bool pSection = ps != nullptr && ps->Sp_IsTableSection;
    const bool pColumnGroup = ps != nullptr && ps->Sp_IsTableColumnGroup;
    // Read from the status, not from the child list: a box that holds only ignored text still
    // counts as empty.
    const bool empty = !aElement.HasStatus(NodeStatus::HASCHILDREN);
    if (s.Sp_IsTableCell) {
        if (!pRow && !pTable && !pSection)
            return WrapInAnonymousTableAndRow(aElement);
        return pRow ? &aElement : WrapInAnonymousRow(aElement);
    }
    if (s.Sp_IsTableRow) {
        // Filled before any wrapping; the status set by this keeps a second visit from adding
        // another cell.
        if (empty)
            AppendAnonymousCell(aElement);
        return pTable || pSection ? &aElement : WrapInAnonymousTable(aElement);
    }
    if (s.Sp_IsTableColumn)
        return pTable || pColumnGroup ? &aElement : WrapInAnonymousTable(aElement);
    if (s.Sp_IsTableElement)
        return pTable ? &aElement : WrapInAnonymousTable(aElement);
    if (pTable || pSection) {
        if (s.Sp_IsTable && empty)
            AppendAnonymousRow(aElement);
        return WrapInAnonymousCellAndRow(aElement);
    }
    if (pRow)
        return WrapInAnonymousCell(aElement);
    // Only the row is added here. The walk enters the table next, finds the row empty and gives it
    // its cell.
    if (s.Sp_IsTable && empty)
        AppendAnonymousRow(aElement);
    return &aElement;
}

TElement* TAnonymousTableBoxes::MakeBox(uint8_t aDisplay) {
    std::unique_ptr<TElement> box = FDocument.CreateElement(HtmlTag::DIV, QStringLiteral("DIV"));
    StyleInfoOf(*box).CreateSelfManagedStyle().display = aDisplay;
    // Derives the table flags from the display just set; Visit and the wrapping methods read them.
    FCalculator.Sp_SetAllProperties(*box);
    if (aDisplay == Display::Table || aDisplay == Display::InlineTable)
        box->NodeInfo = std::make_unique<TTableInfo>();
    else if (aDisplay == Display::TableCell)
        box->NodeInfo = std::make_unique<TTableCellInfo>();
    // From here until InsertBefore or Append takes the box over, nothing owns it, so each box made
    // must be passed to one of them. FMade only refers to it.
    TElement* made = box.release();
    FMade.push_back(made);
    return made;
}

TElement* TAnonymousTableBoxes::InsertBefore(TElement* aBox, TNode& aRef) {
    TNode* parent = aRef.parentNode();
    // aRef must have a parent, which takes ownership of the box.
    parent->insertBefore(std::unique_ptr<TNode>(aBox), &aRef);
    if (auto* ext = AsNodeExt(parent))
        ext->SetStatusFlags(NodeStatus::HASCHILDREN, true);
    return aBox;
}

TElement* TAnonymousTableBoxes::Append(TElement* aBox, TNode& aParent) {
    aParent.appendChild(std::unique_ptr<TNode>(aBox));
    if (auto* ext = AsNodeExt(&aParent))
        ext->SetStatusFlags(NodeStatus::HASCHILDREN, true);
    return aBox;
}

template <class TTakes> void TAnonymousTableBoxes::MoveRun(TNode& aFirst, TElement& aInto, TTakes&& aTakes) {
    TNode* parent = aFirst.parentNode();
    TNode* node = &aFirst;
    // aFirst moves without being asked about. aInto must not be among its following siblings; the
    // callers place it before aFirst or outside that list.
    do {
        // Read before the node is taken out, as its links to its siblings do not outlast that.
        TNode* next = node->nextSibling();
        const bool shown = Handled(*node);
        aInto.appendChild(parent->removeChild(node));
        if (shown)
            aInto.SetStatusFlags(NodeStatus::HASCHILDREN, true);
        node = next;
    } while (node != nullptr && aTakes(*node));
}

void TAnonymousTableBoxes::MoveCells(TNode& aFirst, TElement& aRow) {
    // Ignored text between two cells moves along; if it ended the run, the second cell would get a
    // table of its own outside a table.
    MoveRun(aFirst, aRow, [](const TNode& aNode) {
        return IsKind(aNode, [](const TStyle& aStyle) { return aStyle.Sp_IsTableCell; }) ||
               IgnoredTextOrEntity(aNode);
    });
}

void TAnonymousTableBoxes::MoveUpToCell(TNode& aFirst, TElement& aCell) {
    // Content between table parts goes into a cell of its own: a row or group after it stays a
    // part of the table rather than end up inside that cell.
    MoveRun(aFirst, aCell, [](const TNode& aNode) { return !IsTablePart(aNode); });
}

TNode* TAnonymousTableBoxes::WrapInAnonymousTableAndRow(TElement& aCell) {
    const TStyle* ps = StyleOf(aCell.parentNode());
    const bool inLine = ps != nullptr && ps->Sp_IsInlineNode;
    TElement* table = InsertBefore(MakeBox(inLine ? Display::InlineTable : Display::Table), aCell);
    TElement* row = Append(MakeBox(Display::TableRow), *table);
    MoveCells(aCell, *row);
    return table;
}

// A table with a row of two cells followed by a loose cell ends up with one row of three cells.
// The row is returned, so its earlier cells are visited again, which changes nothing for cells
// already in a row.
TNode* TAnonymousTableBoxes::WrapInAnonymousRow(TElement& aCell) {
    TElement* row = FindPreviousRow(aCell);
    if (row == nullptr)
        row = InsertBefore(MakeBox(Display::TableRow), aCell);
    MoveCells(aCell, *row);
    return row;
}

// A caption directly in a row group gets a table, and the second Visit puts that table into a cell
// and a row; the walk then goes on from the cell.
TNode* TAnonymousTableBoxes::WrapInAnonymousTable(TElement& aElement) {
    const TStyle* ps = StyleOf(aElement.parentNode());
    const bool inLine = ps != nullptr && ps->Sp_IsInlineNode;
    TElement* table = InsertBefore(MakeBox(inLine ? Display::InlineTable : Display::Table), aElement);
    // Cells are not taken: a loose cell after the run is judged on its own visit.
    MoveRun(aElement, *table, [](const TNode& aNode) {
        const auto* ext = AsNodeExt(&aNode);
        if (ext == nullptr || !ext->IsHandledNode() || IgnoredTextOrEntity(aNode))
            return true;
        const TStyle& s = *ext->Style();
        return aNode.nodeType() == NodeType::Element && !ext->IsIgnored() &&
               (s.Sp_IsTableRow || s.Sp_IsTableSection || s.Sp_IsTableColumnGroup || s.Sp_IsTableColumn ||
                s.Sp_IsTableCaption);
    });
    // A table part out of place in a row or a row group gets a table of its own there, which in
    // turn needs a cell: a table directly in a row would leave the row with content no cell holds.
    if (ps != nullptr && (ps->Sp_IsTableRow || ps->Sp_IsTableSection || ps->Sp_IsTable))
        return Visit(*table);
    return table;
}

// Loose content joins the nearest earlier row as a new last cell, or starts a row where it stands.
// The cell is returned, so the walk goes straight to the moved content.
TNode* TAnonymousTableBoxes::WrapInAnonymousCellAndRow(TElement& aElement) {
    TElement* row = FindPreviousRow(aElement);
    if (row == nullptr)
        row = InsertBefore(MakeBox(Display::TableRow), aElement);
    TElement* cell = Append(MakeBox(Display::TableCell), *row);
    MoveUpToCell(aElement, *cell);
    return cell;
}

TNode* TAnonymousTableBoxes::WrapInAnonymousCell(TElement& aElement) {
    TElement* cell = InsertBefore(MakeBox(Display::TableCell), aElement);
    MoveUpToCell(aElement, *cell);
    return cell;
}

void TAnonymousTableBoxes::AppendAnonymousRow(TElement& aTable) {
    (void)Append(MakeBox(Display::TableRow), aTable);
}

void TAnonymousTableBoxes::AppendAnonymousCell(TElement& aRow) {
    (void)Append(MakeBox(Display::TableCell), aRow);
}

TElement* TAnonymousTableBoxes::FindPreviousRow(const TNode& aNode) {
    // Looks past whatever lies between, and takes the nearest row. The cast relies on IsKind
    // accepting nothing but elements.
    for (TNode* node = aNode.previousSibling(); node != nullptr; node = node->previousSibling())
        if (IsKind(*node, [](const TStyle& aStyle) { return aStyle.Sp_IsTableRow; }))
            return static_cast<TElement*>(node);
    return nullptr;
}
