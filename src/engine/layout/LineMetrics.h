#pragma once

#include <cstdint>

class TNodeExt;
class TPrevNodeSet;
class TTextInfoList;
class TFontMeasurer;

// A node's vertical line metrics: its font's metrics and line-box share, the strut of strict mode
// and list items, the line-height adjustment, the baseline offset of vertical-align, the baseline
// shifts of sub and super boxes, and the tops and bottoms the metric walks and line placement read.
// CSS pixels; engine thread.
class TLineMetrics {
public:
    // Gives aNode its TextInfo (measured once per font of the document) and line-box values.
    static void GetTextNodeMetrics(TNodeExt& aNode, TTextInfoList& aList, TFontMeasurer& aMeasurer,
                                   bool aStrictMode);
    // Applies aLineHeightNode's used line-height to aBox's line-box values.
    static void SetLineBoxHeight(TNodeExt& aBox, TNodeExt& aLineHeightNode);
    static void CalculateBaseLineOffset(TNodeExt& aNode, const TPrevNodeSet& aPrevNodeSet);

    // The baseline shifts of the sub and super boxes above aNode (aOrigNode nullptr), or above
    // aOrigNode up to, not including, aNode or aNode's own sub or super box.
    [[nodiscard]] static float AddedBaselineOffset_refr(const TNodeExt& aNode, const TNodeExt* aOrigNode);
    [[nodiscard]] static float AddedBaselineOffset_orig(const TNodeExt& aNode, const TNodeExt* aOrigNode,
                                                        float aPPIRatio);
    static void GetRealBaseline(const TNodeExt& aNode, TNodeExt& aNewNode);
    [[nodiscard]] static float RealLineBottom(const TNodeExt& aNode);
    [[nodiscard]] static float RealLineTopOffset(const TNodeExt& aNode);

    // The strut of the lines in aNode's block: how far the block's font and line height reach
    // above the baseline (to the baseline's row, leading included) and below it; the node's own
    // when the block was not measured for lines, false when neither was.
    [[nodiscard]] static bool GetStrut(const TNodeExt& aNode, float& aAbove, float& aBelow);
    // How much lower than aNode's own ascent (aAbove, leading included) the strut puts the
    // baseline of a line aNode starts; 0 for sub and super content.
    [[nodiscard]] static float StrutRaise(const TNodeExt& aNode, float aAbove);
    // The last row the strut of aNode's line reaches below aNode's baseline; NotSet when aNode is
    // not in-line content on the baseline or its block has no strut.
    [[nodiscard]] static float StrutBottom(const TNodeExt& aNode);

    static void GetBottom(const TNodeExt& aNode, float& aResult, bool aStrictMode = false);
    static void GetNodeTop(const TNodeExt& aNode, float& aResult, bool aStrictMode = false);
    static void GetNodeTopFloat(const TNodeExt& aNode, float& aResult, bool aStrictMode = false);

    // Two boxes are the same when their number and line match.
    [[nodiscard]] static bool SameBox(const TNodeExt* aFirst, const TNodeExt* aSecond);
};
