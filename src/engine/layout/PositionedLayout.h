#pragma once

#include <cstdint>

#include "engine/dom/NodeLayout.h"
#include "engine/dom/NodeRecords.h"

enum class TWalkStep : uint8_t;
class TBoxSizing;
class TElement;
class TNodeCoords;
class TNodeExt;
class TViewportMoves;

// What the positioned step and the final coordinates read of the document: the viewport (its
// children enclosure), whether the run recalculates everything or follows a scroll, the scroll
// position, the device resolution and the scroll bars' thickness in device pixels.
struct TPositionedDocument {
    TEnclosureRecord Viewport;
    bool FullRecalculation = false;
    bool Scrolling = false;
    bool Resizing = false;
    float ScrollHorzPos = 0;
    float ScrollVertPos = 0;
    float PPIRatio = 1;
    TIntPoint DeviceScrollBarSize; // X: a vertical bar's width, Y: a horizontal bar's height
    TIntRect ViewportClip;         // the clip the document gives the HTML element
};

// Absolutely positioned and fixed boxes are laid out after the normal flow of the whole document:
// each gets its containing block, its used offsets and size, and its content. Relative boxes get
// their percentage offsets. Then final device coordinates are given, only to the coordinate
// systems whose box changed, and every origin the rectangle its content is clipped to. Engine
// thread.
class TPositionedLayout {
public:
    // What the layout dispatch does for the positioned step.
    class TServices {
    public:
        virtual ~TServices() = default;
        // The room a box offers its children, by its kind.
        virtual void CalculateChildrenEncl(TElement& aNode) = 0;
        // The box's children with a fresh line state, in the room it offers them.
        virtual void LayoutChildrenFresh(TElement& aNode) = 0;
    };

    TPositionedLayout(TServices& aServices, const TBoxSizing& aSizing, const TNodeCoords& aCoords,
                      const TPositionedDocument& aDocument)
        : FServices(aServices), FSizing(aSizing), FCoords(aCoords), FDocument(aDocument) {}

    // The positioned step over aFirst, its subtree and its following siblings. A failure ends the
    // step for the rest of the walk, without a report.
    void HandlePositionedNode(TNodeExt* aFirst) const;

    // The content origins of the coordinate systems between aBox and its positioned root.
    static void OriginOffsets(const TNodeExt& aBox, const TNodeExt& aRoot, float& aDx, float& aDy);
    // The containing block in aBox's coordinates: aRoot's padding box, or the viewport's.
    void CalculateEnclosure_Absolute(TElement& aBox, const TNodeExt& aRoot, float aDy, float aDx) const;
    void CalculateEnclosure_Fixed(TElement& aBox, const TNodeExt& aRoot, float aDy, float aDx) const;

    // Final device coordinates of aFirst's chain: an origin whose box did not change keeps its
    // content's coordinates, except those of its absolutely positioned boxes.
    void SetFinalCoords(TNodeExt* aFirst) const;
    // The same for aNode and its subtree alone.
    void SetFinalCoordsOf(TNodeExt& aNode) const;
    void SetFinalCoords_Absolute(TNodeExt* aFirst) const;
    // Fixed boxes keep their place in the viewport when the document scrolls.
    void SetFinalCoords_Fixed(TNodeExt* aFirst) const;

    // A scroll of the viewport by whole device pixels on a page without fixed or absolutely
    // positioned boxes: every box of aFirst's chain moves as far, so its coordinates are moved
    // rather than made again, and each origin's clips follow (SetFinalCoords and SetAllClippingRect
    // in one walk). A sticky box, which may stay, and what it holds are placed anew.
    // Records in aMoves, in walk order, what it moved, unless a sticky box refuses the list.
    void MoveFinalCoords(TNodeExt* aFirst, int32_t aRight, int32_t aDown, TViewportMoves& aMoves) const;
    // The same move through a current list that an earlier MoveFinalCoords recorded.
    void MoveListed(TViewportMoves& aMoves, int32_t aRight, int32_t aDown) const;

    // Gives every coordinate origin of the chain the clip of its clipping parent.
    void SetAllClippingRect(TNodeExt* aFirst) const;
    void SetClippingRect(TNodeExt& aParent, TNodeExt& aOrigin) const;
    // The device rectangle of the element's content box, less its scroll bars, within its own clip
    // when it is clipped.
    [[nodiscard]] TIntRect ChildClipRect(const TNodeExt& aNode) const;
    // The clip of the element's children: its content box when it clips, else its own clip.
    [[nodiscard]] TIntRect GetChildrenClipRect(const TNodeExt& aNode) const;
    [[nodiscard]] static bool SetClippedChildren(const TNodeExt& aNode);

private:
    // SetFinalCoords' share of one node.
    [[nodiscard]] TWalkStep FinalCoordsStep(TNodeExt& aNode) const;
    void PlaceAbsolute(TElement& aBox) const;
    void ResolveRelative(TElement& aBox) const;
    [[nodiscard]] bool BoxChanged(const TNodeExt& aNode, bool aWithScrolling) const;
    // The clips of an origin and of its content.
    void SetOriginClips(TNodeExt& aNode) const;
    // One box of a rigid move, with an origin's clips.
    void MoveNode(TNodeExt& aNode, bool aOrigin, int32_t aRight, int32_t aDown) const;
    void Recompute(TNodeExt& aNode) const;

    TServices& FServices;
    const TBoxSizing& FSizing;
    const TNodeCoords& FCoords;
    const TPositionedDocument& FDocument;
};
