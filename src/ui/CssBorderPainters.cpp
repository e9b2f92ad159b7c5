/*
 * Paints CSS borders one side at a time as one-pixel lines, from the outer edge inward. Each
 * public side painter packs its arguments into a TSideRequest for PaintSide, which splits double,
 * groove and ridge into two bands and passes the other styles on as one. PaintBand finds each
 * line's colour and extent, cuts it by the dot or dash pattern and the gap, and leaves clipping
 * and drawing to DrawPiece. Boxes and clip rectangles include their right and bottom pixels,
 * whereas a TSpan ends one past its last pixel, hence the additions of 1.
 */
#include "ui/CssBorderPainters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/Canvas.h"
#include "ui/DrawingRoutines.h"

using plat::RECT;
using plat::TCanvas;

namespace {

enum class TSide { Left, Top, Right, Bottom };

struct TSpan {
    int32_t From = 0; // first pixel
    int32_t To = 0;   // one past the last pixel
};

struct TSideRequest {
    TSide Side = TSide::Left;
    TColor Color = clNone;
    // Zero slants this end of the side to meet its neighbour at the corner. Any other value makes
    // every line run straight to that distance beyond the box. The start is the left or top end.
    int32_t StartExtension = 0;
    int32_t EndExtension = 0;
    uint8_t Style = 0;
    RECT Box;
    RECT ClipRect;
    TBorderWidths Widths;
    bool Clip = false;
    bool HasGap = false;
    // Both ends are pixels that are still drawn, given in the same coordinates as the box.
    int32_t GapStart = 0;
    int32_t GapEnd = 0;
};

int32_t RoundHalfAway(double aValue) {
    // Halves go away from zero: 0.5 gives 1 and 1.5 gives 2.
    return int32_t(std::lround(aValue));
}

bool IsStartSide(TSide aSide) {
    // Left and top take one shade of the raised and sunken styles, right and bottom the other.
    return aSide == TSide::Left || aSide == TSide::Top;
}

bool IsHorizontal(TSide aSide) {
    return aSide == TSide::Top || aSide == TSide::Bottom;
}

int32_t OwnWidth(TSide aSide, const TBorderWidths& aWidths) {
    switch (aSide) {
    case TSide::Left:
        return aWidths.Left;
    case TSide::Top:
        return aWidths.Top;
    case TSide::Right:
        return aWidths.Right;
    case TSide::Bottom:
        return aWidths.Bottom;
    }
    return 0;
}

TColor LightShade(TColor aColor) {
    // Lightens by adding 178 less seven tenths of the channel, in whole tens: 0 gives 178 and 100
    // gives 100 - 70 + 178 = 208. 255 would give 258, so the cap keeps the value from wrapping in
    // the cast to a byte.
    const auto light = [](int32_t aChannel) { return std::min(255, aChannel - 7 * (aChannel / 10) + 178); };
    return TColor(plat::RGB(uint8_t(light(plat::GetRValue(plat::COLORREF(aColor)))),
                            uint8_t(light(plat::GetGValue(plat::COLORREF(aColor)))),
                            uint8_t(light(plat::GetBValue(plat::COLORREF(aColor))))));
}

// The pen colour of line aLine of a side painted in one of the single-band styles.
TColor LineColor(const TSideRequest& aRequest, TColor aResolved, int32_t aLine) {
    const bool startSide = IsStartSide(aRequest.Side);
    switch (TCssBorderStyle(aRequest.Style)) {
    case TCssBorderStyle::Inset:
        return startSide ? DarkenColorStrongly(aResolved) : LightShade(aResolved);
    case TCssBorderStyle::Outset:
        return startSide ? LightShade(aResolved) : DarkenColorStrongly(aResolved);
    case TCssBorderStyle::Input:
        if (startSide)
            return aLine == 0 ? TColor(0x808080) : TColor(0x404040);
        return aLine == 0 ? TColor(0xFFFFFF) : TColor(0xC8D0D4);
    case TCssBorderStyle::Button:
        if (startSide)
            return aLine == 0 ? TColor(0xFFFFFF) : TColor(0xC8D0D4);
        return aLine == 0 ? TColor(0x404040) : TColor(0x808080);
    default:
        return aResolved;
    }
}

// The pieces of the pattern between aOrigin and aPatternEnd that fall on the line [aFrom, aTo).
std::vector<TSpan> PatternPieces(uint8_t aStyle, int32_t aWidth, int32_t aOrigin, int32_t aPatternEnd,
                                 TSpan aLine) {
    std::vector<TSpan> pieces;
    const auto cut = [&](int32_t aFrom, int32_t aTo) {
        const TSpan piece {std::max(aFrom, aLine.From), std::min(aTo, aLine.To)};
        if (piece.To > piece.From)
            pieces.push_back(piece);
    };
    const auto style = TCssBorderStyle(aStyle);
    // Every style but dotted and dashed is one unbroken piece.
    if (style != TCssBorderStyle::Dotted && style != TCssBorderStyle::Dashed) {
        cut(aLine.From, aLine.To);
        return pieces;
    }
    // The pattern is counted in squares as long as the border is wide, rounded up so that a
    // partial one covers the end. With a width of 3 from 10 to 31 there are (21 + 2) / 3 = 7
    // units. The width must be above zero, which PaintBand ensures.
    const int32_t units = (std::abs(aPatternEnd - aOrigin) + aWidth - 1) / aWidth;
    for (int32_t unit = 1; unit <= units; ++unit) {
        // Dots fill the odd units. Dashes fill three units and skip the fourth, except that the
        // last two units are drawn in any case, so the side ends in a dash: of 8 units just the
        // 4th is blank.
        const bool drawn =
            style == TCssBorderStyle::Dotted ? unit % 2 == 1 : unit % 4 != 0 || unit >= units - 1;
        if (drawn)
            cut(aOrigin + (unit - 1) * aWidth, aOrigin + unit * aWidth);
    }
    return pieces;
}

// Leaves out the pixels strictly between the gap's ends.
std::vector<TSpan> OutsideGap(const std::vector<TSpan>& aPieces, int32_t aGapStart, int32_t aGapEnd) {
    std::vector<TSpan> kept;
    for (const TSpan& piece : aPieces) {
        // A piece [0, 20) with a gap from 5 to 10 becomes [0, 6) and [10, 20), leaving out pixels
        // 6 to 9.
        const TSpan before {piece.From, std::min(piece.To, aGapStart + 1)};
        const TSpan after {std::max(piece.From, aGapEnd), piece.To};
        if (before.To > before.From)
            kept.push_back(before);
        if (after.To > after.From && after.From >= before.To)
            kept.push_back(after);
    }
    return kept;
}

void DrawPiece(const TSideRequest& aRequest, int32_t aPosition, TSpan aPiece, TCanvas& aCanvas) {
    const bool horizontal = IsHorizontal(aRequest.Side);
    if (aRequest.Clip) {
        const RECT& clip = aRequest.ClipRect;
        // Across the side, a line is either wholly inside the clip or dropped; along the side, the
        // piece is shortened below.
        const int32_t low = horizontal ? clip.top : clip.left;
        const int32_t high = horizontal ? clip.bottom : clip.right;
        if (aPosition < low || aPosition > high)
            return;
        aPiece.From = std::max(aPiece.From, horizontal ? clip.left : clip.top);
        // The clip's last pixel is included, so 1 is added to turn it into a span end.
        aPiece.To = std::min(aPiece.To, (horizontal ? clip.right : clip.bottom) + 1);
        if (aPiece.To <= aPiece.From)
            return;
    }
    // The end passed to LineTo is one past the last pixel, as GDI's LineTo does not draw its end
    // point.
    if (horizontal) {
        aCanvas.MoveTo(aPiece.From, aPosition);
        aCanvas.LineTo(aPiece.To, aPosition);
    } else {
        aCanvas.MoveTo(aPosition, aPiece.From);
        aCanvas.LineTo(aPosition, aPiece.To);
    }
}

// One band of one side in a single-band style (dotted, dashed, solid, inset, outset, input, button).
void PaintBand(const TSideRequest& aRequest, TCanvas& aCanvas) {
    const int32_t width = OwnWidth(aRequest.Side, aRequest.Widths);
    // Besides skipping empty bands, such as the outer half of a groove 1 pixel wide, this guards
    // the divisions by width below.
    if (width <= 0)
        return;
    const bool horizontal = IsHorizontal(aRequest.Side);
    const RECT& box = aRequest.Box;
    const int32_t startWidth = horizontal ? aRequest.Widths.Left : aRequest.Widths.Top;
    const int32_t endWidth = horizontal ? aRequest.Widths.Right : aRequest.Widths.Bottom;
    const int32_t startEdge = horizontal ? box.left : box.top;
    const int32_t endEdge = horizontal ? box.right : box.bottom;
    // The pattern is measured from the extended ends of the side and not from each line's slanted
    // ones, so dots and dashes stay aligned across the lines of a thick border.
    const int32_t origin = startEdge - aRequest.StartExtension;
    const int32_t patternEnd = endEdge + 1 + aRequest.EndExtension;

    // The invert mark is no colour to resolve or shade. It needs no pen of its own, because the
    // R2_NOT mode set by PaintSide ignores the pen's colour.
    const bool invert = aRequest.Color == clInvert;
    const TColor resolved = invert ? aRequest.Color : ColorToRGB(aRequest.Color);
    TColor penColor = clNone;
    for (int32_t line = 0; line < width; ++line) {
        if (!invert) {
            const TColor color = LineColor(aRequest, resolved, line);
            // A pen is selected just when the colour changes. Starting from clNone, which is no
            // RGB value, makes the first line select one.
            if (color != penColor) {
                aCanvas.SelectPen({.Style = plat::PS_SOLID, .Width = 1, .Color = plat::COLORREF(color)});
                penColor = color;
            }
        }
        int32_t position = 0;
        switch (aRequest.Side) {
        case TSide::Left:
            position = box.left + line;
            break;
        case TSide::Top:
            position = box.top + line;
            break;
        case TSide::Right:
            position = box.right - line;
            break;
        case TSide::Bottom:
            position = box.bottom - line;
            break;
        }
        // Each line further in starts later and ends earlier, in proportion to the neighbouring
        // widths, which forms the slanted corner. For a top side 4 wide beside a left side 2 wide,
        // the lines start 0, 1, 1 and 2 pixels in.
        const TSpan span {
            aRequest.StartExtension != 0 ? origin
                                         : startEdge + RoundHalfAway(double(line) * startWidth / width),
            aRequest.EndExtension != 0 ? patternEnd
                                       : endEdge + 1 - RoundHalfAway(double(line) * endWidth / width)};
        // In a box too small for its borders the two slants cross, and the deeper lines have
        // nothing left to draw.
        if (span.To < span.From)
            continue;
        std::vector<TSpan> pieces = PatternPieces(aRequest.Style, width, origin, patternEnd, span);
        if (aRequest.HasGap)
            pieces = OutsideGap(pieces, aRequest.GapStart, aRequest.GapEnd);
        for (const TSpan& piece : pieces)
            DrawPiece(aRequest, position, piece, aCanvas);
    }
}

TBorderWidths OuterWidths(uint8_t aStyle, const TBorderWidths& aWidths) {
    // All four widths are split, not just the painted side's, because PaintBand takes the corner
    // slants from the neighbours' widths in the same band.
    return {SplitBorderWidth(aStyle, aWidths.Left).Outer, SplitBorderWidth(aStyle, aWidths.Top).Outer,
            SplitBorderWidth(aStyle, aWidths.Right).Outer, SplitBorderWidth(aStyle, aWidths.Bottom).Outer};
}

TBorderWidths InnerWidths(uint8_t aStyle, const TBorderWidths& aWidths) {
    return {SplitBorderWidth(aStyle, aWidths.Left).Inner, SplitBorderWidth(aStyle, aWidths.Top).Inner,
            SplitBorderWidth(aStyle, aWidths.Right).Inner, SplitBorderWidth(aStyle, aWidths.Bottom).Inner};
}

RECT InnerBox(uint8_t aStyle, const RECT& aBox, const TBorderWidths& aWidths) {
    // Moves each edge inward to where the inner band begins, so right and bottom are subtracted.
    // For a groove 5 wide on all sides, every edge moves by 2.
    return {aBox.left + SplitBorderWidth(aStyle, aWidths.Left).InnerOffset,
            aBox.top + SplitBorderWidth(aStyle, aWidths.Top).InnerOffset,
            aBox.right - SplitBorderWidth(aStyle, aWidths.Right).InnerOffset,
            aBox.bottom - SplitBorderWidth(aStyle, aWidths.Bottom).InnerOffset};
}

void PaintSide(const TSideRequest& aRequest, TCanvas& aCanvas) {
    const auto style = TCssBorderStyle(aRequest.Style);
    // Style numbers outside the range from Dotted to Button paint nothing; the test relies on the
    // order of the enumeration.
    if (aRequest.Style < uint8_t(TCssBorderStyle::Dotted) ||
        aRequest.Style > uint8_t(TCssBorderStyle::Button))
        return;
    if (OwnWidth(aRequest.Side, aRequest.Widths) <= 0)
        return;
    // The drawing mode and the pens selected from here on are undone by the RestoreDC at the end,
    // so the early returns must stay above this line.
    const int32_t saved = aCanvas.SaveDC();
    aCanvas.SetROP2(aRequest.Color == clInvert ? plat::R2_NOT : plat::R2_COPYPEN);

    if (style == TCssBorderStyle::Double || style == TCssBorderStyle::Groove ||
        style == TCssBorderStyle::Ridge) {
        // A groove is a sunken band around a raised one and a ridge the reverse. A double border
        // is two solid bands with whatever width remains left blank between them.
        const auto outerStyle = style == TCssBorderStyle::Double   ? TCssBorderStyle::Solid
                                : style == TCssBorderStyle::Groove ? TCssBorderStyle::Inset
                                                                   : TCssBorderStyle::Outset;
        const auto innerStyle = style == TCssBorderStyle::Double   ? TCssBorderStyle::Solid
                                : style == TCssBorderStyle::Groove ? TCssBorderStyle::Outset
                                                                   : TCssBorderStyle::Inset;
        TSideRequest outer = aRequest;
        outer.Style = uint8_t(outerStyle);
        // The widths are split by the requested style, not by the band's: Solid would halve a
        // double border instead of dividing it into thirds.
        outer.Widths = OuterWidths(aRequest.Style, aRequest.Widths);
        PaintBand(outer, aCanvas);
        TSideRequest inner = aRequest;
        inner.Style = uint8_t(innerStyle);
        inner.Widths = InnerWidths(aRequest.Style, aRequest.Widths);
        // The clip, the extensions and the gap carry over unchanged from the copied request; just
        // the box moves inward.
        inner.Box = InnerBox(aRequest.Style, aRequest.Box, aRequest.Widths);
        PaintBand(inner, aCanvas);
    } else {
        PaintBand(aRequest, aCanvas);
    }

    static_cast<void>(aCanvas.RestoreDC(saved));
}

} // namespace

