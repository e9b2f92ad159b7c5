#include "ui/PlainTabGlyphPainter.h"

#include <algorithm>

#include "platform/gui/Canvas.h"
#include "ui/DrawingRoutines.h"

using plat::POINT;
using plat::RECT;

namespace {

constexpr TColor CrossColor = 0x505050;
constexpr TColor HoverFill = 0xC8C8E8;

RECT Intersection(const RECT& aFirst, const RECT& aSecond) {
    return RECT {std::max(aFirst.left, aSecond.left), std::max(aFirst.top, aSecond.top),
                 std::min(aFirst.right, aSecond.right), std::min(aFirst.bottom, aSecond.bottom)};
}

} // namespace

void TPlainTabGlyphPainter::DrawCloseIcon(plat::TCanvas& aCanvas, const RECT& aIcon, const RECT& aClipRect,
                                          bool aHovered) {
    const RECT visible = Intersection(aIcon, aClipRect);
    if (visible.right < visible.left || visible.bottom < visible.top)
        return;
    if (aHovered)
        FillSolidRect(aCanvas, visible, HoverFill);
    // Two diagonals, inset by a quarter of the side, one pixel at a time so they clip exactly.
    const int32_t inset = (aIcon.right - aIcon.left + 1) / 4;
    const int32_t length = (aIcon.right - aIcon.left + 1) - 2 * inset;
    for (int32_t i = 0; i < length; ++i) {
        const POINT down {aIcon.left + inset + i, aIcon.top + inset + i};
        const POINT up {aIcon.left + inset + i, aIcon.bottom - inset - i};
        for (const POINT& p : {down, up}) {
            if (p.x >= visible.left && p.x <= visible.right && p.y >= visible.top && p.y <= visible.bottom)
                aCanvas.SetPixel(p.x, p.y, plat::COLORREF(CrossColor));
        }
    }
}

void TPlainTabGlyphPainter::DrawSkipArrow(plat::TCanvas& aCanvas, const RECT& aRect, int32_t aDirection) {
    const RECT inner {aRect.left + 3, aRect.top + 3, aRect.right - 3, aRect.bottom - 3};
    if (inner.right <= inner.left || inner.bottom <= inner.top)
        return;
    DrawSupersampledTriangle(aCanvas, inner, CrossColor, aDirection);
}

void TPlainTabGlyphPainter::DrawMenuGlyph(plat::TCanvas& aCanvas, const RECT& aRect) {
    const int32_t width = aRect.right - aRect.left + 1;
    const int32_t height = aRect.bottom - aRect.top + 1;
    const int32_t left = aRect.left + width / 4;
    const int32_t right = aRect.right - width / 4;
    const int32_t middle = aRect.top + height / 2;
    for (const int32_t y : {middle - 4, middle, middle + 4})
        DrawClippedLine(POINT {left, y}, POINT {right + 1, y}, aRect, CrossColor, aCanvas);
}
