#pragma once

#include "engine/dom/NodeRecords.h"

class TNodeExt;

// The clip of the drawing pass the document runs (none outside drawing).
struct TDrawingClip {
    bool UseClipRect = false;
    TIntRect ClipRect;
};

// A node's final boxes in device pixels relative to the viewport (inclusive edges, from its final
// coordinates and actual values), the clip that applies when painting it or its children, and the
// point test of hit testing.
class TNodeBoxes {
public:
    [[nodiscard]] static TIntRect GetFinalMarginRect(const TNodeExt& aNode);
    [[nodiscard]] static TIntRect GetFinalBorderRect(const TNodeExt& aNode);
    [[nodiscard]] static TIntRect GetFinalPaddingRect(const TNodeExt& aNode);
    [[nodiscard]] static TIntRect GetFinalContentsRect(const TNodeExt& aNode);
    // The border box grown by 3 on every side: it covers the inspector's highlight frame.
    [[nodiscard]] static TIntRect GetClippingRect(const TNodeExt& aNode);
    // CSS pixels: the content box from the node's position and used values.
    [[nodiscard]] static TSingleRect GetUsedInnerRect(const TNodeExt& aNode);

    static void GetClippingSettings(const TNodeExt& aNode, const TDrawingClip& aPass, bool& aIsClipped,
                                    TIntRect& aClipRect);
    static void GetChildrenClippingSettings(const TNodeExt& aNode, const TDrawingClip& aPass,
                                            bool& aIsClipped, TIntRect& aClipRect);
    // The point lies in the border box (edges included) and, for a clipped node, in its root's clip.
    [[nodiscard]] static bool PointInsideNode(const TNodeExt& aNode, TIntPoint aViewportPt);
    [[nodiscard]] static bool InsideContentRect(const TNodeExt& aNode, TIntPoint aViewportPt);

    [[nodiscard]] static TIntRect Intersect(const TIntRect& aFirst, const TIntRect& aSecond);
    [[nodiscard]] static bool Contains(const TIntRect& aRect, TIntPoint aPt);
    [[nodiscard]] static bool Overlap(const TIntRect& aFirst, const TIntRect& aSecond);
};