TBorderBands SplitBorderWidth(uint8_t aStyle, int32_t aWidth) {
    if (aWidth <= 0)
        return {};
    if (TCssBorderStyle(aStyle) == TCssBorderStyle::Double) {
        // A double border 5 wide gets bands of 2 and 2 with the inner one at offset 3, leaving 1
        // pixel blank. At 2 the bands touch. At 1 the third rounds to 0, so the minimum keeps the
        // outer band and the inner one vanishes.
        const int32_t third = RoundHalfAway(aWidth / 3.0);
        const int32_t outer = std::max(1, third);
        return {.Outer = outer, .Inner = third, .InnerOffset = aWidth - outer};
    }
    // The odd pixel goes to the inner band: 5 splits into 2 and 3, and 1 into 0 and 1.
    const int32_t outer = aWidth / 2;
    return {.Outer = outer, .Inner = aWidth - outer, .InnerOffset = outer};
}

void PaintBorderLeft(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                     const RECT& aBox, const RECT& aClipRect, const TBorderWidths& aWidths, bool aClip,
                     TCanvas& aCanvas) {
    // The start extension reaches above the box and the end extension below it.
    PaintSide({.Side = TSide::Left,
               .Color = aColor,
               .StartExtension = aStartExtension,
               .EndExtension = aEndExtension,
               .Style = aStyle,
               .Box = aBox,
               .ClipRect = aClipRect,
               .Widths = aWidths,
               .Clip = aClip},
              aCanvas);
}

