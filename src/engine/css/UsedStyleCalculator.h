#pragma once

#include <cstdint>

#include "engine/css/ElementStyleInfo.h"

class TNodeExt;

// What the used and actual stages read of the document.
struct TUsedStyleDocument {
    float PPIRatio = 1; // device pixels per CSS pixel
    float ViewPortWidth_refr = 0;
    float ViewPortHeight_refr = 0;
    int32_t DCMarginLeft = 0;
    int32_t DCMarginTop = 0;
    int32_t DCMarginRight = 0;
    int32_t DCMarginBottom = 0;
};

// An element's background image as far as positioning it needs.
struct TBackgroundImageInfo {
    bool HasContents = false; // decoded
    float Width = 0;
    float Height = 0;
};

// The used stage (computed values into what the layout works with: which properties apply per
// display kind, alignment, border and margin-collapse flags, percentages, limits) and the actual
// stage (the used box in device pixels, rounding edges rather than lengths so that adjacent boxes
// meet without gaps). Writes only the node's own style record; engine thread.
class TUsedStyleCalculator {
public:
    explicit TUsedStyleCalculator(const TUsedStyleDocument& aDocument) : FDocument(aDocument) {}

    void Us_CopyStyle(TNodeExt& aNode) const;
    void Us_CopyBoxStyle(TNodeExt& aNode) const;
    // Percentage margins and paddings against aAvlblWidth; tells which axis changed.
    static void Us_CalculateBox_pct(TNodeExt& aNode, float aAvlblWidth, bool& aWidthChanged,
                                    bool& aHeightChanged);
    static void Us_CalculateBox(TNodeExt& aNode, float aAvlblWidth, float aAvlblHeight);
    static void Us_SetAbsoluteWidthFromUsedStyle(TNodeExt& aNode, float aParentWidth);
    static void Us_CheckMaxMinDimensions(TNodeExt& aNode);
    static void Us_CheckMaxMinImgDimensions(TNodeExt& aNode, float aAspectRatio);
    // Percentage background positions against the background area; false when the node has no
    // decoded image (aImage nullptr or without contents) or neither position is a percentage.
    [[nodiscard]] bool Us_CalculateBackgroundPosition(const TComputedStyleRecord& aBkgNodeComputedStyle,
                                                      TNodeExt& aNode,
                                                      const TBackgroundImageInfo* aImage) const;

    void Ac_CopyStyle(TNodeExt& aNode) const;
    void Ac_CopyLetterSpacing(TNodeExt& aNode) const;
    void Ac_CopyBackgroundPosition(TNodeExt& aNode) const;
    // The element's background stays where the viewport has it (background-attachment: fixed).
    [[nodiscard]] static bool HasFixedBackground(const TNodeExt& aNode);

private:
    const TUsedStyleDocument& FDocument;
};
