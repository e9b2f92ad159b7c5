#include "ui/DrawingRoutines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QImage>
#include <QString>

#include "core/text/TextHelpers.h"
#include "platform/gui/Canvas.h"

using plat::POINT;
using plat::RECT;
using plat::TCanvas;

namespace {

// The face names the system passes are cut where a LOGFONT cuts them.
constexpr qsizetype FaceNameLimit = 31;

plat::COLORREF RgbOf(TColor aColor) {
    return plat::COLORREF(ColorToRGB(aColor)) & 0xFFFFFF;
}

// A rectangle with its right and bottom edges, as GDI takes it.
RECT Exclusive(const RECT& aRect) {
    return RECT {aRect.left, aRect.top, aRect.right + 1, aRect.bottom + 1};
}

int32_t WidthOf(const RECT& aRect) {
    return aRect.right - aRect.left + 1;
}
int32_t HeightOf(const RECT& aRect) {
    return aRect.bottom - aRect.top + 1;
}

bool IsDrawable(const QImage& aBitmap) {
    return !aBitmap.isNull() && aBitmap.width() > 0 && aBitmap.height() > 0;
}

plat::COLORREF TransparentColorOf(const QImage& aBitmap) {
    const QRgb pixel = aBitmap.pixel(0, aBitmap.height() - 1);
    return plat::RGB(uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel)));
}

// Copies a part of the bitmap onto the target (both exclusive), leaving out its transparent colour.
bool CopyTransparent(TCanvas& aCanvas, const RECT& aTarget, const QImage& aBitmap, const RECT& aSource) {
    if (!IsDrawable(aBitmap) || aTarget.IsEmpty() || aSource.IsEmpty())
        return false;
    const int32_t previous = aCanvas.SetStretchBltMode(plat::HALFTONE);
    const bool drawn = aCanvas.TransparentBlt(aTarget, aBitmap, aSource, TransparentColorOf(aBitmap));
    aCanvas.SetStretchBltMode(previous);
    return drawn;
}

// Limits drawing to a clip rectangle (edges included) while it lives, when asked to.
class TOptionalClip {
public:
    TOptionalClip(TCanvas& aCanvas, const RECT& aClipRect, bool aClip) : FCanvas(aCanvas) {
        if (!aClip)
            return;
        FSaved = FCanvas.SaveDC();
        FCanvas.IntersectClipRect(Exclusive(aClipRect));
    }
    ~TOptionalClip() {
        if (FSaved != 0)
            static_cast<void>(FCanvas.RestoreDC(FSaved));
    }
    TOptionalClip(const TOptionalClip&) = delete;
    TOptionalClip& operator=(const TOptionalClip&) = delete;

private:
    TCanvas& FCanvas;
    int32_t FSaved = 0;
};

uint32_t FrameState(bool aDisabled, bool aClicked, bool aHot) {
    if (aDisabled)
        return plat::DFCS_INACTIVE;
    if (aClicked)
        return plat::DFCS_PUSHED;
    return aHot ? plat::DFCS_HOT : 0;
}

TColor ShadeChannels(TColor aColor, const auto& aLoss) {
    const plat::COLORREF rgb = RgbOf(aColor);
    const auto shade = [&](uint8_t aChannel) {
        return uint8_t(std::max(0, int32_t(aChannel) - aLoss(aChannel)));
    };
    return TColor(
        plat::RGB(shade(plat::GetRValue(rgb)), shade(plat::GetGValue(rgb)), shade(plat::GetBValue(rgb))));
}

