/*
 * The top byte 0xFF makes a system colour negative, so its sign identifies it.
 */
#include "ui/Colors.h"

#include "platform/gui/CanvasSysColors.h"

TColor ColorToRGB(TColor aColor) {
    if (aColor < 0)
        return TColor(plat::GetSysColor(aColor & 0xFF));
    return aColor;
}
