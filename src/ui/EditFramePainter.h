#pragma once

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"

namespace plat {
class TCanvas;
}

// What the address and search edits paint alike: the frame and the highlight of a hot picture.
// Rectangles include their right and bottom edges.

struct TEditFrameState {
    bool Themed = false; // the edit tries themes and the style is themed
    bool Focused = false;
    bool Hot = false;
    bool Disabled = false;
};

// Fills aRect with aBkgColor, then draws the style's edit border in the state disabled, else
// focused, else hot, else normal; unthemed, the classic sunken field edge.
void PaintEditFrame(plat::TCanvas& aCanvas, const plat::RECT& aRect, TColor aBkgColor,
                    const TEditFrameState& aState);

// The highlight under the picture of aArea: one pixel larger on every side and one more to the
// right and bottom; the style's hot button, or a rectangle with a dotted edge filled in aPlainColor
// (the canvas has no rounded rectangle, so its corners are square).
void PaintHotHighlight(plat::TCanvas& aCanvas, const plat::RECT& aArea, bool aThemed, TColor aPlainColor);