// Fits a part of the bitmap (aSource, exclusive) into aRect (inclusive), keeping its aspect.
void DrawPartFitted(const QImage& aBitmap, const RECT& aSource, TCanvas& aCanvas, const RECT& aRect,
                    bool aCentre) {
    const int32_t areaWidth = WidthOf(aRect);
    const int32_t areaHeight = HeightOf(aRect);
    const int32_t width = aSource.Width();
    const int32_t height = aSource.Height();
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0)
        return;
    RECT target {aRect.left, aRect.top, aRect.right + 1, aRect.bottom + 1};
    if (aCentre && width <= areaWidth && height <= areaHeight) {
        target.left = aRect.left + (areaWidth - width) / 2;
        target.top = aRect.top + (areaHeight - height) / 2;
        target.right = target.left + width;
        target.bottom = target.top + height;
    } else {
        const float bitmapAspect = float(width) / float(height);
        const float areaAspect = float(areaWidth) / float(areaHeight);
        if (bitmapAspect < areaAspect) {
            const int32_t fitted = RoundFloat(bitmapAspect * float(areaHeight));
            target.left = aRect.left + (areaWidth - fitted) / 2;
            target.right = target.left + fitted;
        } else if (bitmapAspect > areaAspect) {
            const int32_t fitted = RoundFloat(float(areaWidth) / bitmapAspect);
            target.top = aRect.top + (areaHeight - fitted) / 2;
            target.bottom = target.top + fitted;
        }
    }
    static_cast<void>(CopyTransparent(aCanvas, target, aBitmap, aSource));
}

void DrawScrollBar(const RECT& aClipRect, const RECT& aFirstButton, const RECT& aSecondButton,
                   const RECT& aThumb, TCanvas& aCanvas, bool aClip, bool aFocused, bool aHot, bool aDisabled,
                   bool aVertical) {
    const RECT first = Exclusive(aFirstButton);
    const RECT second = Exclusive(aSecondButton);
    const RECT thumb = Exclusive(aThumb);
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    FillButtonFace(RECT {first.left, first.top, second.right, second.bottom}, aCanvas);
    const uint32_t state = plat::DFCS_TRANSPARENT | (aDisabled            ? plat::DFCS_INACTIVE
                                                     : (aHot || aFocused) ? plat::DFCS_HOT
                                                                          : 0);
    static_cast<void>(aCanvas.DrawFrameControl(
        first, plat::DFC_SCROLL, (aVertical ? plat::DFCS_SCROLLUP : plat::DFCS_SCROLLLEFT) | state));
    static_cast<void>(aCanvas.DrawFrameControl(
        second, plat::DFC_SCROLL, (aVertical ? plat::DFCS_SCROLLDOWN : plat::DFCS_SCROLLRIGHT) | state));
    static_cast<void>(aCanvas.DrawFrameControl(thumb, plat::DFC_BUTTON, plat::DFCS_BUTTONPUSH | state));
}

} // namespace

TColor DarkenColorStrongly(TColor aColor) {
    return ShadeChannels(aColor, [](uint8_t c) { return RoundFloat(float(c) / 10.0f * 4.5f); });
}

TColor DarkenColorSlightly(TColor aColor) {
    return ShadeChannels(aColor, [](uint8_t c) { return RoundFloat(float(c) / 10.0f); });
}

TColor ScaleColorChannels(TColor aColor, float aFraction) {
    return ShadeChannels(aColor, [aFraction](uint8_t c) { return RoundFloat(float(c) * aFraction); });
}

void DrawPushButtonFrame(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, const QImage* aGlyph,
                         bool aHot, bool aFocused, bool aClicked, bool aDisabled, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    static_cast<void>(aCanvas.DrawFrameControl(Exclusive(aRect), plat::DFC_BUTTON,
                                               plat::DFCS_BUTTONPUSH | plat::DFCS_TRANSPARENT |
                                                   FrameState(aDisabled, aClicked, aHot)));
    if (aGlyph != nullptr)
        DrawButtonGlyph(aRect, aCanvas, *aGlyph, aDisabled);
    if (aFocused && !aDisabled)
        aCanvas.DrawFocusRect(
            Exclusive(RECT {aRect.left + 3, aRect.top + 3, aRect.right - 3, aRect.bottom - 3}));
}

