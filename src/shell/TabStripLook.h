#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"

enum class TTabPosition : int32_t;

// Where the main window's strip draws the parts of its themed look: the tab that is not selected,
// set back from the content, and the short faded bar that marks a tab of its own colour.
// Rectangles include their right and bottom edges. Never instantiated.
class TTabStripLook {
public:
    TTabStripLook() = delete;

    // The background colours a tab without a colour of its own shows.
    struct TStripColors {
        TColor SelectedBkg = clNone;
        TColor NormalBkg = clNone;
        TColor HoverBkg = clNone;
    };

    // A tab that is not selected loses aOffset pixels on the side away from the content.
    [[nodiscard]] static plat::RECT BackgroundTabRect(const plat::RECT& aRect, TTabPosition aPosition,
                                                      int32_t aOffset);
    // True when aColor, the tab's background, is one the user gave it rather than the strip's own.
    [[nodiscard]] static bool HasOwnColor(TColor aColor, bool aSelected, const TStripColors& aColors);
    // The colour bar in the tab's rectangle: aOffset pixels high, a quarter of the tab shorter at
    // each end, under the caption. aFontHeight is the strip font's height as a font record gives it
    // (negative or 0 for a character height, then the bar sits 3 × aOffset above the bottom).
    [[nodiscard]] static plat::RECT ColorBarRect(const plat::RECT& aRect, int32_t aOffset,
                                                 int32_t aFontHeight);
};
