#pragma once

#include <cstdint>

#include "engine/dom/NodeRecords.h"

class TNodeExt;

// The state the block-node walk shares: the extent found so far (each side unset at the start).
struct TBlockNodeMetricsParams {
    TSingleRect TempRect;
    int32_t PrevLineID;
    bool ParentTopCollapses = false;
    bool ParentBottomCollapses = false;
    bool UpdateHeight = true;
    bool UpdateWidth = true;
    bool ClearedTop = false;
    bool TopHasOffset = false;
    bool CollapseTop = false;
    TBlockNodeMetricsParams();
};

// The state of the floating-node walk.
struct TFloatingNodeMetricsParams {
    TSingleRect TempRect;
    int32_t PrevLineID;
    bool UpdateHeight = true;
    bool UpdateWidth = true;
    bool FloatTop = false;
    bool FloatBottom = false;
    TFloatingNodeMetricsParams();
};

// The state of the block walk: the floating walk's, plus the pass of a double-pass layout.
struct TBlockMetricsParams : TFloatingNodeMetricsParams {
    bool IsFirstPass = false;
};

// The extent of laid-out content: in CSS pixels, what a block's children cover (the height of an
// auto-height block, the width of a shrink-to-fit box, the extent of floats), and in device pixels
// what the laid-out tree covers, from which the document takes its size. Each walk measures the
// node, its children as allowed and its following siblings, with a heap stack rather than the
// engine thread's, so that no nesting depth of a page can exhaust it.
class TContentExtents {
public:
    static void GetBlockNodeMetrics(const TNodeExt* aFirst, TBlockNodeMetricsParams& aParams);
    static void GetFloatingNodeMetrics(const TNodeExt* aFirst, TFloatingNodeMetricsParams& aParams);
    // The extent of a block's content for its own size: children of boxes with an open size are
    // merged in, and negative edges of a box keep its content's extent inside it.
    static void GetBlockMetrics(const TNodeExt* aFirst, TBlockMetricsParams& aParams);
    // aSize's sides start at TNodeExt::NotSet.
    static void GetBitmapMetrics(const TNodeExt* aFirst, float aPPIRatio, TSingleRect& aSize);
    // Moves the nodes, their descendants within the same coordinate system, and their following
    // siblings.
    static void UpdateTopLeft(TNodeExt* aFirst, TSinglePoint aPoint);
};
