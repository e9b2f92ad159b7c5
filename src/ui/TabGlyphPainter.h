#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"

namespace plat {
class TCanvas;
}

// What a tab strip asks of the themed look: the close icon, the scroll arrows and the menu glyph.
// The strip owns the painter it is given; rectangles include their right and bottom edges, and each
// call draws only inside aClipRect. Subclasses of the strip may hand in a painter of the active style.
class TTabGlyphPainter {
public:
    virtual ~TTabGlyphPainter() = default;

    // Side of the square close icon; 0 when the painter draws none.
    [[nodiscard]] virtual int32_t CloseIconSize() const = 0;
    virtual void DrawCloseIcon(plat::TCanvas& aCanvas, const plat::RECT& aIcon, const plat::RECT& aClipRect,
                               bool aHovered) = 0;
    // Directions: 0 left, 1 up, 2 right, 3 down.
    virtual void DrawSkipArrow(plat::TCanvas& aCanvas, const plat::RECT& aRect, int32_t aDirection) = 0;
    virtual void DrawMenuGlyph(plat::TCanvas& aCanvas, const plat::RECT& aRect) = 0;
};
