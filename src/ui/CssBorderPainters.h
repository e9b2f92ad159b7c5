#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"

namespace plat {
class TCanvas;
}

// The CSS border painters of the own HTML engine: each side of a border drawn as one-pixel lines,
// one line per pixel of the side's width, with mitred corners where two sides meet.
//
// Boxes and clip rectangles include their right and bottom edges; the box is the outer edge of the
// border area. Style codes are the engine's computed-style codes (TCssBorderStyle); codes outside
// dotted to "button" draw nothing. The colour clInvert inverts the pixels under the lines with the
// pen already selected. Each painter leaves the canvas's pen and raster operation as it found them.

enum class TCssBorderStyle : uint8_t {
    NotSet = 0,
    None = 1,
    Dotted = 2,
    Dashed = 3,
    Solid = 4,
    Double = 5,
    Groove = 6,
    Ridge = 7,
    Inset = 8,
    Outset = 9,
    Input = 10,  // the sunken frame of form fields
    Button = 11, // the raised frame of form buttons
    Hidden = 12,
};

struct TBorderWidths {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TBorderWidths&, const TBorderWidths&) = default;
};

// Both gap ends at this value mean that the top side has no gap.
inline constexpr int32_t NoBorderGap = -2097152;

// A non-zero start (end) extension lets every line of the side begin (end) that many pixels beyond
// the box's start (end) edge, with a straight end; tables pass their border spacing so that cell
// borders bridge it.
void PaintBorderLeft(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                     const plat::RECT& aBox, const plat::RECT& aClipRect, const TBorderWidths& aWidths,
                     bool aClip, plat::TCanvas& aCanvas);
void PaintBorderRight(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                      const plat::RECT& aBox, const plat::RECT& aClipRect, const TBorderWidths& aWidths,
                      bool aClip, plat::TCanvas& aCanvas);
void PaintBorderBottom(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                       const plat::RECT& aBox, const plat::RECT& aClipRect, const TBorderWidths& aWidths,
                       bool aClip, plat::TCanvas& aCanvas);
// Pixels strictly between aGapStart and aGapEnd (a fieldset's legend) stay undrawn.
void PaintBorderTop(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                    const plat::RECT& aBox, const plat::RECT& aClipRect, const TBorderWidths& aWidths,
                    bool aClip, plat::TCanvas& aCanvas, int32_t aGapStart = NoBorderGap,
                    int32_t aGapEnd = NoBorderGap);

// The two bands of the double, groove and ridge styles for a side of width aWidth: the widths of
// the outer and inner band and how far inside the box edge the inner band begins.
struct TBorderBands {
    int32_t Outer = 0;
    int32_t Inner = 0;
    int32_t InnerOffset = 0;
    friend bool operator==(const TBorderBands&, const TBorderBands&) = default;
};
[[nodiscard]] TBorderBands SplitBorderWidth(uint8_t aStyle, int32_t aWidth);

// Fills the part of aBox inside aClipRect (and inside aSecondClip when aUseSecond) with aColor.
void FillClippedBackground(const plat::RECT& aBox, const plat::RECT& aSecondClip, const plat::RECT& aClipRect,
                           plat::TCanvas& aCanvas, bool aUseSecond, TColor aColor);