void DrawRadioButtonFrame(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aHot,
                          bool aChecked, bool aDisabled, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    static_cast<void>(aCanvas.DrawFrameControl(Exclusive(aRect), plat::DFC_BUTTON,
                                               plat::DFCS_BUTTONRADIO | plat::DFCS_TRANSPARENT |
                                                   (aChecked ? plat::DFCS_CHECKED : 0) |
                                                   FrameState(aDisabled, false, aHot)));
}

void DrawCheckBoxFrame(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aHot, bool aChecked,
                       bool aDisabled, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    static_cast<void>(aCanvas.DrawFrameControl(Exclusive(aRect), plat::DFC_BUTTON,
                                               plat::DFCS_BUTTONCHECK | plat::DFCS_TRANSPARENT |
                                                   (aChecked ? plat::DFCS_CHECKED : 0) |
                                                   FrameState(aDisabled, false, aHot)));
}

void DrawComboButtonFrame(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aDisabled,
                          bool aHot, bool /*aFocused*/, bool aClicked, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    static_cast<void>(aCanvas.DrawFrameControl(Exclusive(aRect), plat::DFC_SCROLL,
                                               plat::DFCS_SCROLLCOMBOBOX | plat::DFCS_TRANSPARENT |
                                                   FrameState(aDisabled, aClicked, aHot)));
}

void DrawVertScrollBarFrame(const RECT& aClipRect, const RECT& aFirstButton, const RECT& aSecondButton,
                            const RECT& aThumb, TCanvas& aCanvas, bool aClip, bool aFocused, bool aHot,
                            bool aDisabled) {
    DrawScrollBar(aClipRect, aFirstButton, aSecondButton, aThumb, aCanvas, aClip, aFocused, aHot, aDisabled,
                  true);
}

void DrawHorzScrollBarFrame(const RECT& aClipRect, const RECT& aFirstButton, const RECT& aSecondButton,
                            const RECT& aThumb, TCanvas& aCanvas, bool aClip, bool aFocused, bool aHot,
                            bool aDisabled) {
    DrawScrollBar(aClipRect, aFirstButton, aSecondButton, aThumb, aCanvas, aClip, aFocused, aHot, aDisabled,
                  false);
}

void DrawScrollSizeGrip(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aGrip, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    FillButtonFace(Exclusive(aRect), aCanvas);
    if (aGrip)
        static_cast<void>(aCanvas.DrawFrameControl(Exclusive(aRect), plat::DFC_SCROLL,
                                                   plat::DFCS_SCROLLSIZEGRIP | plat::DFCS_TRANSPARENT));
}

void DrawClippedFocusRect(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    aCanvas.DrawFocusRect(Exclusive(aRect));
}

void FillHighlightRect(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aClip) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    aCanvas.FillRect(Exclusive(aRect), RgbOf(clHighlight));
}

void FillButtonFace(const RECT& aRect, TCanvas& aCanvas) {
    aCanvas.FillRect(aRect, RgbOf(clBtnFace));
}

