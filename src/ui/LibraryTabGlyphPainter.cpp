/*
 * Loads its images once in the constructor and from then on only paints them. Each override
 * follows one pattern: if its own image is null, the whole call goes to the plain base painter, so
 * a missing icon affects just its own glyph. Nothing reloads the images, so other colours, another
 * icon set or a new pixel density need a new painter.
 */
#include "ui/LibraryTabGlyphPainter.h"

#include "platform/gui/Canvas.h"
#include "ui/DrawingRoutines.h"
#include "ui/ImgLibrary.h"

using plat::RECT;

namespace {

// The strip's glyph sizes at 96 dots per inch.
constexpr int32_t CloseIconSide = 12;
constexpr int32_t MenuIconSide = 16;
constexpr int32_t SkipIconSide = 7;

} // namespace

TLibraryTabGlyphPainter::TLibraryTabGlyphPainter(const TImgLibrary& aLibrary, TColor aBkgColor,
                                                 TColor aButtonColor) {
    // A failed load leaves the image null: that glyph is then drawn plainly.
    static_cast<void>(aLibrary.LoadImage(CloseIcon, FClose, aBkgColor, true, CloseIconSide, CloseIconSide));
    static_cast<void>(aLibrary.LoadImage(MenuIcon, FMenu, aBkgColor, false, MenuIconSide, MenuIconSide));
    for (size_t i = 0; i < SkipIcons.size(); ++i)
        static_cast<void>(
            aLibrary.LoadImage(SkipIcons[i], FSkip[i], aButtonColor, false, SkipIconSide, SkipIconSide));
}

// The close image is two cells wide, so its height, not its width, is the side of one icon: 24 x
// 12 at 96 dots per inch gives 12.
int32_t TLibraryTabGlyphPainter::CloseIconSize() const {
    return FClose.isNull() ? TPlainTabGlyphPainter::CloseIconSize() : FClose.height();
}

void TLibraryTabGlyphPainter::DrawCloseIcon(plat::TCanvas& aCanvas, const RECT& aIcon, const RECT& aClipRect,
                                            bool aHovered) {
    if (FClose.isNull()) {
        TPlainTabGlyphPainter::DrawCloseIcon(aCanvas, aIcon, aClipRect, aHovered);
        return;
    }
    const int32_t saved = aCanvas.SaveDC();
    // The + 1 turns inclusive right and bottom edges into exclusive ones. Restoring the saved
    // state afterwards keeps the narrowed clip from affecting later drawing.
    aCanvas.IntersectClipRect({aClipRect.left, aClipRect.top, aClipRect.right + 1, aClipRect.bottom + 1});
    DrawSquareBitmapFitted(FClose, aCanvas, aIcon, !aHovered, true);
    static_cast<void>(aCanvas.RestoreDC(saved));
}

void TLibraryTabGlyphPainter::DrawSkipArrow(plat::TCanvas& aCanvas, const RECT& aRect, int32_t aDirection) {
    // The range is tested before FSkip is indexed, so a direction such as -1 or 4 ends in the
    // plain painter.
    if (aDirection < 0 || aDirection >= int32_t(FSkip.size()) || FSkip[size_t(aDirection)].isNull()) {
        TPlainTabGlyphPainter::DrawSkipArrow(aCanvas, aRect, aDirection);
        return;
    }
    DrawBitmapFitted(FSkip[size_t(aDirection)], aCanvas, aRect, true);
}

void TLibraryTabGlyphPainter::DrawMenuGlyph(plat::TCanvas& aCanvas, const RECT& aRect) {
    if (FMenu.isNull()) {
        TPlainTabGlyphPainter::DrawMenuGlyph(aCanvas, aRect);
        return;
    }
    DrawBitmapFitted(FMenu, aCanvas, aRect, true);
}
