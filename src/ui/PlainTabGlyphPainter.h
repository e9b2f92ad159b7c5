#pragma once

#include "ui/TabGlyphPainter.h"

// The strip's own look until a themed painter is handed in: a grey cross on a light square for the
// close icon, dark triangles for the scroll arrows and three bars for the menu.
class TPlainTabGlyphPainter : public TTabGlyphPainter {
public:
    [[nodiscard]] int32_t CloseIconSize() const override { return 16; }
    void DrawCloseIcon(plat::TCanvas& aCanvas, const plat::RECT& aIcon, const plat::RECT& aClipRect,
                       bool aHovered) override;
    void DrawSkipArrow(plat::TCanvas& aCanvas, const plat::RECT& aRect, int32_t aDirection) override;
    void DrawMenuGlyph(plat::TCanvas& aCanvas, const plat::RECT& aRect) override;
};
