/*
 * Re-lays out a single block in place and shifts the boxes after it, sparing the page a whole
 * layout. Qualifies is the gate and must have accepted the block before Run: Run climbs the same
 * parent chain and adds heights without checking either again. Run resets and lays out the
 * subtree, compares the new box with a copy of the old one, then hands each following sibling to
 * Move. Both work in the root's coordinates and line numbers, and Move keeps the shared entry
 * states in step with the renumbered lines.
 */
#include "engine/layout/BlockRelayout.h"

#include <algorithm>

#include "engine/dom/TreeWalk.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/parser/Element.h"

using namespace BoxEdges;

namespace {

constexpr uint32_t PositionedDescendants =
    NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASRELATIVEDESCENDANTS | NodeStatus::HASFIXEDDESCENDANTS;

// aRoot's own share, then its subtree's; never its following siblings.
template <typename TVisit> void WalkSubtree(TNode& aRoot, TVisit&& aVisit) {
    // Any answer but Descend for aRoot itself leaves its children unvisited.
    if (aVisit(&aRoot) == TWalkStep::Descend && aRoot.firstChild() != nullptr)
        WalkChain(aRoot.firstChild(), aVisit);
}

TElement* ParentBlockOf(const TNodeExt& aNode) {
    return AsElementNode(static_cast<TNode*>(aNode.LayoutValues().FParentBlockNode));
}

// The content holds only text, in-line elements and blocks of its own kind: nothing whose size or
// place the rest of the page decides.
bool PlainContent(TElement& aBlock) {
    bool plain = true;
    WalkChain(aBlock.firstChild(), [&plain](TNode* aNode) {
        const TElement* element = AsElementNode(aNode);
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr)
            return TWalkStep::Skip;
        const TStyle& s = *element->Style();
        const bool placed = !IsFloating(*element) && !IsAbsoluteOrFixed(*element);
        // An image on a line is an atomic box with no content of its own.
        const bool image = s.FCo_IsInLineBlock && element->IsReplacedNode() && !element->HandledChildren();
        const bool inLine =
            s.Co_IsInlineNode && (image || (!s.FCo_IsInLineBlock && !s.FCo_IsCoordSystemOrigin));
        // An element passes as a placed in-line box or as a block that grows with its content. An
        // in-line block with content of its own is neither, so the first one found ends the walk
        // with false.
        if (!(inLine && placed) && !TBlockRelayout::GrowsWithContent(*element)) {
            plain = false;
            return TWalkStep::Finish;
        }
        return TWalkStep::Descend;
    });
    return plain;
}

// Highest line number in the subtree, or -1 when no box in it sits on a line.
int32_t LastLine(TElement& aBlock) {
    int32_t last = -1;
    WalkSubtree(aBlock, [&last](TNode* aNode) {
        auto* ext = AsNodeExt(aNode);
        if (ext == nullptr || ext->IsIgnored())
            return TWalkStep::Skip;
        last = std::max(last, ext->LayoutValues().lineID);
        return TWalkStep::Descend;
    });
    return last;
}

} // namespace

// Needs a non-null Style(). Height limits are refused because they absorb a change: under a
// min-height of 100, content growing from 40 to 60 leaves the box at 100, so adding 20 to it would
// be wrong.
bool TBlockRelayout::GrowsWithContent(const TElement& aNode) {
    const TStyle& s = *aNode.Style();
    const TComputedStyleRecord& c = Computed(aNode);
    return s.FCo_IsBlockNode && !s.FCo_IsCoordSystemOrigin && !s.Co_IsTableElement && !s.FCo_IsInLineBlock &&
           !s.Co_IsFlexContainer && !s.Co_IsFlexItem && !s.Co_IsListItem && !s.Us_COLLAPSETHROUGH &&
           !IsFloating(aNode) && !IsAbsoluteOrFixed(aNode) && c.height.ValueType == UnitCode::Auto &&
           IsZero(c.min_height.Value) && c.max_height.ValueType == UnitCode::KeywordNone &&
           !aNode.HasStatus(NodeStatus::DOUBLEPASS | NodeStatus::HASDOUBLEPASSPARENT |
                            NodeStatus::HASLISTITEMPARENT | NodeStatus::CLEARED);
}

