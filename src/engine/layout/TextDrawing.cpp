/*
 * Turns laid-out text boxes into pixels on the document's image, in device coordinates. Draw sorts
 * out the runs that would show nothing, takes the glyph rectangle and the clip of the run, and
 * hands both to TextOutClipped, which paints the glyphs and then inverts the selected part over
 * them. A run is noted in FDrawn only after its painting has succeeded. DrawTextDecoration is a
 * separate way in that works from the baseline instead of the glyph rectangle. Rectangles include
 * their right and bottom pixels, which is why one is added or taken away throughout.
 */
#include "engine/layout/TextDrawing.h"

#include <algorithm>
#include <utility>

#include <QPainter>

#include "engine/css/DeviceRounding.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/DrawnText.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodePainter.h"
#include "engine/parser/TextNode.h"

namespace {

// Compared with the whole colour value before ColorOf sees it: ColorOf keeps only the low three
// bytes and would turn this value into black.
constexpr int32_t Transparent = 0x20000000;
constexpr uint8_t VisibilityHidden = 2;

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ColorOf(int32_t aColor) {
    const auto c = static_cast<uint32_t>(aColor);
    return {static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
            static_cast<int>((c >> 16) & 0xFFu)};
}

} // namespace

TIntRect TTextDrawing::GlyphRect(const TTextNode& aNode, float aPPIRatio) {
    const TNodeLayout& box = aNode.LayoutValues();
    const float upper = box.TextInfo != nullptr ? box.TextInfo->UpperExternalLeading : 0;
    // The leadings are added before scaling and rounding, so the offset is rounded once and not
    // once for each part.
    const int32_t down = DeviceRound((box.HalfLeading + upper) * aPPIRatio);
    TIntRect rect;
    rect.Left = box.FinalCoords.left;
    rect.Top = box.FinalCoords.top + down;
    // The last pixel belongs to the rectangle: left 10 and width 20 at a ratio of 1.5 give right
    // 10 + 30 - 1 = 39.
    rect.Right = rect.Left + DeviceRound(box.width * aPPIRatio) - 1;
    rect.Bottom = rect.Top + DeviceRound(box.height * aPPIRatio) - 1;
    return rect;
}

bool TTextDrawing::Draw(const TTextNode& aNode) const {
    if (aNode.FIsSpace || aNode.IsIgnored() || !aNode.Style()->Co_IsVisible ||
        aNode.LayoutValues().TextInfo == nullptr || StyleInfoOf(aNode).Computed.color.Value == Transparent)
        return false;
    const TIntRect rect = TextRect(aNode);
    // Right and Bottom are inclusive, so 0 still touches the first pixel, while a Left equal to
    // the viewport width already lies outside.
    if (rect.Right < 0 || rect.Bottom < 0 || rect.Left >= FViewportWidth || rect.Top >= FViewportHeight)
        return false;
    bool clipped = false;
    TIntRect clip;
    TNodeBoxes::GetClippingSettings(aNode, FPass, clipped, clip);
    if (clipped && !TNodeBoxes::Overlap(rect, clip))
        return false;
    if (!TextOutClipped(aNode, aNode.FTextString, rect, clip, clipped))
        return false;
    if (FDrawn != nullptr)
        FDrawn->Add({rect.Left, rect.Top, aNode.FTextString, rect.Right, rect.Bottom});
    return true;
}

