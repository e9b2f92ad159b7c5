#pragma once

#include "engine/layout/InlineBoxes.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/TextInfoList.h"
#include "engine/layout/TextLayout.h"
#include "engine/layout/TextMeasuring.h"

class TFontMeasurer;
class TNode;
class TUsedStyleCalculator;

// The in-line layout of a document for the layout workers: text runs laid into lines and cut at
// break opportunities, atomic boxes and inline elements placed on the line, BR and WBR, all
// registered with the line bookkeeping of their coordinate origin. Engine thread.
class TTextFlow final : public TInlineFlow, private TLineHost {
public:
    TTextFlow(TFontMeasurer& aMeasurer, bool aStrictMode)
        : FMeasuring(aMeasurer), FText(FMeasuring, *this), FBoxes(*this), FStrictMode(aStrictMode) {}

    // Gives every shown text run under aRoot its used values, font and widths, and every other box
    // its line metrics.
    void PrepareContent(TNode& aRoot, const TUsedStyleCalculator& aUsed) override;

    void SetInlineLeft(TElement& aNode, TPrevNodeSet& aLine) override;
    void SetBaseLineOffset(TElement& aNode, TPrevNodeSet& aLine) override;
    void LayoutInlineBlockLine(TElement& aNode, TPrevNodeSet& aLine) override;
    void HandleCharacterNode(TNodeExt& aNode, TPrevNodeSet& aLine) override;
    void HandleLineBreak(TElement& aNode, TPrevNodeSet& aLine) override;
    [[nodiscard]] TFontMeasurer* Measurer() override { return &FMeasuring.Measurer(); }

    [[nodiscard]] TTextInfoList& Fonts() { return FFonts; }

private:
    // The origin's line bookkeeping, for text and boxes on the line.
    int32_t GetNextLineID(TNodeExt& aNode) override;
    void AddLineIDNode(TNodeExt& aNode) override;
    void AddBaseLineNode(TNodeExt& aNode) override;
    void GetBaseLine(TNodeExt& aNode) override;
    const TInlinePlacement::TMarginNodeSearch* Floats(TNodeExt& aNode) override;
    [[nodiscard]] bool StrictMode() const override { return FStrictMode; }
    TNodeExt* LowestFloat(TNodeExt& aNode, uint8_t aClear) override;
    TNodeExt* LastLineNode(TNodeExt& aOrigin) override;

    TTextInfoList FFonts;
    TTextMeasuring FMeasuring;
    TTextLayout FText;
    TInlineBoxes FBoxes;
    bool FStrictMode;
};
