#pragma once

#include <cstdint>

#include <QString>

#include "engine/layout/InlinePlacement.h"

class TElement;
class TNodeExt;
class TPrevNodeSet;
class TTextMeasuring;
class TTextNode;

// What placing text and boxes on lines needs of the coordinate origin they are laid out in: line
// numbers, the line and baseline registers, the floats beside a line and the lowest float.
class TLineHost {
public:
    virtual ~TLineHost() = default;
    [[nodiscard]] virtual int32_t GetNextLineID(TNodeExt& aNode) = 0;
    virtual void AddLineIDNode(TNodeExt& aNode) = 0;
    virtual void AddBaseLineNode(TNodeExt& aNode) = 0;
    // Gives aNode the baseline its origin recorded for its line, NotSet when none.
    virtual void GetBaseLine(TNodeExt& aNode) = 0;
    // The origin's floats, nullptr when it keeps none.
    [[nodiscard]] virtual const TInlinePlacement::TMarginNodeSearch* Floats(TNodeExt& aNode) = 0;
    [[nodiscard]] virtual bool StrictMode() const = 0;
    // The lowest float of aNode's origin on the side aClear names (2 left, 3 right, 4 either);
    // nullptr when there is none.
    [[nodiscard]] virtual TNodeExt* LowestFloat(TNodeExt& aNode, uint8_t aClear) = 0;
    // The last text, inline-block or void in-line box of an origin's lines; nullptr when none.
    [[nodiscard]] virtual TNodeExt* LastLineNode(TNodeExt& aOrigin) = 0;
};

// Places text runs on the lines of their block and cuts a run that does not fit at a break
// opportunity: the part that fits stays in the node, the rest becomes the next sibling and is laid
// out on the next line when the walk reaches it. CSS pixels; engine thread.
class TTextLayout {
public:
    TTextLayout(TTextMeasuring& aMeasuring, TLineHost& aHost) : FMeasuring(aMeasuring), FHost(aHost) {}

    // Places the run on the line the state is filling (an ignored run is left alone).
    void HandleNode(TTextNode& aNode, TPrevNodeSet& aLine);
    // Cuts the run after aShownOffset characters of its shown value; the rest, with the same style,
    // metrics and number, becomes the next sibling. nullptr when the node cannot be cut.
    TTextNode* SplitAt(TTextNode& aNode, qsizetype aShownOffset);
    // Moves the boxes of line aLineID from aFirst up to the node numbered aLastInternalID down by
    // aDelta, in document order.
    static void UpdateLineID(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID, float aDelta);
    // The top of the highest box of line aLineID from aFirst up to the node numbered
    // aLastInternalID; NotSet when there is none.
    [[nodiscard]] static float LineTop(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID);
    // Shifts the boxes of a line sideways (centred and right-aligned lines).
    static void ShiftLine(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID, float aDelta);

private:
    struct TLineTop {
        float Delta = 0;
        TNodeExt* LeftFloat = nullptr;
        TNodeExt* RightFloat = nullptr;
        float LeftBottom = 0;
        float RightBottom = 0;
    };

    void LayoutText(TTextNode& aNode, TPrevNodeSet& aLine);
    [[nodiscard]] TLineTop CalculateTextTop(TTextNode& aNode, TPrevNodeSet& aLine);
    void StartNewLine(TTextNode& aNode, TPrevNodeSet& aLine);

    TTextMeasuring& FMeasuring;
    TLineHost& FHost;
};