void TBlockRelayout::Move(TNode& aFirst, float aRight, float aDown, int32_t aLines, TBlockEntries& aEntries) {
    WalkSubtree(aFirst, [aRight, aDown, aLines, &aEntries](TNode* aNode) {
        auto* ext = AsNodeExt(aNode);
        if (ext == nullptr || ext->IsIgnored() || ext->Style() == nullptr)
            return TWalkStep::Skip;
        TNodeLayout& layout = ext->Layout();
        layout.left += aRight;
        layout.top += aDown;
        // An unset baseline is a marker value; shifting it would make it read as a real position.
        if (IsSet(layout.baseline))
            layout.baseline += aDown;
        layout.Enclosure.left += aRight;
        layout.Enclosure.top += aDown;
        if (layout.lineID >= 0)
            layout.lineID += aLines;
        TElement* element = AsElementNode(aNode);
        if (element == nullptr)
            return TWalkStep::Descend;
        // The origin's own box has moved by now; its content is placed relative to it and must not
        // be shifted a second time.
        if (ext->Style()->FCo_IsCoordSystemOrigin)
            return TWalkStep::Skip;
        element->ChildrenEncl.left += aRight;
        element->ChildrenEncl.top += aDown;
        if (aLines != 0)
            aEntries.Renumber(element, aLines);
        return TWalkStep::Descend;
    });
}

bool TBlockRelayout::Qualifies(const TElement& aHtml, const TElement& aBlock,
                               const TBlockEntries::TEntry& aEntry) const {
    // The null test on Style() has to come before GrowsWithContent, which dereferences it.
    if (FLooseMode || !aEntry.Plain || aHtml.HasStatus(PositionedDescendants) || &aBlock == &aHtml ||
        aBlock.IsIgnored() || aBlock.Style() == nullptr || !GrowsWithContent(aBlock) ||
        aBlock.LayoutValues().FRootNode != &aHtml)
        return false;
    const TComputedStyleRecord& root = Computed(aHtml);
    if (root.height.ValueType != UnitCode::Auto || !IsZero(root.min_height.Value) ||
        root.max_height.ValueType != UnitCode::KeywordNone)
        return false;
    // Every box between the block and the root grows with it.
    for (const TElement* node = &aBlock; node != &aHtml;) {
        const TElement* parent = ParentBlockOf(*node);
        // Run climbs by parentNode(), so the layout parent has to be the DOM parent at each step.
        if (parent == nullptr || parent != AsElementNode(node->parentNode()))
            return false;
        if (parent != &aHtml && !GrowsWithContent(*parent))
            return false;
        node = parent;
    }
    // Comes last because it walks the whole subtree.
    return PlainContent(const_cast<TElement&>(aBlock));
}

std::optional<float> TBlockRelayout::Run(TElement& aHtml, TElement& aBlock,
                                         const TBlockEntries::TEntry& aEntry) {
    TCoordOrigInfo* info = CoordOrigInfoOf(&aHtml);
    if (info == nullptr)
        return std::nullopt;
    // A copy, since the relayout overwrites these values.
    const TNodeLayout before = aBlock.LayoutValues();
    const int32_t lastLine = LastLine(aBlock);
    // The reset and the attributes a first layout reads, for the block's subtree alone.
    WalkSubtree(aBlock, [](TNode* aNode) { return aNode->ResetConfig_EstimatedMinWidthReRunSingleNode(); });
    WalkSubtree(aBlock, [](TNode* aNode) { return aNode->ReadExtraAttributesSingleNode(); });
    info->FreeLists();
    info->ResumeLineIDs(aEntry.NextLineID);
    FWorkers.RelayoutBlock(aBlock, aEntry.Line);
    // Has to be read before the lists are freed again.
    const bool leftFloats = info->GetAbsFltColNodesListCount() != 0;
    info->FreeLists();
    const TNodeLayout& after = aBlock.LayoutValues();
    // Only a vertical shift can be passed on to the rest of the page. On this exit no following
    // box or entry state has been touched yet.
    if (leftFloats || !Same(after.top, before.top) || !Same(after.left, before.left) ||
        !Same(after.width, before.width) || IsZero(after.height))
        return std::nullopt;
    // Distance between the old and new bottom edges: top 100 with height 50 growing to 80 gives
    // 180 - 150 = 30. It is negative when the block shrinks.
    const float down = after.top + after.height - (before.top + before.height);
    const int32_t lines = LastLine(aBlock) - lastLine;
    // At each level the later siblings move and the ancestor grows. If a block inside a div grows
    // by 30, its next siblings drop by 30, the div gets 30 taller, and what follows the div drops
    // by 30.
    for (TNode* node = &aBlock; node != &aHtml; node = node->parentNode()) {
        for (TNode* next = node->nextSibling(); next != nullptr; next = next->nextSibling())
            Move(*next, 0, down, lines, FEntries);
        // The block's own height is already set by the relayout.
        if (node != &aBlock)
            AsNodeExt(node)->Layout().height += down;
    }
    // The loop stops before the root, so its growth is added here.
    aHtml.Layout().height += down;
    return down;
}
