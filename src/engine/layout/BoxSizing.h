#pragma once

class TElement;
class TPrevNodeSet;
struct TLayoutContext;

// The size a box takes from its laid-out content: a block from its children's block metrics, a
// float or origin from its content's bounding box, an inline-block from its content, a cell or
// caption from its children, and a shrink-to-fit box's second pass at its final width. This is the
// part block flow needs: blocks and origins of fixed or automatic width; shrink-to-fit, overflow
// scroll bars and tables keep the width they were given.
class TBoxSizing {
public:
    static void SetSize_Block(TElement& aNode, const TLayoutContext& aContext);
    static void SetSize_BlockFirstPass(TElement& aNode, const TLayoutContext& aContext);
    static void SetSize_Float(TElement& aNode, const TLayoutContext& aContext);
    static void SetSize_InLineBlock(TElement& aNode, const TLayoutContext& aContext);
    static void SetSize_TablePart(TElement& aNode, const TLayoutContext& aContext);
    static void ShrinkToFitPostProcessing(TElement& aNode, float aAvailableWidth,
                                          const TLayoutContext& aContext);
    static void LayoutTableBox(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext);
};

// Float placement: the float's top and its side of the room between the floats before it.
class TFloatPlacement {
public:
    static void SetFloatPosition(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext,
                                 float& aLeftBottom, float& aRightBottom);
    static void SetFloatPosition_NoRecalc(TElement& aNode, TPrevNodeSet& aLine,
                                          const TLayoutContext& aContext, float& aLeftBottom,
                                          float& aRightBottom);
    static void ApplyFloatOffsets(TElement& aNode, TPrevNodeSet& aLine, float aLeftBottom,
                                  float aRightBottom);
};
