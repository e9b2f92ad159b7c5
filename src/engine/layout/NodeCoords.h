#pragma once

#include <cstdint>

#include "engine/css/UsedStyleCalculator.h"

class TNodeExt;
struct TNodeLayout;

// What final coordinates read of the document: its node and HTML element, the scroll position of
// the viewport (CSS pixels), and while printing the current page break instead.
struct TCoordsDocument {
    const TNodeExt* Document = nullptr;
    const TNodeExt* HTMLNode = nullptr;
    float ScrollHorzPos = 0;
    float ScrollVertPos = 0;
    bool Printing = false;
    float CurrentPageBreak = 0;
    // Only a scroll position changed since the last layout: the boxes are the same, only moved.
    bool Scrolling = false;
};

// A node's final device coordinates relative to the viewport, from its position in its anchor's
// coordinate system, and then its actual (device-pixel) style values.
class TNodeCoords {
public:
    TNodeCoords(const TCoordsDocument& aDocument, const TUsedStyleCalculator& aCalculator, float aPPIRatio)
        : FDocument(aDocument), FCalculator(aCalculator), FPPIRatio(aPPIRatio) {}

    void SetNodeCoords(TNodeExt& aNode) const;
    // The node's coordinates moved aRight and aDown whole device pixels, as a scroll of the viewport
    // moves every box that scrolls with it: what SetNodeCoords gives then, without reading the box's
    // anchors again. False, with nothing changed, when the move changes how its edges round (it
    // crosses the viewport's origin, or the sum is not exact): SetNodeCoords places it then.
    [[nodiscard]] bool MoveNodeCoords(TNodeExt& aNode, int32_t aRight, int32_t aDown) const;
    // The same for a node whose layout record aBox the caller holds. Without aMayFixBackground the
    // node's background is known to scroll with it, and its style stays unread.
    [[nodiscard]] bool MoveNodeBox(TNodeExt& aNode, TNodeLayout& aBox, bool aMayFixBackground, int32_t aRight,
                                   int32_t aDown) const;
    // The box part of MoveNodeCoords, for a node that keeps nothing else (a text run).
    [[nodiscard]] bool MoveBox(TNodeLayout& aBox, int32_t aRight, int32_t aDown) const;
    // SetNodeCoords for a box of such a move that MoveNodeCoords refused.
    void PlaceMoved(TNodeExt& aNode, int32_t aRight, int32_t aDown) const;
    // Since this was made, a move placed some box anew at device edges that moved by a different
    // distance (a sticky box, or a box whose edges round apart as it crosses the origin).
    [[nodiscard]] bool MovedUnevenly() const { return FUneven; }
    // Since this was made, a move kept a fixed background where the viewport has it.
    [[nodiscard]] bool KeptFixedBackground() const { return FFixedBackground; }
    // SetNodeCoords over the nodes that are not ignored: the node, its handled children, its
    // following siblings.
    void SetFinalCoords(TNodeExt* aFirst) const;

private:
    void AdvanceGeneration() const;

    const TCoordsDocument& FDocument;
    const TUsedStyleCalculator& FCalculator;
    float FPPIRatio;
    // The layout generation moves once for all the nodes this object places: nothing paints while
    // it places them, and an atomic step per node cost a locked instruction on every box of a run.
    mutable bool FGenerationAdvanced = false;
    mutable bool FUneven = false;
    mutable bool FFixedBackground = false;
};
