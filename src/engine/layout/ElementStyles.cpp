/*
 * Finishes the style of the nodes in a chain, parents before children. For an element the used
 * style is copied first, and the box values, layout record, clipping flag and cell background
 * follow from it. The parent's turn must come first, since the clipping flag is read off an
 * ancestor that already has its own. The last step works upwards and marks the ancestors of
 * positioned and floating boxes through their status flags.
 */
#include "engine/layout/ElementStyles.h"

#include <memory>

#include "engine/css/BackgroundFields.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/TableCellServices.h"
#include "engine/parser/Element.h"

namespace {

bool Clips(TCSSOverflow aOverflow) {
    return aOverflow == TCSSOverflow::Hidden || aOverflow == TCSSOverflow::Scroll ||
           aOverflow == TCSSOverflow::Auto;
}

TElement* ParentElement(const TNode& aNode) {
    TNode* parent = aNode.parentNode();
    return parent != nullptr && parent->nodeType() == NodeType::Element ? AsElementNode(parent) : nullptr;
}

// A record of the right kind is kept with what it holds; only a missing or different one is
// replaced, which destroys the old record and ends any pointer into it.
template <class TInfo> void Ensure(TElement& aElement, bool (TNodeInfo::*aIs)() const) {
    if (!aElement.NodeInfo || !((*aElement.NodeInfo).*aIs)())
        aElement.NodeInfo = std::make_unique<TInfo>();
}

} // namespace

void TElementStyles::CalculateAllStyles(TNode* aFirst) const {
    WalkChain(aFirst, [this](TNode* aNode) {
        auto* node = AsNodeExt(aNode);
        if (node == nullptr)
            return TWalkStep::Skip;
        if (node->IsIgnored())
            return TWalkStep::Skip;
        // Comes before the styles, which read the parent block and the origin that this takes over
        // from the parent.
        node->CopyNodeInfo();
        auto* element = aNode->nodeType() == NodeType::Element ? AsElementNode(aNode) : nullptr;
        if (element != nullptr)
            CalculateStyles(*element);
        else
            node->CalculateStyles();
        return TWalkStep::Descend;
    });
}

void TElementStyles::CalculateStyles(TElement& aElement) const {
    FUsed.Us_CopyStyle(aElement);
    if (const auto* block = AsElementNode(aElement.LayoutValues().FParentBlockNode))
        TUsedStyleCalculator::Us_CalculateBox(aElement, block->ChildrenEncl.width,
                                              block->ChildrenEncl.height);
    MatchNodeInfo(aElement);
    aElement.GetTextNodeMetrics();
    SetClipped(aElement);
    if (aElement.Style()->FCo_IsTableCell)
        ShowCellBackground(aElement);
    FlagAncestors(aElement);
}

// The first match wins, and an element whose style has none of these kinds keeps the record it
// has.
void TElementStyles::MatchNodeInfo(TElement& aElement) {
    const TStyle& s = *aElement.Style();
    if (s.FCo_IsTable)
        Ensure<TTableInfo>(aElement, &TNodeInfo::IsTableInfo);
    else if (s.Co_IsTableRow)
        Ensure<TTableRowInfo>(aElement, &TNodeInfo::IsTableRowInfo);
    else if (s.FCo_IsTableCell)
        Ensure<TTableCellInfo>(aElement, &TNodeInfo::IsTableCellInfo);
    else if (s.Co_IsTableSection)
        Ensure<TTableSectionInfo>(aElement, &TNodeInfo::IsTableSectionInfo);
    else if (s.Co_IsTableColumn || s.Co_IsTableColumnGroup)
        Ensure<TTableColInfo>(aElement, &TNodeInfo::IsTableColInfo);
    else if (s.Co_IsListItem)
        Ensure<TListInfo>(aElement, &TNodeInfo::IsListInfo);
}