void DrawButtonGlyph(const RECT& aRect, TCanvas& aCanvas, const QImage& aBitmap, bool aDisabled) {
    if (!IsDrawable(aBitmap) || aBitmap.width() < 2)
        return;
    const int32_t innerWidth = WidthOf(aRect) - 4;
    const int32_t innerHeight = HeightOf(aRect) - 4;
    if (innerWidth <= 0 || innerHeight <= 0)
        return;
    const int32_t glyphWidth = aBitmap.width() / 2;
    const int32_t glyphHeight = aBitmap.height();
    const float aspect = glyphHeight == 0 ? 1.0f : float(glyphWidth) / float(glyphHeight);
    int32_t width = glyphWidth;
    int32_t height = glyphHeight;
    const bool wider = glyphWidth > innerWidth;
    const bool taller = glyphHeight > innerHeight;
    if (wider && taller) {
        if (aspect >= float(innerWidth) / float(innerHeight)) {
            width = innerWidth;
            height = RoundFloat(float(innerWidth) / aspect);
        } else {
            height = innerHeight;
            width = RoundFloat(float(innerHeight) * aspect);
        }
    } else if (wider) {
        width = innerWidth;
        height = RoundFloat(float(innerWidth) / aspect);
    } else if (taller) {
        height = innerHeight;
        width = RoundFloat(float(innerHeight) * aspect);
    } else {
        // A small glyph in a large button grows to the inner area less a margin.
        const int32_t reducedWidth = innerWidth - 8;
        const int32_t reducedHeight = innerHeight - 8;
        if ((glyphWidth < reducedWidth || glyphHeight < reducedHeight) && reducedWidth > 0 &&
            reducedHeight > 0) {
            if (aspect >= float(reducedWidth) / float(reducedHeight)) {
                width = reducedWidth;
                height = RoundFloat(float(reducedWidth) / aspect);
            } else {
                height = reducedHeight;
                width = RoundFloat(float(reducedHeight) * aspect);
            }
        }
    }
    if (width < 1 || height < 1)
        return;
    const int32_t left = aRect.left + (innerWidth - width) / 2 + 2;
    const int32_t top = aRect.top + (innerHeight - height) / 2 + 2;
    const int32_t sourceLeft = aDisabled ? glyphWidth : 0;
    static_cast<void>(CopyTransparent(aCanvas, RECT {left, top, left + width, top + height}, aBitmap,
                                      RECT {sourceLeft, 0, sourceLeft + glyphWidth, glyphHeight}));
}

void DrawBitmapFitted(const QImage& aBitmap, TCanvas& aCanvas, const RECT& aRect, bool aCentre) {
    if (!IsDrawable(aBitmap))
        return;
    DrawPartFitted(aBitmap, RECT {0, 0, aBitmap.width(), aBitmap.height()}, aCanvas, aRect, aCentre);
}

void DrawSquareBitmapFitted(const QImage& aBitmap, TCanvas& aCanvas, const RECT& aRect, bool aSecond,
                            bool aCentre) {
    if (!IsDrawable(aBitmap))
        return;
    const int32_t side = aBitmap.height();
    const int32_t left = aSecond ? side : 0;
    DrawPartFitted(aBitmap, RECT {left, 0, left + side, side}, aCanvas, aRect, aCentre);
}

bool DrawClippedTransparentBitmap(TCanvas& aCanvas, const RECT& aPlacement, const RECT& aClipRect,
                                  const QImage& aBitmap) {
    if (!IsDrawable(aBitmap))
        return false;
    const RECT overlap {std::max(aPlacement.left, aClipRect.left), std::max(aPlacement.top, aClipRect.top),
                        std::min(aPlacement.right, aClipRect.right),
                        std::min(aPlacement.bottom, aClipRect.bottom)};
    if (overlap.right < overlap.left || overlap.bottom < overlap.top)
        return false;
    const int32_t cutLeft = overlap.left - aPlacement.left;
    const int32_t cutTop = overlap.top - aPlacement.top;
    const int32_t width = aBitmap.width() - cutLeft - (aPlacement.right - overlap.right);
    const int32_t height = aBitmap.height() - cutTop - (aPlacement.bottom - overlap.bottom);
    if (width <= 0 || height <= 0)
        return false;
    return CopyTransparent(aCanvas, Exclusive(overlap), aBitmap,
                           RECT {cutLeft, cutTop, cutLeft + width, cutTop + height});
}

void DrawTransparentBitmapPart(const QImage& aBitmap, TCanvas& aCanvas, const RECT& aTarget,
                               const RECT& aSource) {
    static_cast<void>(CopyTransparent(aCanvas, Exclusive(aTarget), aBitmap, Exclusive(aSource)));
}

