#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "engine/dom/NodeRecords.h"

struct TSetSelectionParams;
class TTextNode;

// Which characters of a text run a drag selects, from the two mouse positions in device pixels of
// the document's view: whole runs between them, and on the lines where a drag starts or ends the
// characters whose halves lie inside it. Engine thread.
class TTextSelection {
public:
    // The device width of a prefix of the run's laid-out text, in the run's font.
    using TPrefixWidth = std::function<int32_t(const QString&)>;

    TTextSelection(float aPPIRatio, TPrefixWidth aPrefixWidth)
        : FPPIRatio(aPPIRatio), FPrefixWidth(std::move(aPrefixWidth)) {}

    // Sets the run's selected range (none when it is hidden, outside the selection's root, or
    // outside the drag); answers whether something was selected.
    bool SetSelection(TTextNode& aNode, const TSetSelectionParams& aParams) const;
    // The run's text area in device pixels: its left, the top of its glyphs, its right and bottom.
    [[nodiscard]] TIntRect TextArea(const TTextNode& aNode) const;
    // The 1-based character a drag starting (aStart) or ending at aX pixels from the text's left
    // takes; 0 when there is none.
    [[nodiscard]] int32_t CharIndexAtX(const TTextNode& aNode, int32_t aX, bool aStart) const;

private:
    bool SelectFromX(TTextNode& aNode, int32_t aX) const;
    bool SelectToX(TTextNode& aNode, int32_t aX) const;
    bool SelectBetween(TTextNode& aNode, int32_t aX1, int32_t aX2) const;

    float FPPIRatio;
    TPrefixWidth FPrefixWidth;
};
