#pragma once

#include <cstdint>

class TElement;
class TLineHost;
class TNodeExt;
class TPrevNodeSet;

// Places the element boxes that sit on a line: the start of an inline element, atomic boxes
// (inline-blocks, inline tables, replaced and void in-line boxes) with their vertical alignment and
// the line break they may need, and the zero-width boxes of BR and WBR. CSS pixels; engine thread.
class TInlineBoxes {
public:
    explicit TInlineBoxes(TLineHost& aHost) : FHost(aHost) {}

    // Top, baseline and left of an inline element on the current line.
    void SetInlineLeft(TElement& aNode, TPrevNodeSet& aLine);
    // Top, baseline and sub or super shift of an inline element.
    void CalculateInlineTop(TElement& aNode, TPrevNodeSet& aLine);
    // The distance from an atomic box's top to its baseline, by its vertical-align.
    void SetBaseLineOffset(TElement& aNode, TPrevNodeSet& aLine);
    // Places an atomic box on the current line, on a new line when it does not fit.
    void LayoutInlineBlockLine(TElement& aNode, TPrevNodeSet& aLine);
    // A BR: a zero-width box that ends its line, below the floats its clear names; aClearedFloatBottom
    // takes the bottom of the float it looked for.
    void HandleBreak(TElement& aNode, TPrevNodeSet& aLine, float& aClearedFloatBottom);
    // A WBR: a zero-width box on the baseline, a break opportunity between two texts.
    void HandleWordBreak(TElement& aNode, TPrevNodeSet& aLine);

private:
    struct TAtomicTop {
        float Y = 0;     // the box's top on the line
        float Shift = 0; // how far the line must move down
        float BaselineOffsetLess1 = 0;
        TNodeExt* LeftFloat = nullptr;
        TNodeExt* RightFloat = nullptr;
        float LeftBottom = 0;
        float RightBottom = 0;
    };

    [[nodiscard]] TAtomicTop CalculateInlineBlockTop(TElement& aNode, TPrevNodeSet& aLine);
    // The line prologue of BR and WBR: a new line after a line end, line number and baseline.
    void StartOnLine(TElement& aNode, TPrevNodeSet& aLine);
    // Places a BR on its line; answers whether it cleared a float.
    bool PlaceBreak(TElement& aNode, TPrevNodeSet& aLine, float& aClearedFloatBottom);

    TLineHost& FHost;
};