void PaintBorderRight(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                      const RECT& aBox, const RECT& aClipRect, const TBorderWidths& aWidths, bool aClip,
                      TCanvas& aCanvas) {
    // Lines are placed from aBox.right leftward, so the box's right edge is the border's outermost
    // pixel column.
    PaintSide({.Side = TSide::Right,
               .Color = aColor,
               .StartExtension = aStartExtension,
               .EndExtension = aEndExtension,
               .Style = aStyle,
               .Box = aBox,
               .ClipRect = aClipRect,
               .Widths = aWidths,
               .Clip = aClip},
              aCanvas);
}

void PaintBorderBottom(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                       const RECT& aBox, const RECT& aClipRect, const TBorderWidths& aWidths, bool aClip,
                       TCanvas& aCanvas) {
    // The start extension reaches out to the left and the end extension to the right, as for the
    // top side.
    PaintSide({.Side = TSide::Bottom,
               .Color = aColor,
               .StartExtension = aStartExtension,
               .EndExtension = aEndExtension,
               .Style = aStyle,
               .Box = aBox,
               .ClipRect = aClipRect,
               .Widths = aWidths,
               .Clip = aClip},
              aCanvas);
}

void PaintBorderTop(TColor aColor, int32_t aStartExtension, int32_t aEndExtension, uint8_t aStyle,
                    const RECT& aBox, const RECT& aClipRect, const TBorderWidths& aWidths, bool aClip,
                    TCanvas& aCanvas, int32_t aGapStart, int32_t aGapEnd) {
    // The one side that can have a gap. It counts as absent when both ends are NoBorderGap; a
    // single real end already turns it on.
    PaintSide({.Side = TSide::Top,
               .Color = aColor,
               .StartExtension = aStartExtension,
               .EndExtension = aEndExtension,
               .Style = aStyle,
               .Box = aBox,
               .ClipRect = aClipRect,
               .Widths = aWidths,
               .Clip = aClip,
               .HasGap = !(aGapStart == NoBorderGap && aGapEnd == NoBorderGap),
               .GapStart = aGapStart,
               .GapEnd = aGapEnd},
              aCanvas);
}

