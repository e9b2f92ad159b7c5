#pragma once

#include <functional>

class TElement;
class TNodeExt;
class TPrevNodeSet;

// Places a float at the left or right edge of the room its enclosure offers, moving it down past
// the floats beside it until it fits, and finds the lowest floats a box must clear. The float
// worker calls SetFloatPosition before the float's content and ApplyFloatOffsets once its size is
// known. CSS pixels in the float's origin's coordinates; engine thread.
class TFloatPlacement {
public:
    // The block top of a box from the boxes above it (clearance included): with aKeepIfLower only a
    // lower top replaces aTop; sets the box's top, narrows its enclosure to the room between the
    // floats at that top and answers their bottoms. Block positioning supplies it.
    using TBlockTop = std::function<void(TElement& aNode, TPrevNodeSet& aPrevNodeSet, bool aKeepIfLower,
                                         float& aTop, float& aLeftBottom, float& aRightBottom)>;

    explicit TFloatPlacement(TBlockTop aBlockTop) : FBlockTop(std::move(aBlockTop)) {}

    // Places a float whose used width and height may still have to be applied.
    void SetFloatPosition(TElement& aNode, TPrevNodeSet& aPrevNodeSet, float& aLeftBottom,
                          float& aRightBottom) const;
    // Places a float whose width is already known.
    void SetFloatPosition_NoRecalc(TElement& aNode, TPrevNodeSet& aPrevNodeSet, float& aLeftBottom,
                                   float& aRightBottom) const;
    // The final alignment at the enclosure's edge, and for an auto-width float the move beside or
    // below the floats already placed.
    static void ApplyFloatOffsets(TElement& aNode, float aLeftBottom, float aRightBottom);

    // The lowest left, right or any float: an origin looks at its own floats, another node at the
    // floats of its origin laid out before it. False when there is none.
    [[nodiscard]] static bool GetMaxFloatLeftBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom);
    [[nodiscard]] static bool GetMaxFloatRightBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom);
    [[nodiscard]] static bool GetMaxFloatBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom);

private:
    void Place(TElement& aNode, TPrevNodeSet& aPrevNodeSet, bool aRecalc, float& aLeftBottom,
               float& aRightBottom) const;

    TBlockTop FBlockTop;
};
