#pragma once

#include "engine/layout/OverflowScrollBars.h"

class TElement;
class TNodeExt;

// A box takes its size once its children are laid out: a block from its children's block metrics,
// a float, origin or inline-block from the bounding box of its content, a table cell or caption
// from its children, and a shrink-to-fit box from a measuring pass followed by a second layout at
// the final width. Boxes with overflow scroll or auto get their scroll bars here. CSS pixels;
// engine thread.
class TBoxSizing {
public:
    // What sizing asks of the rest of the layout core.
    class TServices {
    public:
        virtual ~TServices() = default;
        // The second pass of a box: its children reset, the room it offers them computed again at
        // its width, and laid out with a fresh line state.
        virtual void LayoutChildrenAgain(TElement& aNode) = 0;
        // Centres a block with auto margins; answers the offset its content moves by (0 for none).
        virtual float AutoMarginCenter(TElement& aNode) = 0;
        // Lays the origin's children out again for a margin-box width; answers whether it did.
        virtual bool RelayoutChildren(TElement& aNode, float aWidth) = 0;
        // The vertical bar's width and the horizontal bar's height.
        [[nodiscard]] virtual TSingleSize ScrollBarSize() const = 0;
        [[nodiscard]] virtual bool DocModeLoose() const = 0;
        [[nodiscard]] virtual bool DocModeStrict() const = 0;
    };

    explicit TBoxSizing(TServices& aServices) : FServices(aServices) {}

    // A block, in the normal or final pass, and in its parent's measuring pass.
    void SetSize_Block(TElement& aNode) const;
    void SetSize_BlockFirstPass(TElement& aNode) const;
    // Floats and coordinate-origin blocks; repeats once when scroll bars narrow the content.
    void SetSize_Float(TElement& aNode) const;
    // Inline-blocks: shrink to the content.
    void SetSize_InLineBlock(TElement& aNode) const;
    // Table cells and captions.
    void SetSize_TablePart(TElement& aNode) const;
    // The extent of a cell's or caption's content in its own coordinates: its children's block
    // metrics, a line of in-line boxes reaching down to its line box's bottom. Sides it has no
    // content for stay unset.
    [[nodiscard]] static TSingleRect TablePartContent(const TElement& aNode, bool aFirstPass,
                                                      bool aStrictMode);
    // The second pass of a shrink-to-fit box: its measured width, not more than aAvailableWidth
    // unless its minimum content width needs more, and the children laid out again at it.
    void ShrinkToFitPostProcessing(TElement& aNode, float aAvailableWidth) const;

private:
    void SizeBlock(TElement& aNode, bool aFirstPass) const;
    void SizeFromContent(TElement& aNode, bool aInlineBlock) const;

    [[nodiscard]] TOverflowScrollBars Bars() const;

    TServices& FServices;
};