void DrawArrowGlyph(TCanvas& aCanvas, const RECT& aRect, const RECT& aClipRect, int32_t aDirection,
                    TColor aColor) {
    const RECT overlap {std::max(aRect.left, aClipRect.left), std::max(aRect.top, aClipRect.top),
                        std::min(aRect.right, aClipRect.right), std::min(aRect.bottom, aClipRect.bottom)};
    const int32_t width = WidthOf(aRect);
    const int32_t height = HeightOf(aRect);
    if (overlap.right < overlap.left || overlap.bottom < overlap.top || width <= 0 || height <= 0)
        return;
    // The glyph is drawn over a copy of what lies beneath, then only its visible part goes back.
    QImage glyph(width, height, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    {
        TCanvas glyphCanvas(glyph);
        static_cast<void>(
            glyphCanvas.BitBlt(0, 0, width, height, aCanvas.Image(), aRect.left, aRect.top, plat::SRCCOPY));
        DrawSupersampledTriangle(glyphCanvas, RECT {4, 4, width - 1 - 4, height - 1 - 4}, aColor, aDirection);
    }
    static_cast<void>(aCanvas.BitBlt(overlap.left, overlap.top, WidthOf(overlap), HeightOf(overlap), glyph,
                                     overlap.left - aRect.left, overlap.top - aRect.top, plat::SRCCOPY));
}

void DrawSupersampledTriangle(TCanvas& aCanvas, const RECT& aRect, TColor aColor, int32_t aDirection) {
    const int32_t width = WidthOf(aRect);
    const int32_t height = HeightOf(aRect);
    if (width <= 0 || height <= 0)
        return;
    const int32_t side = std::min(width, height);
    const RECT square {aRect.left + (width - side) / 2, aRect.top + (height - side) / 2, 0, 0};
    const RECT target {square.left, square.top, square.left + side, square.top + side};
    const int32_t size = 10 * side + 1;
    QImage large(size, size, QImage::Format_RGB32);
    if (large.isNull())
        return;
    TCanvas largeCanvas(large);
    largeCanvas.SetStretchBltMode(plat::HALFTONE);
    static_cast<void>(
        largeCanvas.StretchBlt(RECT {0, 0, size, size}, aCanvas.Image(), target, plat::SRCCOPY));
    const int32_t g = std::max(size / 2, 10);
    const int32_t offset = (size - g) / 2;
    const int32_t last = size - 1;
    std::array<POINT, 3> triangle {};
    switch (aDirection) {
    case 0:
        triangle = {POINT {offset + g - 1, 0}, POINT {offset + g - 1, last}, POINT {offset, g}};
        break;
    case 1:
        triangle = {POINT {0, offset + g - 1}, POINT {last, offset + g - 1}, POINT {g, offset}};
        break;
    case 2:
        triangle = {POINT {offset, 0}, POINT {offset, last}, POINT {offset + g - 1, g}};
        break;
    case 3:
        triangle = {POINT {0, offset}, POINT {last, offset}, POINT {g, offset + g - 1}};
        break;
    default:
        return;
    }
    const plat::COLORREF color = RgbOf(aColor);
    largeCanvas.SelectPen({.Color = color});
    largeCanvas.SelectBrush({.Color = color});
    largeCanvas.Polygon(triangle);
    const int32_t previous = aCanvas.SetStretchBltMode(plat::HALFTONE);
    static_cast<void>(aCanvas.StretchBlt(target, large, RECT {0, 0, size, size}, plat::SRCCOPY));
    aCanvas.SetStretchBltMode(previous);
}

void DrawLine(POINT aFrom, POINT aTo, TColor aColor, TCanvas& aCanvas) {
    const auto previous = aCanvas.SelectPen({.Style = plat::PS_SOLID, .Width = 1, .Color = RgbOf(aColor)});
    aCanvas.MoveTo(aFrom.x, aFrom.y);
    aCanvas.LineTo(aTo.x, aTo.y);
    aCanvas.SelectPen(previous);
}

void DrawClippedLine(POINT aFrom, POINT aTo, const RECT& aClipRect, TColor aColor, TCanvas& aCanvas) {
    if (aFrom.y == aTo.y && aFrom.x != aTo.x) {
        if (aFrom.y < aClipRect.top || aFrom.y > aClipRect.bottom)
            return;
        // The pixels the line covers, its end point left out, cut to the clip rectangle.
        const int32_t first = std::max(aFrom.x < aTo.x ? aFrom.x : aTo.x + 1, aClipRect.left);
        const int32_t last = std::min(aFrom.x < aTo.x ? aTo.x - 1 : aFrom.x, aClipRect.right);
        if (first <= last)
            DrawLine(POINT {first, aFrom.y}, POINT {last + 1, aFrom.y}, aColor, aCanvas);
        return;
    }
    if (aFrom.x == aTo.x && aFrom.y != aTo.y) {
        if (aFrom.x < aClipRect.left || aFrom.x > aClipRect.right)
            return;
        const int32_t first = std::max(aFrom.y < aTo.y ? aFrom.y : aTo.y + 1, aClipRect.top);
        const int32_t last = std::min(aFrom.y < aTo.y ? aTo.y - 1 : aFrom.y, aClipRect.bottom);
        if (first <= last)
            DrawLine(POINT {aFrom.x, first}, POINT {aFrom.x, last + 1}, aColor, aCanvas);
        return;
    }
    const TOptionalClip clip(aCanvas, aClipRect, true);
    DrawLine(aFrom, aTo, aColor, aCanvas);
}

void DrawRectOutline(TCanvas& aCanvas, const RECT& aRect, TColor aColor) {
    const POINT topLeft {aRect.left, aRect.top};
    const POINT topRight {aRect.right, aRect.top};
    const POINT bottomRight {aRect.right, aRect.bottom};
    const POINT bottomLeft {aRect.left, aRect.bottom};
    DrawLine(topLeft, topRight, aColor, aCanvas);
    DrawLine(topRight, bottomRight, aColor, aCanvas);
    DrawLine(bottomRight, bottomLeft, aColor, aCanvas);
    DrawLine(bottomLeft, topLeft, aColor, aCanvas);
}

void FillSolidRect(TCanvas& aCanvas, const RECT& aRect, TColor aColor) {
    aCanvas.FillRect(Exclusive(aRect), RgbOf(aColor));
}

void GradientFillHorz(TCanvas& aCanvas, const RECT& aRect, TColor aFirst, TColor aSecond) {
    aCanvas.GradientFill(aRect, RgbOf(aFirst), RgbOf(aSecond), false);
}

void GradientFillVert(TCanvas& aCanvas, const RECT& aRect, TColor aFirst, TColor aSecond) {
    aCanvas.GradientFill(aRect, RgbOf(aFirst), RgbOf(aSecond), true);
}

void DrawFadedBar(const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas, bool aClip, TColor aColorA,
                  TColor aColorB) {
    const TOptionalClip clip(aCanvas, aClipRect, aClip);
    const int32_t third = (aRect.right - aRect.left + 2) / 3;
    GradientFillHorz(aCanvas, RECT {aRect.left, aRect.top, aRect.left + third - 1, aRect.bottom + 1}, aColorA,
                     aColorB);
    FillSolidRect(aCanvas, RECT {aRect.left + third - 1, aRect.top, aRect.left + 2 * third - 1, aRect.bottom},
                  aColorB);
    GradientFillHorz(aCanvas, RECT {aRect.left + 2 * third - 1, aRect.top, aRect.right + 1, aRect.bottom + 1},
                     aColorB, aColorA);
}

void DrawGradientProgressBar(TCanvas& aCanvas, const RECT& aBar, const TProgressInsets& aInsets,
                             int64_t aMaximum, int64_t aMinimum, int64_t aPosition, TColor aCentreColor,
                             TColor aEdgeColor, TColor aBorderColor, TColor aInnerBackground,
                             TColor aOuterBackground) {
    aCanvas.FillRect(aBar, RgbOf(aOuterBackground));
    // From here on the rectangle includes its edges, inside the bar.
    RECT inner {aBar.left + aInsets.Left, aBar.top + aInsets.Top, aBar.right - 1 - aInsets.Right,
                aBar.bottom - 1 - aInsets.Bottom};
    if (inner.right < inner.left || inner.bottom < inner.top)
        return;
    if (aBorderColor != clNone) {
        DrawRectOutline(aCanvas, inner, aBorderColor);
        inner = RECT {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
        if (inner.right < inner.left || inner.bottom < inner.top)
            return;
    }
    if (aInnerBackground != aOuterBackground)
        FillSolidRect(aCanvas, inner, aInnerBackground);
    if (aMinimum >= aMaximum)
        return;
    // The share done counts from the minimum, so a range that does not start at 0 fills rightly.
    const int64_t innerWidth = WidthOf(inner);
    const double done = double(aPosition - aMinimum) * double(innerWidth) / double(aMaximum - aMinimum);
    const int64_t fillWidth = std::llround(done);
    if (fillWidth < 2)
        return;
    const int32_t right = int32_t(std::min<int64_t>(inner.left + fillWidth - 1, inner.right));
    const float band = float(inner.bottom - inner.top + 2) / 5.0f;
    const int32_t firstBandEnd = std::min(RoundFloat(float(inner.top) + 2 * band), inner.bottom + 1);
    const int32_t secondBandEnd = std::min(RoundFloat(float(inner.top) + 3 * band), inner.bottom + 1);
    GradientFillVert(aCanvas, RECT {inner.left, inner.top, right + 1, firstBandEnd}, aEdgeColor,
                     aCentreColor);
    aCanvas.FillRect(RECT {inner.left, firstBandEnd, right + 1, secondBandEnd}, RgbOf(aCentreColor));
    GradientFillVert(aCanvas, RECT {inner.left, secondBandEnd, right + 1, inner.bottom + 1}, aCentreColor,
                     aEdgeColor);
}

bool SelectTextFont(TCanvas& aCanvas, TColor aTextColor, int32_t aCharacterExtra, bool aBold, bool aItalic,
                    const QString& aFaceName, int32_t aPixelHeight) {
    aCanvas.SetTextColor(RgbOf(aTextColor));
    aCanvas.SetTextCharacterExtra(aCharacterExtra);
    aCanvas.SelectFont({.Height = -aPixelHeight,
                        .Weight = aBold ? plat::FW_BOLD : plat::FW_NORMAL,
                        .Italic = aItalic,
                        .FaceName = aFaceName.left(FaceNameLimit)});
    return aCanvas.IsActive();
}

plat::TFontSpec SelectMeasureFont(const QString& aFaceName, TCanvas& aCanvas) {
    return aCanvas.SelectFont(
        {.Height = -104, .Weight = plat::FW_NORMAL, .FaceName = aFaceName.left(FaceNameLimit)});
}

void DrawInvertedText(TCanvas& aCanvas, const RECT& aRect, const plat::TFontSpec& aFont, uint32_t aFormat,
                      const QString& aText) {
    const int32_t width = WidthOf(aRect);
    const int32_t height = HeightOf(aRect);
    if (aText.isEmpty() || width <= 0 || height <= 0)
        return;
    // White text on black, reduced to one bit per pixel, so that the copy inverts exactly the text.
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        TCanvas maskCanvas(mask);
        maskCanvas.SelectFont(aFont);
        maskCanvas.SetTextColor(plat::RGB(255, 255, 255));
        maskCanvas.SetBkMode(plat::TRANSPARENT);
        RECT textRect {0, 0, width - 1, height - 1};
        maskCanvas.DrawText(aText, textRect, aFormat);
    }
    const QImage oneBit =
        mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).convertToFormat(QImage::Format_RGB32);
    static_cast<void>(aCanvas.BitBlt(aRect.left, aRect.top, width, height, oneBit, 0, 0, plat::SRCINVERT));
}

void DrawTransparentText(TCanvas& aCanvas, const QString& aText, const RECT& aRect, uint32_t aFormat) {
    aCanvas.SetBkMode(plat::TRANSPARENT);
    RECT rect = aRect;
    aCanvas.DrawText(aText, rect, aFormat);
}
