#pragma once

class TElement;
class TNodeExt;
class TPrevNodeSet;
struct TLayoutContext;

// Where a block-level box goes in its block formatting context: its top below the box before it,
// the floats it clears and its parent's content edge, with adjoining vertical margins collapsed
// (also through empty blocks and into the parent); its horizontal place from the parent's block
// alignment, auto margins and direction; and the tops and bottoms other boxes read of a node. CSS
// pixels of the node's origin; margin boxes; bottoms are inclusive rows.
class TBlockPosition {
public:
    // The positive and negative parts of the top margins that collapse at an empty box's top.
    static void GetCollapsedTopMargins(const TNodeExt& aNode, float& aPositive, float& aNegative);
    [[nodiscard]] static float CollapsedHeightTop(const TNodeExt& aNode);
    // The outermost collapse-through block around aNode through collapse-through parents.
    [[nodiscard]] static const TNodeExt& FirstCollapsedThroughParent(const TNodeExt& aNode);
    // The one margin a collapse-through chain leaves.
    [[nodiscard]] static float CollapsedHeight(const TNodeExt& aNode);
    // The largest positive and the most negative margin at the box's bottom: its own and those of
    // the last descendants that collapse with it; with aBothEnds those at its top as well (a box
    // its margins collapse through).
    static void BottomMargins(const TNodeExt& aNode, bool aBothEnds, float& aPositive, float& aNegative);

    // Box queries: the last row of the box, and the top and bottom it offers to the boxes around it
    // (with the flags: its parent's margin collapses with it on that side).
    [[nodiscard]] static float GetBottom(const TNodeExt& aNode, bool aStrictMode);
    [[nodiscard]] static float GetNodeTop(const TNodeExt& aNode, bool aParentTopCollapses, bool aStrictMode);
    [[nodiscard]] static float GetNodeBottom(const TNodeExt& aNode, bool aParentBottomCollapses,
                                             bool aStrictMode);

    // The margin-box top of the block from the boxes before it, the floats it clears and its
    // parent's content edge; marks the clearance it takes.
    static void CalculateBlockTop(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext,
                                  float& aTop);
    // The top of a block-level box and the room the floats beside it leave (its enclosure), with the
    // bottoms of those floats (NotSet without).
    static void SetBlockTop(TElement& aNode, bool aKeepIfLower, TPrevNodeSet& aLine,
                            const TLayoutContext& aContext, float& aLeftBottom, float& aRightBottom);
    // Places the block: its top, its fixed width and height, and its left edge.
    static void SetBlockPosition(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext,
                                 float& aLeftBottom, float& aRightBottom);
    // A new formatting context in flow never overlaps a float: where the room beside the floats is
    // too narrow for its width, it moves down past the float that ends first, and tries again.
    // Answers whether it moved.
    static bool MoveBelowFloatsUntilFits(TElement& aNode, float& aLeftBottom, float& aRightBottom);
    // A frame of a frame set takes its cell's place instead.
    static void PlaceInFrameGrid(TElement& aNode);
    // The same for a box whose size is kept from the run before.
    static void SetBlockPosition_NoRecalc(TElement& aNode, TPrevNodeSet& aLine,
                                          const TLayoutContext& aContext, float& aLeftBottom,
                                          float& aRightBottom);
    // Resolves auto horizontal margins in the enclosure; answers whether a non-zero left margin
    // resulted, with the left offset the content moves by.
    static bool AutoMarginCenter(TElement& aNode, float& aLeftOffset);
    // Moves the floats, positioned boxes and empty blocks that the parents registered at their old
    // top when the block's top collapsed into its parent's.
    static void UpdateLineBoxTop(TElement& aNode);
};
