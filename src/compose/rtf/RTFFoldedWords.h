#pragma once

#include <cstdint>

#include "compose/rtf/RTFTextPool.h"

#include "compose/rtf/RTFNode.h"

// A run of control words that neither format nor write anything (\loch, \sb, \brdrw, ...) and of
// line breaks: kept as written, so that the tree still writes the document back whole, but as one
// node. The first
// control word of a group always has a node of its own, since it tells what the group is.
class TRTFFoldedWords : public TRTFNode {
public:
    TRTFFoldedWords(TRTFDocument* aOwnerDocument, TRTFTextSlice aWords)
        : TRTFNode(aOwnerDocument), FStart(aWords.Start), FLength(aWords.Length) {}

    // Takes in the folded words that follow in the pool; false when others came in between.
    [[nodiscard]] bool Extend(TRTFTextSlice aWords);
    [[nodiscard]] QString AsRTFString() const override;

private:
    int32_t FStart = 0;
    int32_t FLength = 0;
};
