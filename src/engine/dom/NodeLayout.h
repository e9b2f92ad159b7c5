#pragma once

#include <cstdint>

class TNodeExt;
class TTextInfo;

// Final position in device pixels relative to the viewport, rounded and exact.
struct TFinalCoords {
    int32_t top = 0;
    int32_t left = 0;
    int32_t baseline = 0;
    float top_double = 0;
    float left_double = 0;
    float baseline_double = 0;
};

// The content area a node's parent block offers it, in CSS pixels.
struct TEnclosureRecord {
    float top = 0;
    float height = 0;
    float left = 0;
    float width = 0;
};

// The layout state of one node: its box, line metrics and the links the layout steps keep between
// boxes. A parsed tree carries none of it; a node makes its record the first time a layout step
// writes to it (TNodeExt::Layout), so only laid-out nodes pay for it. Values are single-precision
// CSS pixels (the layout results depend on that precision); NotSet marks a value not computed yet.
struct TNodeLayout {
    static constexpr float NotSet = -2097152.0f;
    static constexpr int32_t LineNotPlaced = -2;

    TNodeExt* FParentBlockNode = nullptr;
    TNodeExt* FRootNode = nullptr;
    TNodeExt* FTopNode = nullptr;
    TNodeExt* FNextInLinePosSibling = nullptr;
    TNodeExt* FPrevInLinePosSibling = nullptr;
    TTextInfo* TextInfo = nullptr; // owned by the document's text-info list
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float baseline = NotSet;
    float BaseLineOffset = NotSet;
    float ParentLeftWidth = 0;
    float ParentRightWidth = 0;
    float LineBoxHeight = 0;
    float LineBoxAscent = 0;
    float LineBoxDescent = 0;
    float LineBoxUpperExtLeading = 0;
    float LineBoxLowerExtLeading = 0;
    float LineBoxMinAscent = NotSet;
    float LineBoxMinDescent = NotSet;
    float LineBoxMinUpperExtLeading = NotSet;
    float LineBoxMinLowerExtLeading = NotSet;
    float HalfLeading = 0;
    float SubSupBaseLineOffset = 0; // how far a sub or super box moves its content's baseline
    int32_t lineID = LineNotPlaced;
    TFinalCoords FinalCoords;
    TEnclosureRecord Enclosure;
};
