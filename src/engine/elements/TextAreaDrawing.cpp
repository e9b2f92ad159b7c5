// The painting of TEXTAREA: its box, its rows aligned as the text-align says and scrolled by its
// scroll bars, the selection inverted and the caret.
#include <algorithm>
#include <cmath>

#include "engine/css/ValueCodes.h"
#include "engine/elements/ControlLook.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/ControlPaint.h"
#include "engine/elements/TextAreaElement.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/ScrollBarInfo.h"

using namespace ControlPaint;

// Paints back to front: frame or box first, then the rows, then, for the control's own look, the
// scroll bars.
bool TTEXTAREA_Element::Draw(TBoxPaint& aPaint) {
    TIntRect border;
    TIntRect clip;
    bool clipped = false;
    if (!PaintsAt(*this, aPaint, border, clip, clipped))
        return true;
    const bool ownLook = KeepsOwnBorders(*this, ControlBorderStyle::Input);
    if (ownLook) {
        ControlLook::TState state;
        state.Themed = UseThemes();
        state.Disabled = FEditor.Disabled;
        state.Hot = Hot();
        state.Focused = Focused();
        state.Pressed = Clicked();
        ControlLook::EditFrame(aPaint.Image(), ToQRect(border), ToQRect(clip), clipped, state);
    } else {
        aPaint.DrawElementBox(*this); // with the scroll bars
    }
    // Without scroll bars the rows take the element's final contents rectangle.
    TScrollBarInfo* bars = ScrollBarsOf(*this);
    DrawRows(aPaint, bars != nullptr ? bars->ContentsRect() : TNodeBoxes::GetFinalContentsRect(*this), clip,
             clipped);
    // EditFrame is not given the bars, so they are added here, except when printing. The new
    // painter starts unclipped and needs the clip set again.
    if (ownLook && bars != nullptr && !aPaint.IsPrinting()) {
        QPainter painter(&aPaint.Image());
        if (clipped)
            painter.setClipRect(ToQRect(clip));
        bars->PaintScrollBars(painter, Hot(), Focused());
    }
    return true;
}

void TTEXTAREA_Element::DrawRows(TBoxPaint& aPaint, const TIntRect& aText, const TIntRect& aClip,
                                 bool aIsClipped) {
    // Text, selection and caret are all cut to this band, so a partly visible row cannot spill
    // over the frame.
    const TIntRect band = Clipped(aText, aClip, aIsClipped);
    if (Empty(band))
        return;
    const float ratio = aPaint.PPIRatio();
    const int32_t line = Device(TextLineHeight(), ratio);
    // A zero height would divide by zero when the first row is worked out below.
    if (line <= 0)
        return;
    // Scrolling moves the origin up and left, so x0 and y0 may lie outside the visible area.
    const int32_t x0 = aText.Left - Device(ScrollHorzPos(), ratio);
    const int32_t y0 = aText.Top - Device(ScrollVertPos(), ratio);
    // Edges are inclusive: x0 = 10 and a width of 100 give 109.
    const int32_t alignRight = x0 + Device(AlignWidth(), ratio) - 1;
    const uint8_t align = StyleInfoOf(*this).Computed.text_align;
    // Transparent text is skipped, while its selection and caret are still drawn.
    const bool colored = StyleInfoOf(*this).Computed.color.Value != ColorCode::Transparent;
    const TControlHost* host = Host();
    const bool caretShown = Focused() && (host == nullptr || host->ShowCaret());
    const int32_t caret = FEditor.CaretPos();
    const int32_t caretWidth = std::max(1, Device(1, ratio));
    // An empty text has no rows; its caret stands at the start of the first.
    const int32_t rows = std::max(FEditor.RowCount(), 1);
    // Starts at the first row that reaches into the band: with y0 = -40, a band top of 0 and a
    // line of 16 that is row 2, whose top is -8.
    for (int32_t row = std::max(0, (band.Top - y0) / line); row < rows; ++row) {
        const int32_t top = y0 + row * line;
        const int32_t bottom = top + line - 1;
        if (top > band.Bottom)
            break;
        QString text;
        int32_t start = 0;
        // Row 0 goes on without text so that an empty control still gets its caret.
        if (!FEditor.GetRowText(row, text, start) && row > 0)
            break;
        const int32_t width = text.isEmpty() ? 0 : aPaint.MeasureText(*this, text).X;
        int32_t left = x0;
        // With x0 = 10, alignRight = 109 and a width of 40, centered text starts at 40 and
        // right-aligned text at 70. A centered row wider than the area starts at x0.
        if (align == AlignCode::Center)
            left = x0 + std::max(0, (alignRight - x0 + 1 - width) / 2);
        else if (align == AlignCode::Right)
            left = alignRight - width + 1;
        if (!text.isEmpty() && colored)
            aPaint.TextOutClipped(*this, text, {left, top, left + width - 1, bottom}, band, true);
        // Gives the width of the row's text before a position, which is clamped to the row, so a
        // selection that begins or ends in another row covers this one from its start or to its
        // end.
        const auto prefix = [&](int32_t aPos) {
            const int32_t count = std::clamp(aPos - start, 0, static_cast<int32_t>(text.size()));
            return count == 0 ? 0 : aPaint.MeasureText(*this, text.left(count)).X;
        };
        const int32_t end = start + static_cast<int32_t>(text.size());
        if (FEditor.HasSelectedText() && FEditor.SelRight() >= start && end >= FEditor.SelLeft()) {
            const int32_t from = prefix(FEditor.SelLeft());
            const int32_t to = prefix(FEditor.SelRight());
            if (to > from)
                Invert(aPaint.Image(), {left + from, top, left + to - 1, bottom}, band);
        }
        // A break character lies between one row's end and the next row's start, so the caret
        // matches one row only: after a row covering 0 to 3 the next starts at 4.
        if (caretShown && caret >= start && caret <= end) {
            // At the right edge of the text before the caret, or at the row's left edge.
            const int32_t x = prefix(caret);
            const int32_t at = x > 0 ? left + x - 1 : left;
            Invert(aPaint.Image(), {at, top, at + caretWidth - 1, bottom}, band);
        }
    }
}
