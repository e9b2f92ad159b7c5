#include "engine/layout/HitTest.h"

#include <algorithm>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/NodeRunIndex.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/OverflowScrollBars.h"
#include "engine/layout/StackingLists.h"

namespace {

// Contexts whose z-index lies within this of zero are neither above nor below their parent's
// lists; the paint of their parent covers them, and so does its search.
constexpr float ZeroZ = 0.015f;

float ZIndexOf(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.zindex.Value;
}

} // namespace

TIntRect THitTest::ChildrenClipRect(const TNodeExt& aRoot) const {
    const TCoordOrigInfo* own = CoordOrigInfoOf(&aRoot);
    if (aRoot.Style() == nullptr || !aRoot.Style()->Co_IsClippingNode)
        return own != nullptr ? own->ClipRect : TIntRect {};
    // A clipping box clips to its padding box less its scroll bars, within its own clip.
    TIntRect r = TNodeBoxes::GetFinalPaddingRect(aRoot);
    if (TOverflowScrollBars::ShowsVerticalBar(aRoot))
        r.Right -= FBarSize.X;
    if (TOverflowScrollBars::ShowsHorizontalBar(aRoot))
        r.Bottom -= FBarSize.Y;
    if (aRoot.HasStatus(NodeStatus::ISCLIPPED) && own != nullptr)
        r = TNodeBoxes::Intersect(r, own->ClipRect);
    return r;
}

bool THitTest::PointInsideNode(const TNodeExt& aNode, TIntPoint aPt) const {
    if (!TNodeBoxes::Contains(TNodeBoxes::GetFinalBorderRect(aNode), aPt))
        return false;
    if (!aNode.HasStatus(NodeStatus::ISCLIPPED))
        return true;
    const TNodeExt* root = aNode.LayoutValues().FRootNode;
    return root == nullptr || TNodeBoxes::Contains(ChildrenClipRect(*root), aPt);
}

TNodeExt* THitTest::LastHit(const TStackingContextNodeList::TNodeList& aList, TIntPoint aPt) const {
    if (FIndex == nullptr) {
        for (auto it = aList.rbegin(); it != aList.rend(); ++it)
            if (PointInsideNode(**it, aPt))
                return *it;
        return nullptr;
    }
    // A node is hit only inside its border box, so a run whose boxes' rows miss the point holds
    // no hit.
    const auto& runs = FIndex->RunsOf(aList, [](const TNodeExt& aNode) {
        const TIntRect border = TNodeBoxes::GetFinalBorderRect(aNode);
        return TNodeRunIndex::TRun {border.Top, border.Bottom};
    });
    for (std::size_t r = runs.size(); r-- > 0;) {
        if (aPt.Y < runs[r].Top || aPt.Y > runs[r].Bottom)
            continue;
        const std::size_t first = r * TNodeRunIndex::RunLength;
        for (std::size_t i = std::min(aList.size(), first + TNodeRunIndex::RunLength); i-- > first;)
            if (PointInsideNode(*aList[i], aPt))
                return aList[i];
    }
    return nullptr;
}

TNodeExt* THitTest::SearchNodeInViewPort(TNodeExt& aContext, TIntPoint aPt) const {
    const TStackingContextNodeList* lists = FLists.ListOf(aContext);
    const TStackingContextNodeList::TNodeList* children =
        lists != nullptr ? lists->StackingContextNodeList() : nullptr;
    const auto searchChildren = [&](bool aAbove) -> TNodeExt* {
        if (children == nullptr)
            return nullptr;
        for (auto it = children->rbegin(); it != children->rend(); ++it) {
            const float z = ZIndexOf(**it);
            if (aAbove ? z > ZeroZ : z < -ZeroZ)
                if (TNodeExt* found = SearchNodeInViewPort(**it, aPt))
                    return found;
        }
        return nullptr;
    };
    if (TNodeExt* found = searchChildren(true))
        return found;
    if (lists != nullptr)
        for (const auto* list : {lists->PositionedNodeList(), lists->InLineNodeList(), lists->FloatNodeList(),
                                 lists->BlockNodeList()})
            if (TNodeExt* found = list != nullptr ? LastHit(*list, aPt) : nullptr)
                return found;
    // Children below zero paint over the context's own background, so they are found before it.
    if (TNodeExt* found = searchChildren(false))
        return found;
    return PointInsideNode(aContext, aPt) ? &aContext : nullptr;
}
