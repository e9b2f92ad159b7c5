#pragma once

#include <cstdint>

#include <QRect>
#include <QSize>

#include "platform/gui/CanvasTypes.h"

// Where the search edit puts its loupe and its inner edit. Sizes are logical pixels, already
// scaled for the screen. The loupe area is as wide as the arrow of the address edit whatever the
// bitmap's width; it includes its right and bottom edges, and so does the hit test.
class TSearchEditAreas {
public:
    // Location of the mouse: nothing, the loupe; 2 (the text) is set by the inner edit itself.
    enum class TLocation : uint8_t { None = 0, Loupe = 1, Text = 2 };

    TSearchEditAreas(QSize aControlSize, int32_t aPadding, int32_t aLoupeAreaWidth, QSize aLoupe,
                     bool aShowLoupe);

    [[nodiscard]] int32_t InnerHeight() const { return FControlSize.height() - 2 * FPadding; }
    [[nodiscard]] plat::RECT LoupeRect() const;
    [[nodiscard]] QRect TextEdtBounds(int32_t aTextHeight) const;
    [[nodiscard]] TLocation LocationAt(int32_t aX, int32_t aY) const;

private:
    [[nodiscard]] bool LoupeShown() const { return FShowLoupe && FLoupe.width() > 0 && FLoupe.height() > 0; }

    QSize FControlSize;
    int32_t FPadding = 0;
    int32_t FLoupeAreaWidth = 0;
    QSize FLoupe;
    bool FShowLoupe = true;
};
