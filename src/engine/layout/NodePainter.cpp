/*
 * Draws and measures text in a node's own font, and paints outlines and the inspector's highlight
 * straight into the surface's image. Text steps go through SelectWhenChanged first, which compares
 * the node's style with the surface's CanvasStatus and selects a font only on a difference; the
 * font and colour then stay on that surface for the next step. Each drawing step opens its own
 * QPainter on the canvas image, so a clip or composition mode ends with the step that set it.
 */
#include "engine/layout/NodePainter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/FontMeasurer.h"

namespace {

// 0x00BBGGRR into opaque ARGB.
uint32_t ToArgb(int32_t aColor) {
    // Red and blue change places and green stays: 0x000000FF, which is red here, becomes
    // 0xFFFF0000. The top byte of the input is dropped.
    const auto c = static_cast<uint32_t>(aColor);
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

QRect ToQRect(const TIntRect& aRect) {
    // QRect made from two points counts both corners as inside, so edges 10 and 19 give a width of
    // 10 with no one added.
    return {QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right, aRect.Bottom)};
}

constexpr uint8_t BorderStyleDotted = 2;
constexpr uint8_t BorderStyleNone = 1;
constexpr uint8_t BorderStyleHidden = 12;

} // namespace

bool TNodePainter::ChangeCanvasFont(const TNodeExt& aNode, TDrawSurface& aSurface) const {
    const TTextInfo* info = aNode.LayoutValues().TextInfo;
    if (info == nullptr)
        return false;
    // An index outside the list, negative or too large, takes the default font instead of reading
    // past the names.
    const bool known = info->FontNameIdx >= 0 && info->FontNameIdx < FFontNames.size();
    QFont font(known ? FFontNames.at(info->FontNameIdx) : FDefaultFont);
    // QFont accepts only pixel sizes above zero, so a size of 0 is drawn as 1.
    font.setPixelSize(std::clamp(info->FontSize_modf, 1, MaxFontPixels));
    font.setBold(info->FontWeight);
    font.setItalic(info->FontStyle);
    font.setLetterSpacing(QFont::AbsoluteSpacing, StyleInfoOf(aNode).Actual.letter_spacing);
    aSurface.Font = font;
    aSurface.TextColor = ToArgb(StyleInfoOf(aNode).Computed.color.Value);
    ++aSurface.FontSelections;
    return true;
}

void TNodePainter::SelectWhenChanged(const TNodeExt& aNode, TDrawSurface& aSurface) const {
    const TTextInfo* info = aNode.LayoutValues().TextInfo;
    const int32_t color = StyleInfoOf(aNode).Computed.color.Value;
    const auto spacing = static_cast<float>(StyleInfoOf(aNode).Actual.letter_spacing);
    const TCanvasStatus& cached = aSurface.CanvasStatus;
    // The null test must stand before the reads through info. Without a text info this counts as a
    // difference, ChangeCanvasFont then declines, and both font and status stay as they were.
    // Letter spacing counts as changed from half a pixel on: 1 against 1.25 keeps the font, 1
    // against 2 selects again.
    const bool differs = !cached.Valid || info == nullptr || cached.color != color ||
                         cached.FontSize != info->FontSize_modf || cached.FontNameIdx != info->FontNameIdx ||
                         cached.FontWeight != info->FontWeight || cached.FontStyle != info->FontStyle ||
                         std::fabs(cached.LetterSpacing - spacing) >= 0.5f;
    if (differs && ChangeCanvasFont(aNode, aSurface))
        aSurface.CanvasStatus = {
            true, color, spacing, info->FontNameIdx, info->FontSize_modf, info->FontWeight, info->FontStyle};
}

void TNodePainter::MeasureText(const TNodeExt& aNode, const QString& aText, QSize& aSize) const {
    SelectWhenChanged(aNode, FMeasuring);
    // Empty text measures 0 by 0 rather than one line's height, though the font has been selected
    // all the same.
    aSize = {0, 0};
    if (aText.isEmpty())
        return;
    const QFontMetrics metrics(FMeasuring.Font);
    aSize = {metrics.horizontalAdvance(aText), metrics.height()};
}

bool TNodePainter::TextOutClipped(const TNodeExt& aNode, const QString& aText, const TIntRect& aRect,
                                  const TIntRect& aClipRect, bool aIsClipped, qreal aWordSpacing) const {
    // Tested before the font is selected, so text wholly outside the clip costs no selection.
    if (aIsClipped && !TNodeBoxes::Overlap(aRect, aClipRect))
        return false;
    SelectWhenChanged(aNode, FCanvas);
    QPainter painter(&FCanvas.Image);
    if (aIsClipped)
        painter.setClipRect(ToQRect(aClipRect)); // inclusive edges, as the clip is
    if (aWordSpacing != 0) {
        // The spacing goes into a copy. FCanvas.Font has to keep matching CanvasStatus, or the
        // next text in the same style would find nothing changed and inherit the widened spaces.
        QFont font = FCanvas.Font;
        font.setWordSpacing(font.wordSpacing() + aWordSpacing);
        painter.setFont(font);
    } else {
        painter.setFont(FCanvas.Font);
    }
    painter.setPen(QColor::fromRgba(FCanvas.TextColor));
    const QFontMetrics metrics(FCanvas.Font);
    // drawText places the baseline, not the top: with Top 100 and an ascent of 12 the text is
    // drawn at 112. The right and bottom edges of aRect count only in the overlap test.
    painter.drawText(QPoint(aRect.Left, aRect.Top + metrics.ascent()), aText);
    return true;
}

