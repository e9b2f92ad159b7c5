/*
 * Works out rectangles and compares colours for drawing the strip's tabs; nothing is kept between
 * calls.
 */
#include "shell/TabStripLook.h"

#include "core/text/TextHelpers.h"
#include "ui/TabRow.h"

using plat::RECT;

RECT TTabStripLook::BackgroundTabRect(const RECT& aRect, TTabPosition aPosition, int32_t aOffset) {
    RECT rect = aRect;
    switch (aPosition) {
    case TTabPosition::tpLeft:
        rect.left += aOffset;
        break;
    case TTabPosition::tpTop:
        rect.top += aOffset;
        break;
    case TTabPosition::tpRight:
        rect.right -= aOffset;
        break;
    case TTabPosition::tpBottom:
        rect.bottom -= aOffset;
        break;
    }
    return rect;
}

// An unselected tab may show the normal or the hover background, so both count as the strip's own.
bool TTabStripLook::HasOwnColor(TColor aColor, bool aSelected, const TStripColors& aColors) {
    if (aSelected)
        return aColor != aColors.SelectedBkg;
    return aColor != aColors.NormalBkg && aColor != aColors.HoverBkg;
}

// For {0, 0, 99, 30}, aOffset 2 and font height 13: quarter is 25, below is 13 + 9 = 22, top is 22
// + 3 = 25, so the bar is {25, 25, 74, 26}.
RECT TTabStripLook::ColorBarRect(const RECT& aRect, int32_t aOffset, int32_t aFontHeight) {
    const int32_t quarter = RoundFloat(float(aRect.right - aRect.left + 1) / 4.0f);
    const int32_t below =
        aFontHeight < 1
            ? aRect.bottom - 3 * aOffset
            : aRect.top + aFontHeight + RoundFloat(float(aRect.bottom - aRect.top - aFontHeight + 1) / 2.0f);
    const int32_t top = below + RoundFloat(float(aRect.bottom - below - aOffset) / 2.0f);
    return RECT {aRect.left + quarter, top, aRect.right - quarter, top + aOffset - 1};
}
