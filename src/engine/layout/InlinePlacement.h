#pragma once

#include <cstdint>
#include <functional>

#include <QString>

class TNodeExt;
class TPrevNodeSet;
class TTextNode;

// Where the next block or line starts below the previous content and the floats, how much room a
// line has left, how wide the unbreakable content after a node is, and how centred and
// right-aligned lines are placed. CSS pixels in the node's root's coordinates; engine thread.
class TInlinePlacement {
public:
    // The floats of a coordinate system placed before a node that narrow a vertical range, with
    // the bottoms found (the layout core's float list of the node's root).
    class TMarginNodeSearch {
    public:
        virtual ~TMarginNodeSearch() = default;
        virtual void SearchMarginNodes(float aTop, float aBottom, int32_t aInternalID,
                                       bool aParentIsFirstPass, TNodeExt*& aLeftNode, TNodeExt*& aRightNode,
                                       float& aLeftBottom, float& aRightBottom) const = 0;
    };

    // Shifts the nodes of a line left: from aFirst to the node aInternalID of line aLineID, by aDelta
    // (the document's line update).
    using TShiftLine =
        std::function<void(TNodeExt* aFirst, int32_t aInternalID, int32_t aLineID, float aDelta)>;

    // Sets aTop, the node's top node and CLEARED flag, and the set's cleared node. In strict mode the
    // line before ends no higher than its strut's descent below its baseline.
    static void CalculateLineTop(TNodeExt& aNode, TPrevNodeSet& aPrevNodeSet, float& aTop, bool aStrictMode);
    // Narrows the node's enclosure between the floats beside [aTop, aBottom]; aFloats nullptr
    // when its root keeps no float list.
    static void GetMargins(TNodeExt& aNode, const TMarginNodeSearch* aFloats, float aTop, float aBottom,
                           float& aLeftBottom, float& aRightBottom, TNodeExt*& aLeftMarginNode,
                           TNodeExt*& aRightMarginNode);
    // GetMargins over the range the node would take at aTop.
    static void GetFloatMargins(TNodeExt& aNode, const TMarginNodeSearch* aFloats, float aTop,
                                TNodeExt*& aLeftMarginNode, TNodeExt*& aRightMarginNode, float& aLeftBottom,
                                float& aRightBottom);
    static void GetLineSpaceLeft(const TNodeExt& aNode, const TNodeExt& aAlignNode,
                                 const TPrevNodeSet& aPrevNodeSet, float& aSpace, bool aNewLine,
                                 float aWidth);
    // The width of what must stay on the node's line after it; answers whether a wrap is possible.
    [[nodiscard]] static bool GetNoBreakRunWidth(const TNodeExt& aNode, float& aWidth);
    static void AlignLineCenter(TNodeExt& aNode, TPrevNodeSet& aPrevNodeSet, bool aFirstOnLine, float aWidth,
                                const TShiftLine& aShiftLine);
    static void AlignLineRight(TNodeExt& aNode, TPrevNodeSet& aPrevNodeSet, bool aFirstOnLine, float aWidth,
                               const TShiftLine& aShiftLine);

    // Puts back a space trimmed at a possible line end when the line goes on: the space of the
    // previous run (aTextNode nullptr) or aWidth after aTextNode; shifts what follows up to aNode.
    static void RestoreTrimmedSpace(TNodeExt& aNode, TTextNode* aTextNode, float& aAdded, float aWidth);
    // The previous node in in-line order on the node's line, line-break opportunities (WBR) left
    // out; nullptr on another line or at the start.
    [[nodiscard]] static TNodeExt* PrevInLineSpaceSibling(const TNodeExt& aNode);

    // A code unit after which a line may break by itself (Thai, Hangul, Kana, CJK ideographs).
    [[nodiscard]] static bool BreaksAfter(char16_t aChar);
    // The 1-based position where a run may break, by its white-space; 0 for none.
    [[nodiscard]] static int32_t BreakPosition(const QString& aText, uint8_t aWhiteSpace);
};
