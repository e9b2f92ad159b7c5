#include "engine/layout/FixedWidthBlocks.h"

#include <algorithm>

#include "engine/dom/TreeWalk.h"
#include "engine/layout/BlockEntries.h"
#include "engine/layout/BlockRelayout.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PrevNodeSet.h"

using namespace BoxEdges;

namespace {

constexpr uint32_t PositionedDescendants =
    NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASRELATIVEDESCENDANTS | NodeStatus::HASFIXEDDESCENDANTS;
constexpr uint8_t ClearNone = 1;

bool Cleared(const TNodeExt& aNode) {
    const uint8_t clear = Computed(aNode).clear;
    return (clear != 0 && clear != ClearNone) || aNode.HasStatus(NodeStatus::CLEARED);
}

// The block's own width and edges are lengths, so that its used width is the same in any room;
// a horizontal margin may be auto, which only moves it.
bool FixedWidth(const TElement& aBlock) {
    if (!TBlockRelayout::GrowsWithContent(aBlock) || Cleared(aBlock) || aBlock.IsReplacedNode())
        return false;
    const TComputedStyleRecord& c = Computed(aBlock);
    if (c.width.ValueType != UnitCode::Px || IsPercent(c.min_width) || IsPercent(c.max_width))
        return false;
    for (const TDoubleTypeStyle* length : {&c.margin_top, &c.margin_bottom, &c.padding_left, &c.padding_right,
                                           &c.padding_top, &c.padding_bottom})
        if (length->ValueType == UnitCode::Auto || IsPercent(*length))
            return false;
    return !IsPercent(c.margin_left) && !IsPercent(c.margin_right);
}

// The content reaches nothing outside the block: no float or positioned box that later lines
// would meet, no collapse-through or clearing box that the origin's lists would keep, and every
// box of it laid out by the last layout.
bool SelfContained(TElement& aBlock, int32_t& aLastLine) {
    bool contained = true;
    aLastLine = aBlock.LayoutValues().lineID;
    WalkChain(aBlock.firstChild(), [&](TNode* aNode) {
        auto* ext = AsNodeExt(aNode);
        if (ext == nullptr || ext->IsIgnored() || ext->Style() == nullptr)
            return TWalkStep::Skip;
        const TNodeLayout& layout = ext->LayoutValues();
        const TElement* element = AsElementNode(aNode);
        const bool escapes =
            element != nullptr && (IsFloating(*element) || IsAbsoluteOrFixed(*element) ||
                                   element->Style()->Us_COLLAPSETHROUGH || Cleared(*element));
        if (escapes || layout.lineID < 0) {
            contained = false;
            return TWalkStep::Finish;
        }
        aLastLine = std::max(aLastLine, layout.lineID);
        // An origin's content keeps its own lines.
        return element != nullptr && element->Style()->FCo_IsCoordSystemOrigin ? TWalkStep::Skip
                                                                               : TWalkStep::Descend;
    });
    return contained;
}

// Nothing reset the content since the block was chosen: its first box is still placed.
bool Intact(TElement& aBlock) {
    for (TNode* child = aBlock.firstChild(); child != nullptr; child = child->nextSibling())
        if (const auto* ext = AsNodeExt(child);
            ext != nullptr && !ext->IsIgnored() && ext->Style() != nullptr)
            return ext->LayoutValues().lineID >= 0;
    return true;
}

} // namespace

void TFixedWidthBlocks::NoteLaidOut(const TElement& aBlock, const TPrevNodeSet& aLine, bool aCleanEntry,
                                    const TNodeExt* aPrevBlock) {
    if (Computed(aBlock).width.ValueType != UnitCode::Px)
        return;
    FStates[&aBlock] = {aCleanEntry, aPrevBlock, aLine.FirstLine,
                        aLine.ClearedNode == nullptr && !aLine.ForcedClearAll};
}

void TFixedWidthBlocks::Forget() {
    FStates.clear();
    Clear();
}

void TFixedWidthBlocks::Clear() {
    FKept.clear();
    FFailed = false;
}

bool TFixedWidthBlocks::Take(TElement& aBlock, TKept& aKept) const {
    const auto state = FStates.find(&aBlock);
    if (state == FStates.end() || !state->second.CleanEntry || !state->second.CleanExit ||
        !SelfContained(aBlock, aKept.LastLine))
        return false;
    const TNodeLayout& layout = aBlock.LayoutValues();
    aKept.Block = &aBlock;
    aKept.State = state->second;
    aKept.Top = layout.top;
    aKept.Height = layout.height;
    aKept.LineID = layout.lineID;
    aKept.ChildrenEncl = aBlock.ChildrenEncl;
    aKept.Moved = false;
    return layout.lineID >= 0 && !IsZero(layout.height);
}