int32_t TNodePainter::GetTextPrefixWidth(int32_t aCount, const QString& aText) const {
    if (aCount <= 0 || aCount > aText.size())
        return 0;
    // Takes no node and selects nothing, so the text's font must already be selected on the
    // canvas. Word spacing given to TextOutClipped is not part of this width.
    return QFontMetrics(FCanvas.Font).horizontalAdvance(aText.left(aCount));
}

void TNodePainter::PaintSides(const TIntRect& aOuter, int32_t aWidth, uint32_t aColor, bool aDotted,
                              const TIntRect& aClipRect, bool aIsClipped) const {
    // A width of 0 would also keep the loop in run from advancing.
    if (aWidth <= 0)
        return;
    QPainter painter(&FCanvas.Image);
    if (aIsClipped)
        painter.setClipRect(ToQRect(aClipRect));
    const QColor color = QColor::fromRgba(aColor);
    // A side is a run of squares of the width, every other one left out when dotted.
    const auto run = [&](int32_t aX, int32_t aY, int32_t aLength, bool aHorizontal) {
        for (int32_t at = 0; at < aLength; at += aWidth) {
            if (aDotted && (at / aWidth) % 2 == 1)
                continue;
            // The last square is cut to the side's end: length 10 and width 3 give squares at 0,
            // 3, 6 and 9, the last one pixel long. Dotted leaves out those at 3 and 9.
            const int32_t piece = std::min(aWidth, aLength - at);
            if (aHorizontal)
                painter.fillRect(QRect(aX + at, aY, piece, aWidth), color);
            else
                painter.fillRect(QRect(aX, aY + at, aWidth, piece), color);
        }
    };
    const int32_t width = aOuter.Right - aOuter.Left + 1;
    const int32_t height = aOuter.Bottom - aOuter.Top + 1;
    run(aOuter.Left, aOuter.Bottom - aWidth + 1, width, true); // bottom
    run(aOuter.Left, aOuter.Top, height, false);               // left
    run(aOuter.Left, aOuter.Top, width, true);                 // top
    run(aOuter.Right - aWidth + 1, aOuter.Top, height, false); // right
}

void TNodePainter::DrawOutline(const TNodeExt& aNode, const TIntRect& aRect, const TIntRect& aClipRect,
                               bool aIsClipped) const {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const uint8_t style = info.Computed.outline_style;
    if (style == 0 || style == BorderStyleNone || style == BorderStyleHidden)
        return;
    const int32_t w = info.Actual.outline_width;
    // The outline lies wholly outside aRect: edges 10 and 19 with a width of 2 become 8 and 21.
    const TIntRect outer {aRect.Left - w, aRect.Top - w, aRect.Right + w, aRect.Bottom + w};
    const int32_t colorValue = info.Computed.outline_color.Value;
    // Invert is a code and not a colour, so it has to be caught before ToArgb would turn it into
    // one.
    if (colorValue == ColorCode::Invert) {
        // Inverting sides must not meet at the corners, or a corner would invert twice.
        QPainter painter(&FCanvas.Image);
        if (aIsClipped)
            painter.setClipRect(ToQRect(aClipRect));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        const QColor white(Qt::white);
        const int32_t width = outer.Right - outer.Left + 1;
        const int32_t height = outer.Bottom - outer.Top + 1;
        painter.fillRect(QRect(outer.Left, outer.Bottom - w + 1, width - 1, w), white);
        painter.fillRect(QRect(outer.Left, outer.Top, w, height - 1), white);
        painter.fillRect(QRect(outer.Left + 1, outer.Top, width - 1, w), white);
        painter.fillRect(QRect(outer.Right - w + 1, outer.Top + 1, w, height - 1), white);
        return;
    }
    PaintSides(outer, w, ToArgb(colorValue), style == BorderStyleDotted, aClipRect, aIsClipped);
}

void TNodePainter::DrawHighlightFrame(const TIntRect& aRect, const TIntRect& aClipRect,
                                      bool aIsClipped) const {
    // The frame stays outside aRect, and its colour is already ARGB, so it does not pass through
    // ToArgb.
    const TIntRect outer {aRect.Left - 3, aRect.Top - 3, aRect.Right + 3, aRect.Bottom + 3};
    PaintSides(outer, 3, 0xFFFF0000u, true, aClipRect, aIsClipped);
}

void TNodePainter::DrawHighlight(const TNodeExt& aNode) const {
    TIntRect border = TNodeBoxes::GetFinalBorderRect(aNode);
    bool clipped = false;
    TIntRect clip;
    TNodeBoxes::GetClippingSettings(aNode, FPass, clipped, clip);
    // Drawn before the test for an empty box, so a node without extent still shows a frame: Left
    // 10 and Right 9 give a frame from 7 to 12. Its painter has ended on return, which the painter
    // below needs, as an image takes one active painter at a time.
    DrawHighlightFrame(border, clip, clipped);
    if (border.Right < border.Left || border.Bottom < border.Top)
        return;
    if (clipped) {
        if (!TNodeBoxes::Overlap(border, clip))
            return;
        border = TNodeBoxes::Intersect(border, clip);
    }
    const int32_t width = border.Right - border.Left + 1;
    const int32_t height = border.Bottom - border.Top + 1;
    if (width <= 0 || height <= 0)
        return;
    QPainter painter(&FCanvas.Image);
    // XOR with white flips the colour bits, so inverting the same pixels a second time brings the
    // earlier colours back.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(border.Left, border.Top, width, height), Qt::white);
}
