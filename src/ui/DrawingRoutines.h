#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"

class QImage;
class QString;

namespace plat {
class TCanvas;
}

// Free drawing routines on a canvas: colour shades, the classic frames, fitted and transparent
// bitmaps, an anti-aliased arrow glyph, lines, fills, gradients, a gradient progress bar and text.
//
// Rectangles include their right and bottom edges unless a routine says otherwise. Routines with a
// clip rectangle and a clip flag limit their drawing to the clip rectangle (edges included) while
// the flag is set, and leave the canvas's clipping as it was. A bitmap's transparent colour is its
// bottom-left pixel. Nothing raises; a missing or empty bitmap, or an inverted rectangle, draws
// nothing. The routines keep no state and may run on any thread that owns the canvas.

// Colour shades: each channel c of the resolved colour loses round(c / 10 x 4.5), round(c / 10) or
// round(c x aFraction), never going below 0.
[[nodiscard]] TColor DarkenColorStrongly(TColor aColor);
[[nodiscard]] TColor DarkenColorSlightly(TColor aColor);
[[nodiscard]] TColor ScaleColorChannels(TColor aColor, float aFraction);

// Classic frames. aGlyph holds two glyphs side by side (normal, disabled) and may be nullptr.
void DrawPushButtonFrame(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                         const QImage* aGlyph, bool aHot, bool aFocused, bool aClicked, bool aDisabled,
                         bool aClip);
void DrawRadioButtonFrame(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                          bool aHot, bool aChecked, bool aDisabled, bool aClip);
void DrawCheckBoxFrame(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                       bool aHot, bool aChecked, bool aDisabled, bool aClip);
void DrawComboButtonFrame(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                          bool aDisabled, bool aHot, bool aFocused, bool aClicked, bool aClip);
void DrawVertScrollBarFrame(const plat::RECT& aClipRect, const plat::RECT& aFirstButton,
                            const plat::RECT& aSecondButton, const plat::RECT& aThumb, plat::TCanvas& aCanvas,
                            bool aClip, bool aFocused, bool aHot, bool aDisabled);
void DrawHorzScrollBarFrame(const plat::RECT& aClipRect, const plat::RECT& aFirstButton,
                            const plat::RECT& aSecondButton, const plat::RECT& aThumb, plat::TCanvas& aCanvas,
                            bool aClip, bool aFocused, bool aHot, bool aDisabled);
void DrawScrollSizeGrip(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                        bool aGrip, bool aClip);
void DrawClippedFocusRect(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                          bool aClip);
void FillHighlightRect(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas,
                       bool aClip);
// aRect excludes its right and bottom edges.
void FillButtonFace(const plat::RECT& aRect, plat::TCanvas& aCanvas);

// Bitmaps and glyphs, copied leaving out the transparent colour and smoothed when stretched.
void DrawButtonGlyph(const plat::RECT& aRect, plat::TCanvas& aCanvas, const QImage& aBitmap, bool aDisabled);
void DrawBitmapFitted(const QImage& aBitmap, plat::TCanvas& aCanvas, const plat::RECT& aRect, bool aCentre);
// The square (height x height) at the bitmap's left, or the next one with aSecond.
void DrawSquareBitmapFitted(const QImage& aBitmap, plat::TCanvas& aCanvas, const plat::RECT& aRect,
                            bool aSecond, bool aCentre);
// The bitmap at aPlacement's top-left corner, only where aPlacement and aClipRect overlap. False when
// nothing is visible or the copy failed.
[[nodiscard]] bool DrawClippedTransparentBitmap(plat::TCanvas& aCanvas, const plat::RECT& aPlacement,
                                                const plat::RECT& aClipRect, const QImage& aBitmap);
void DrawTransparentBitmapPart(const QImage& aBitmap, plat::TCanvas& aCanvas, const plat::RECT& aTarget,
                               const plat::RECT& aSource);
// Directions: 0 left, 1 up, 2 right, 3 down; others draw no triangle.
void DrawArrowGlyph(plat::TCanvas& aCanvas, const plat::RECT& aRect, const plat::RECT& aClipRect,
                    int32_t aDirection, TColor aColor);
void DrawSupersampledTriangle(plat::TCanvas& aCanvas, const plat::RECT& aRect, TColor aColor,
                              int32_t aDirection);

// Lines, fills and gradients.
// A one-pixel solid line that leaves out its end point.
void DrawLine(plat::POINT aFrom, plat::POINT aTo, TColor aColor, plat::TCanvas& aCanvas);
// As DrawLine, cut to the clip rectangle; nothing when wholly outside.
void DrawClippedLine(plat::POINT aFrom, plat::POINT aTo, const plat::RECT& aClipRect, TColor aColor,
                     plat::TCanvas& aCanvas);
void DrawRectOutline(plat::TCanvas& aCanvas, const plat::RECT& aRect, TColor aColor);
void FillSolidRect(plat::TCanvas& aCanvas, const plat::RECT& aRect, TColor aColor);
// aRect excludes its right and bottom edges; aFirst at the left (or top).
void GradientFillHorz(plat::TCanvas& aCanvas, const plat::RECT& aRect, TColor aFirst, TColor aSecond);
void GradientFillVert(plat::TCanvas& aCanvas, const plat::RECT& aRect, TColor aFirst, TColor aSecond);
// A bar fading from aColorA at both ends to aColorB in its middle third.
void DrawFadedBar(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& aCanvas, bool aClip,
                  TColor aColorA, TColor aColorB);

struct TProgressInsets {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// aBar excludes its right and bottom edges. The filled share is (position - minimum) of
// (maximum - minimum); border colour clNone draws no border.
void DrawGradientProgressBar(plat::TCanvas& aCanvas, const plat::RECT& aBar, const TProgressInsets& aInsets,
                             int64_t aMaximum, int64_t aMinimum, int64_t aPosition, TColor aCentreColor,
                             TColor aEdgeColor, TColor aBorderColor, TColor aInnerBackground,
                             TColor aOuterBackground);

// Text.
// Selects a font of aPixelHeight (character height) and the text colour and character spacing.
[[nodiscard]] bool SelectTextFont(plat::TCanvas& aCanvas, TColor aTextColor, int32_t aCharacterExtra,
                                  bool aBold, bool aItalic, const QString& aFaceName, int32_t aPixelHeight);
// Selects the large font text is measured in and answers the font it replaced, for the caller to
// select again.
[[nodiscard]] plat::TFontSpec SelectMeasureFont(const QString& aFaceName, plat::TCanvas& aCanvas);
// Text whose pixels invert what lies beneath; nothing for empty text.
void DrawInvertedText(plat::TCanvas& aCanvas, const plat::RECT& aRect, const plat::TFontSpec& aFont,
                      uint32_t aFormat, const QString& aText);
void DrawTransparentText(plat::TCanvas& aCanvas, const QString& aText, const plat::RECT& aRect,
                         uint32_t aFormat);
