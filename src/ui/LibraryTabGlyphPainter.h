#pragma once

#include <array>

#include <QImage>

#include "ui/Colors.h"
#include "ui/PlainTabGlyphPainter.h"

class TImgLibrary;

// The strip's glyphs from the icon library: the close icon (50) in colour while the pointer is over
// it and as its grey copy otherwise, the scroll arrows (23 left, 72 up, 118 right, 53 down) and the
// menu glyph (145). The icons are loaded once, when the painter is made, on aBkgColor (close and
// menu) and aButtonColor (arrows); a glyph whose icon neither set holds is drawn as the plain
// painter draws it. Sizes are device pixels, as the strip's back buffer has them.
class TLibraryTabGlyphPainter : public TPlainTabGlyphPainter {
public:
    TLibraryTabGlyphPainter(const TImgLibrary& aLibrary, TColor aBkgColor, TColor aButtonColor);

    [[nodiscard]] int32_t CloseIconSize() const override;
    void DrawCloseIcon(plat::TCanvas& aCanvas, const plat::RECT& aIcon, const plat::RECT& aClipRect,
                       bool aHovered) override;
    void DrawSkipArrow(plat::TCanvas& aCanvas, const plat::RECT& aRect, int32_t aDirection) override;
    void DrawMenuGlyph(plat::TCanvas& aCanvas, const plat::RECT& aRect) override;

    static constexpr int32_t CloseIcon = 50;
    static constexpr int32_t MenuIcon = 145;
    // By direction: left, up, right, down.
    static constexpr std::array<int32_t, 4> SkipIcons {23, 72, 118, 53};

private:
    QImage FClose; // the coloured icon, then its grey copy
    QImage FMenu;
    std::array<QImage, 4> FSkip;
};