void TFixedWidthBlocks::Choose(TElement& aHtml) {
    Clear();
    if (aHtml.HasStatus(PositionedDescendants))
        return;
    // Down through the boxes of the root's flow that are laid out again, to the first block of
    // each branch that keeps its layout.
    WalkChain(aHtml.firstChild(), [&](TNode* aNode) {
        TElement* element = AsElementNode(aNode);
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr)
            return TWalkStep::Skip;
        const TStyle& s = *element->Style();
        if (s.FCo_IsCoordSystemOrigin || !s.FCo_IsBlockNode || element->LayoutValues().FRootNode != &aHtml)
            return TWalkStep::Skip;
        if (FixedWidth(*element) && AsElementNode(static_cast<TNode*>(
                                        element->LayoutValues().FParentBlockNode)) == element->parentNode()) {
            TKept kept;
            // A top margin that collapses with the content's measures it against the box before,
            // which then keeps its place too.
            if (Take(*element, kept) && (!s.Us_TopCollapses || kept.State.PrevBlock == nullptr ||
                                         FKept.count(kept.State.PrevBlock) == 1)) {
                FKept.emplace(element, kept);
                return TWalkStep::Skip;
            }
        }
        return TWalkStep::Descend;
    });
}

void TFixedWidthBlocks::Refresh() {
    for (auto it = FKept.begin(); it != FKept.end();) {
        TKept kept;
        if (Take(*it->second.Block, kept))
            it++->second = kept;
        else
            it = FKept.erase(it);
    }
}

bool TFixedWidthBlocks::MoveContent(TElement& aBlock, TPrevNodeSet& aLine, TCoordOrigInfo& aInfo,
                                    bool aCleanEntry, const TNodeExt* aPrevBlock, TBlockEntries* aEntries) {
    const auto it = FKept.find(&aBlock);
    if (it == FKept.end())
        return false;
    TKept& kept = it->second;
    const TEnclosureRecord& encl = aBlock.ChildrenEncl;
    // The box before that a collapsing top margin is measured against kept its place.
    const auto prev = aPrevBlock != nullptr ? FKept.find(aPrevBlock) : FKept.end();
    const bool prevKept = prev != FKept.end() && prev->second.Moved;
    const bool sameEntry = aCleanEntry && aPrevBlock == kept.State.PrevBlock &&
                           (!aBlock.Style()->Us_TopCollapses || aPrevBlock == nullptr || prevKept);
    if (!sameEntry || !Intact(aBlock) || !Same(encl.width, kept.ChildrenEncl.width) ||
        !Same(encl.height, kept.ChildrenEncl.height) || aLine.LineID != aBlock.LayoutValues().lineID + 1) {
        FFailed = true;
        return false;
    }
    kept.Right = encl.left - kept.ChildrenEncl.left;
    kept.Down = encl.top - kept.ChildrenEncl.top;
    const int32_t lines = aBlock.LayoutValues().lineID - kept.LineID;
    TBlockEntries none;
    if (kept.Right != 0 || kept.Down != 0 || lines != 0)
        for (TNode* child = aBlock.firstChild(); child != nullptr; child = child->nextSibling())
            TBlockRelayout::Move(*child, kept.Right, kept.Down, lines,
                                 aEntries != nullptr ? *aEntries : none);
    kept.Moved = true;
    // What laying the content out leaves: its last line taken, no float or clearance pending.
    const int32_t lastLine = kept.LastLine + lines;
    aInfo.ResumeLineIDs(std::max(aInfo.GetNextLineID(), lastLine + 1));
    aLine.IncLineID(lastLine);
    aLine.FirstLine = kept.State.FirstLine;
    aLine.ClearedNode = nullptr;
    aLine.ForcedClearAll = false;
    return true;
}

void TFixedWidthBlocks::CheckSize(const TElement& aBlock) {
    const auto it = FKept.find(&aBlock);
    if (it == FKept.end() || !it->second.Moved)
        return;
    const TKept& kept = it->second;
    const TNodeLayout& layout = aBlock.LayoutValues();
    // The width holds auto margins, which may change; the content's room was checked before.
    if (!Same(layout.height, kept.Height) || !Same(layout.top - kept.Top, kept.Down))
        FFailed = true;
}