bool TTextDrawing::TextOutClipped(const TTextNode& aNode, const QString& aText, const TIntRect& aRect,
                                  const TIntRect& aClipRect, bool aIsClipped) const {
    // Word spacing is kept in layout pixels and scaled here. When the text is not painted, the
    // selection is not inverted either and Draw notes nothing.
    if (!FPainter.TextOutClipped(aNode, aText, aRect, aClipRect, aIsClipped,
                                 static_cast<qreal>(aNode.FWordSpacing * FPPIRatio)))
        return false;
    if (!aNode.IsSelected())
        return true;
    TIntRect selection = aRect;
    // The selected characters lie between the ends of the ones before them and of the last one.
    if (aNode.FSelEnd < aNode.FTextString.size())
        selection.Right = aRect.Left + FPainter.GetTextPrefixWidth(aNode.FSelEnd, aNode.FTextString) - 1;
    // FSelStart counts from 1 and FSelEnd is inclusive: with 3 and 5, the left edge lies after the
    // width of two characters and the right edge on the last pixel of five. An end that reaches
    // the run's own end keeps the edge of aRect.
    if (aNode.FSelStart > 1)
        selection.Left = aRect.Left + FPainter.GetTextPrefixWidth(aNode.FSelStart - 1, aNode.FTextString);
    // An empty selection is no failure: the text itself has been painted, so the answer stays
    // true.
    if (selection.Left > selection.Right || selection.Top >= selection.Bottom)
        return true;
    if (aIsClipped) {
        if (!TNodeBoxes::Overlap(selection, aClipRect))
            return true;
        selection = TNodeBoxes::Intersect(selection, aClipRect);
    }
    const int32_t width = selection.Right - selection.Left + 1;
    const int32_t height = selection.Bottom - selection.Top + 1;
    if (width > 0 && height > 0) {
        QPainter painter(&FPainter.Canvas().Image);
        // Exclusive-or with white flips every colour channel, so black on white becomes white on
        // black. It has to follow the glyphs, and filling the same pixels a second time would undo
        // it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(selection.Left, selection.Top, width, height), Qt::white);
    }
    return true;
}

void TTextDrawing::DrawTextDecoration(const TTextNode& aNode, int32_t aThickness, int32_t aOverlineOffset,
                                      int32_t aColor, int32_t aUnderlineOffset,
                                      int32_t aLinethroughOffset) const {
    if (StyleInfoOf(aNode).Computed.visibility == VisibilityHidden || aColor == Transparent)
        return;
    const TNodeLayout& box = aNode.LayoutValues();
    int32_t baseline = box.FinalCoords.baseline;
    if (aNode.HasStatus(NodeStatus::HASSUBSUPPARENT))
        baseline -= DeviceRound(TLineMetrics::AddedBaselineOffset_orig(aNode, nullptr, FPPIRatio));
    const int32_t left = box.FinalCoords.left;
    const int32_t right = left + DeviceRound(box.width * FPPIRatio); // one past the last pixel
    bool clipped = false;
    TIntRect clip;
    TNodeBoxes::GetClippingSettings(aNode, FPass, clipped, clip);
    QPainter painter(&FPainter.Canvas().Image);
    const QColor color = ColorOf(aColor);
    using TKind = TDrawnText::TLineKind;
    // The order here is also the order in which the lines are noted in FDrawn, one record for each
    // pixel row.
    const std::pair<int32_t, TKind> lines[] = {{aOverlineOffset, TKind::Overline},
                                               {aLinethroughOffset, TKind::LineThrough},
                                               {aUnderlineOffset, TKind::Underline}};
    for (const auto& [offset, kind] : lines) {
        if (offset == NoLine)
            continue;
        for (int32_t row = 0; row < aThickness; ++row) {
            // Offsets count upwards and rows downwards: baseline 100, offset 10 and thickness 2
            // paint rows 90 and 91. A negative offset puts the line below the baseline.
            const int32_t y = baseline - offset + row;
            int32_t x1 = left;
            int32_t x2 = right;
            if (clipped) {
                if (y < clip.Top || y > clip.Bottom || x2 <= clip.Left || x1 > clip.Right)
                    continue;
                // x2 is one past the end but clip.Right is inclusive: x2 50 with clip.Right 39
                // becomes 40, so pixel 39 is the last one painted.
                x1 = std::max(x1, clip.Left);
                x2 = std::min(x2, clip.Right + 1);
            }
            if (x2 <= x1)
                continue;
            painter.fillRect(QRect(x1, y, x2 - x1, 1), color);
            // Only what lands in the viewport is noted: what the bitmap shows.
            if (FDrawn != nullptr && y >= 0 && y < FViewportHeight && x2 > 0 && x1 < FViewportWidth)
                FDrawn->AddDecoration({kind, x1, x2 - 1, y, aNode.FTextString});
        }
    }
}
