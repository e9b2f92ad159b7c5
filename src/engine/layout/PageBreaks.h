#pragma once

#include "engine/dom/NodeRecords.h"

class TNode;

// Where printing ends a page, in the document's device pixels. Both searches walk aFirst, its
// subtree and its following siblings, leaving hidden subtrees and the content of elements that
// lay out no children out; PageBreak comes in as the lowest break allowed and goes out as the one
// found.
class TPageBreaks {
public:
    // The top of the first inline-block or line of text whose box reaches over the page bottom
    // (starts above it, ends on or below it) and starts above PageBreak; true when one was found.
    // A line's box is the rectangle of its glyphs at aPPIRatio device pixels per CSS pixel.
    [[nodiscard]] static bool SearchPageBreak(TNode* aFirst, TSearchPageBreakParams& aParams,
                                              float aPPIRatio);
    // The highest forced break within the page (below PageTop, down to and on PageBottom) that a
    // block asks for before or after itself with page-break always, left or right; true when one
    // was found.
    [[nodiscard]] static bool SearchFixedPageBreak(TNode* aFirst, TSearchPageBreakParams& aParams);
};
