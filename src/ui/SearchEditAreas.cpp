/*
 * Works out where the loupe and the inner edit go from sizes fixed at construction, so equal
 * inputs give equal places. LocationAt tests the mouse against LoupeRect, while TextEdtBounds
 * makes room for the bitmap's own width.
 */
#include "ui/SearchEditAreas.h"

#include "ui/URIEditAreas.h"

TSearchEditAreas::TSearchEditAreas(QSize aControlSize, int32_t aPadding, int32_t aLoupeAreaWidth,
                                   QSize aLoupe, bool aShowLoupe)
    : FControlSize(aControlSize), FPadding(aPadding), FLoupeAreaWidth(aLoupeAreaWidth), FLoupe(aLoupe),
      FShowLoupe(aShowLoupe) {}

// Without a loupe the right edge is left - 1, which leaves no column between the inclusive edges:
// padding 3 gives left 3 and right 2.
plat::RECT TSearchEditAreas::LoupeRect() const {
    const int32_t left = FPadding;
    return {left, FPadding, LoupeShown() ? left + FLoupeAreaWidth - 1 : left - 1,
            FPadding + InnerHeight() - 1};
}

// A 200 by 24 control with padding 3, a 16 by 16 loupe and text 14 high gives x = 3 + 16 + 3 = 22,
// width = 194 - 19 = 175 and y = (18 - 14) / 2 + 3 = 5. The edit ends at 197, which keeps the
// right padding.
QRect TSearchEditAreas::TextEdtBounds(int32_t aTextHeight) const {
    int32_t width = FControlSize.width() - 2 * FPadding;
    int32_t x = FPadding;
    if (LoupeShown()) {
        x = FPadding + FLoupe.width() + FPadding;
        width -= FLoupe.width() + FPadding;
    }
    return QRect(x, (InnerHeight() - aTextHeight) / 2 + FPadding, width, aTextHeight);
}

TSearchEditAreas::TLocation TSearchEditAreas::LocationAt(int32_t aX, int32_t aY) const {
    return TURIEditAreas::Contains(LoupeRect(), aX, aY) ? TLocation::Loupe : TLocation::None;
}