// An absolute or fixed box asks its positioned root, so a clipping element between the two does
// not count; an origin asks its root node, and any other box its parent.
void TElementStyles::SetClipped(TElement& aElement) {
    const TStyle& s = *aElement.Style();
    const TNodeExt* ancestor = nullptr;
    if (s.IsPositionAbsoluteOrFixed())
        ancestor = aElement.PositionedRootNode();
    else if (s.FCo_IsCoordSystemOrigin)
        ancestor = aElement.LayoutValues().FRootNode;
    else
        ancestor = AsNodeExt(aElement.parentNode());
    bool clipped = false;
    if (ancestor != nullptr) {
        const TStyle& a = *ancestor->Style();
        // An ancestor that is clipped itself passes the flag on, so looking at one ancestor is
        // enough.
        clipped = a.Co_IsClippingNode || ancestor->HasStatus(NodeStatus::ISCLIPPED) ||
                  ancestor->Is_BUTTON_TAG() ||
                  (a.IsPositionAbsoluteOrFixed() && (Clips(a.Co_OverflowX) || Clips(a.Co_OverflowY)));
    }
    // Written for false too, so that a flag from an earlier layout does not stay.
    aElement.SetStatusFlags(NodeStatus::ISCLIPPED, clipped);
}

void TElementStyles::ShowCellBackground(TElement& aCell) const {
    const TElement* shown = nullptr;
    if (!TTableCellServices::GetBackgroundNode(aCell, shown) || shown == nullptr)
        return;
    CopyBackground(StyleInfoOf(*shown).Used, StyleInfoOf(aCell).Used);
}

void TElementStyles::FlagAncestors(TElement& aElement) {
    const TStyle& s = *aElement.Style();
    const TComputedStyleRecord& c = StyleInfoOf(aElement).Computed;
    using namespace NodeStatus;
    // There is no return after this: a relative box may float as well and then goes on to the
    // float part.
    if (s.Co_Position == TCSSPosition::Relative || s.Co_Position == TCSSPosition::Sticky)
        for (TElement* up = ParentElement(aElement); up != nullptr; up = ParentElement(*up))
            up->SetStatusFlags(HASRELATIVEDESCENDANTS, true);
    if (s.IsPositionAbsoluteOrFixed()) {
        const uint32_t everywhere =
            HASABSOLUTEDESCENDANTS | (s.Co_Position == TCSSPosition::Fixed ? HASFIXEDDESCENDANTS : 0u);
        bool belowOrigin = true;
        for (TElement* up = ParentElement(aElement); up != nullptr; up = ParentElement(*up)) {
            // The flag is set before the origin test, so the nearest origin still counts the box
            // among its absolute children and only the ancestors above it do not. With parent P,
            // origin O and root R, P and O get both marks and R the descendants mark alone.
            up->SetStatusFlags(everywhere | (belowOrigin ? HASABSOLUTECHILDREN : 0u), true);
            belowOrigin = belowOrigin && !up->Style()->FCo_IsCoordSystemOrigin;
        }
        return;
    }
    if (c.float_ != AlignCode::Left && c.float_ != AlignCode::Right)
        return;
    // The blocks that lay the float out, up to its origin, keep it in their flow; the ancestors
    // above only learn that a float lies inside.
    TNodeExt* origin = nullptr;
    for (TNodeExt* block = aElement.LayoutValues().FParentBlockNode; block != nullptr;
         block = block->LayoutValues().FParentBlockNode) {
        block->SetStatusFlags(HASFLOATINGCHILDREN | HASFLOATINGDESCENDANTS, true);
        if (block->Style()->FCo_IsCoordSystemOrigin) {
            origin = block;
            break;
        }
    }
    if (origin != nullptr)
        for (TElement* up = ParentElement(*origin); up != nullptr; up = ParentElement(*up))
            up->SetStatusFlags(HASFLOATINGDESCENDANTS, true);
    // A float starts a chain of in-line positioned boxes of its own.
    TNodeLayout& own = aElement.Layout();
    // The neighbours are joined before the box drops its own links, which are still needed to find
    // them: A, box, B becomes A, B.
    if (own.FPrevInLinePosSibling != nullptr)
        own.FPrevInLinePosSibling->Layout().FNextInLinePosSibling = own.FNextInLinePosSibling;
    if (own.FNextInLinePosSibling != nullptr)
        own.FNextInLinePosSibling->Layout().FPrevInLinePosSibling = own.FPrevInLinePosSibling;
    own.FPrevInLinePosSibling = nullptr;
    own.FNextInLinePosSibling = nullptr;
}
