#pragma once

#include <cstdint>

#include "engine/layout/MinWidthEstimate.h"

class TBlockEntries;
class TFixedWidthBlocks;
class TElement;
class TFontMeasurer;
class TNodeExt;
class TUsedStyleCalculator;
class TNode;
class TPrevNodeSet;

// What the in-line layout does for the block workers: place an inline element's start on the line,
// place an atomic box (inline-block, void inline) on the line, and lay a text run or an entity
// reference into lines. The block workers only call it; text placement and line-box metrics give
// the real behaviour. This base places every box where the line stands and lays no text, which is
// all block flow needs of it.
class TInlineFlow {
public:
    TInlineFlow() = default;
    TInlineFlow(const TInlineFlow&) = delete;
    TInlineFlow& operator=(const TInlineFlow&) = delete;
    virtual ~TInlineFlow() = default;

    virtual void SetInlineLeft(TElement& aNode, TPrevNodeSet& aLine);
    virtual void SetBaseLineOffset(TElement& aNode, TPrevNodeSet& aLine);
    virtual void LayoutInlineBlockLine(TElement& aNode, TPrevNodeSet& aLine);
    // A text node, an entity reference or another character box.
    virtual void HandleCharacterNode(TNodeExt& aNode, TPrevNodeSet& aLine);
    // Readies the in-line content under aRoot once the styles are computed (fonts, text widths).
    virtual void PrepareContent(TNode& /*aRoot*/, const TUsedStyleCalculator& /*aUsed*/) {}
    // A BR or WBR: a zero-width box that ends its line or marks a break opportunity.
    virtual void HandleLineBreak(TElement& /*aNode*/, TPrevNodeSet& /*aLine*/) {}
    // A text run's pieces for the minimum-width estimation; none without text layout.
    [[nodiscard]] virtual TMinWidthSummary TextMinWidth(const TNodeExt& /*aNode*/) { return {}; }
    // What text of the in-line content is measured with; nullptr when nothing is measured.
    [[nodiscard]] virtual TFontMeasurer* Measurer() { return nullptr; }
};

// What a layout run reads of its document besides the tree: the mode, whether the run
// recalculates every box (the document's recalculate flag), the scroll-bar metrics that a box with
// scroll bars loses from its content, and the in-line layout.
struct TLayoutContext {
    TElement* Document = nullptr; // the document node, whose children enclosure is the viewport
    bool StrictMode = false;
    bool LooseMode = true;
    bool RecalculateRun = false;
    float VertScrollBarWidth = 0;               // CSS pixels
    float HorzScrollBarHeight = 0;              // CSS pixels
    TInlineFlow* Inline = nullptr;              // not owned; nullptr for the base behaviour
    const TUsedStyleCalculator* Used = nullptr; // the document's used-value calculator
    int64_t* LaidOutElements = nullptr;         // counts the elements the walks lay out; may be null
    TBlockEntries* Entries = nullptr;           // keeps the entry states of blocks; may be null
    TFixedWidthBlocks* FixedWidth = nullptr;    // the blocks that keep their layout; may be null
};
