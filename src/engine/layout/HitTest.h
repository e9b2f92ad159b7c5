#pragma once

#include "engine/dom/NodeRecords.h"
#include "engine/layout/StackingContextNodeList.h"

class TNodeExt;
class TNodeRunIndex;
class TStackingLists;

// The topmost node under a device point of the viewport: the paint order of the stacking lists
// walked backwards, so that what is painted last is found first. Engine thread, on the final
// coordinates of the last layout. With an index, runs of nodes whose border boxes all lie above or
// below the point are passed over, so that a search on a long page costs about what one on a short
// page does.
class THitTest {
public:
    // aDeviceBarSize: the width of a vertical and the height of a horizontal scroll bar, device
    // pixels, which a clipping box's bars take from its clip.
    THitTest(const TStackingLists& aLists, TIntPoint aDeviceBarSize, TNodeRunIndex* aIndex = nullptr)
        : FLists(aLists), FBarSize(aDeviceBarSize), FIndex(aIndex) {}

    // Searches the context aContext (the HTML element, or any stacking context): child contexts
    // above zero, positioned, in-line, float and block lists, child contexts below zero, then the
    // context itself. nullptr when nothing lies under the point.
    [[nodiscard]] TNodeExt* SearchNodeInViewPort(TNodeExt& aContext, TIntPoint aViewportPt) const;

private:
    // The point lies in the node's border box and, for a clipped node, in the clip of its root.
    [[nodiscard]] bool PointInsideNode(const TNodeExt& aNode, TIntPoint aPt) const;
    [[nodiscard]] TIntRect ChildrenClipRect(const TNodeExt& aRoot) const;
    // The last node of aList under the point.
    [[nodiscard]] TNodeExt* LastHit(const TStackingContextNodeList::TNodeList& aList, TIntPoint aPt) const;

    const TStackingLists& FLists;
    TIntPoint FBarSize;
    TNodeRunIndex* FIndex;
};