void FillClippedBackground(const RECT& aBox, const RECT& aSecondClip, const RECT& aClipRect, TCanvas& aCanvas,
                           bool aUseSecond, TColor aColor) {
    if (aBox.right < aBox.left || aBox.bottom < aBox.top)
        return;
    // The area is the overlap of the box, the clip and, on request, the second clip: the largest
    // left and top with the smallest right and bottom.
    RECT area {std::max(aBox.left, aClipRect.left), std::max(aBox.top, aClipRect.top),
               std::min(aBox.right, aClipRect.right), std::min(aBox.bottom, aClipRect.bottom)};
    if (aUseSecond)
        area = {std::max(area.left, aSecondClip.left), std::max(area.top, aSecondClip.top),
                std::min(area.right, aSecondClip.right), std::min(area.bottom, aSecondClip.bottom)};
    // Rectangles that do not meet leave the edges crossed. Equal edges are still one pixel to
    // fill.
    if (area.right < area.left || area.bottom < area.top)
        return;
    // SelectBrush returns the brush it replaces, which is put back after the fill.
    const TCanvas::TBrushSpec brush =
        aCanvas.SelectBrush({.Null = false, .Color = plat::COLORREF(ColorToRGB(aColor))});
    // Sizes add 1 for the included last pixel: an area from 10 to 19 is 10 wide.
    static_cast<void>(aCanvas.PatBlt(area.left, area.top, area.right - area.left + 1,
                                     area.bottom - area.top + 1, plat::PATCOPY));
    aCanvas.SelectBrush(brush);
}
