#pragma once

#include "engine/layout/MinWidthEstimate.h"

class TElement;
class TInlineFlow;
class TNodeExt;

// The minimum-width estimation of in-line content: the fold of each child's pieces, text measured
// by the in-line layout, in-line elements folded over their own children, blocks, inline-blocks
// and positioned boxes by their own estimate (a nested table's was made before, inside out).
// Coordinate origins met on the way keep their estimate. CSS pixels; engine thread.
class TInlineMinWidth {
public:
    // aFlow measures the text; without one (nullptr) text adds nothing.
    explicit TInlineMinWidth(TInlineFlow* aFlow) : FFlow(aFlow) {}

    // The narrowest width aElement's content takes, without its own extras.
    [[nodiscard]] float ChildrenMinWidth(TElement& aElement);
    // The narrowest margin-box width of a block, inline-block or positioned box in in-line
    // content; 0 when it would be its margins alone.
    [[nodiscard]] float ElementMinWidth(TElement& aElement);

private:
    [[nodiscard]] TMinWidthChild Child(TNodeExt& aNode, bool aNowrap, TMinWidthFold& aFold);
    [[nodiscard]] TMinWidthSummary InlineElementSummary(TElement& aElement, const TMinWidthFold& aOuter);

    [[nodiscard]] TMinWidthSummary Text(const TNodeExt& aNode) const;

    TInlineFlow* FFlow;
};
