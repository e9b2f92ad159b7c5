// The painting of INPUT and BUTTON: the control's own face while the page keeps its borders, the
// page's CSS box otherwise, then the text, the selection and the caret of a field, the caption of a
// button, the glyph of a check box or radio button and the image or frame of an image input.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlLook.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/ControlPaint.h"
#include "engine/elements/FormElements.h"
#include "engine/elements/InputElement.h"
#include "core/images/ImageFrame.h"
#include "core/images/ImageResource.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/NodeBoxes.h"

using namespace ControlPaint;

namespace {

// The text-decoration flags of the computed style.
namespace TextDecoration {
// Bits that can be combined: 5 is underline with line-through. No decoration appears as 0 or as
// None, so the code below tests for both.
constexpr uint8_t Underline = 1;
constexpr uint8_t Overline = 2;
constexpr uint8_t LineThrough = 4;
constexpr uint8_t None = 16;
} // namespace TextDecoration

} // namespace

bool TINPUT_Element::Draw(TBoxPaint& aPaint) {
    // A hidden input paints nothing, and the drawing methods below use Style() without checking
    // it, so the null test has to come first.
    if (FInputType == InputType::Hidden || Style() == nullptr)
        return true;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    // Skips a control that lies wholly outside the clip. The clip rectangle is used only when
    // clipped is set.
    if (clipped && !TNodeBoxes::Overlap(TNodeBoxes::GetFinalBorderRect(*this), clip))
        return true;
    switch (FInputType) {
    case InputType::Checkbox:
    case InputType::Radio:
        DrawGlyph(aPaint);
        break;
    case InputType::Submit:
    case InputType::Reset:
    case InputType::Button:
        DrawButton(aPaint, KeepsOwnBorders(*this, ControlBorderStyle::Button));
        break;
    case InputType::Image:
        DrawImage(aPaint);
        break;
    // Every type not named above is drawn as a text field, the file input included.
    default:
        DrawTextField(aPaint, KeepsOwnBorders(*this, ControlBorderStyle::Input));
        break;
    }
    return true;
}

// Paints from back to front: frame or CSS box, browse button of a file input, text, selection,
// caret. Selection and caret invert what is already there, so they must follow the text.
void TINPUT_Element::DrawTextField(TBoxPaint& aPaint, bool aOwnLook) {
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(*this);
    ControlLook::TState state;
    state.Themed = UseThemes();
    state.Disabled = FDisabled;
    state.Hot = Hot();
    state.Focused = Focused();
    state.Pressed = Clicked();
    if (aOwnLook)
        ControlLook::EditFrame(aPaint.Image(), ToQRect(border), ToQRect(clip), clipped, state);
    else
        aPaint.DrawElementBox(*this);
    // The frame has been drawn by now; invisibility holds back only what lies inside it.
    if (!Style()->Co_IsVisible)
        return;
    TIntRect box = TNodeBoxes::GetFinalContentsRect(*this);
    if (FInputType == InputType::File) {
        // The browse button at the right of the padding box; the text stops short of it.
        const TIntRect padding = TNodeBoxes::GetFinalPaddingRect(*this);
        const auto buttonWidth =
            static_cast<int32_t>(std::lround((ControlMetrics::ScrollBarWidth + 4) * aPaint.PPIRatio()));
        // The edges are inclusive, hence the + 1. The maximum keeps the button from starting left
        // of the content box when the field is narrower than the button.
        TIntRect button {std::max(box.Left, padding.Right - buttonWidth + 1), padding.Top, padding.Right,
                         padding.Bottom};
        if (!Empty(button)) {
            ControlLook::TState face = state;
            // A file input has two places for the focus. FFocusedText says that the text has it,
            // and then the button must not look focused.
            face.Focused = Focused() && !FFocusedText;
            ControlLook::ButtonFace(aPaint.Image(), ToQRect(button), ToQRect(clip), clipped, face);
            const TIntPoint dots = aPaint.MeasureText(*this, QStringLiteral("..."));
            // Centres the dots: in a button from 100 to 119, which is 20 pixels wide, dots 8
            // pixels wide start at 106.
            const TIntRect caption {button.Left + (button.Right - button.Left + 1 - dots.X) / 2,
                                    button.Top + (button.Bottom - button.Top + 1 - dots.Y) / 2, button.Right,
                                    button.Bottom};
            aPaint.TextOutClipped(*this, QStringLiteral("..."), caption, Clipped(button, clip, clipped),
                                  true);
        }
        // With the button starting at 100 the text ends at 98, which leaves one pixel free between
        // them.
        box.Right = std::min(box.Right, button.Left - 2);
    }
    // The browse button may have taken the whole width, so the test comes after the box was
    // shortened.
    if (Empty(box))
        return;
    const QString shown = ShownValue();
    // Measured on a fixed sample with a tall and a descending letter, so the line height does not
    // depend on the value and an empty field still gives its caret a height.
    const int32_t lineHeight = aPaint.MeasureText(*this, QStringLiteral("Xg")).Y;
    // Centred vertically: a box from 10 to 39 with a line of 16 starts the text at 17. A line
    // taller than the box starts at its top, not above it.
    const int32_t top = box.Top + std::max(0, (box.Bottom - box.Top + 1 - lineHeight) / 2);
    const auto indent = static_cast<int32_t>(StyleInfoOf(*this).Actual.text_indent);
    const int32_t runWidth = aPaint.MeasureText(*this, shown).X;
    // The scroll position is held in unscaled pixels and multiplied here: 20 at a ratio of 1.5
    // moves the text 30 pixels to the left.
    int32_t left = box.Left + indent - static_cast<int32_t>(std::lround(FScrollPos * aPaint.PPIRatio()));
    const TComputedStyleRecord& c = StyleInfoOf(*this).Computed;
    // Right alignment replaces both indent and scroll offset. The last pixel of the run falls on
    // the right edge: with an edge at 199 and a width of 50 the run covers 150 to 199.
    if (FInputType != InputType::File && c.text_align == AlignCode::Right)
        left = box.Right - runWidth + 1;
    const TIntRect run {left, top, left + runWidth - 1, top + lineHeight - 1};
    const TIntRect textClip = Clipped(box, clip, clipped);
    if (Empty(textClip))
        return;
    if (!shown.isEmpty() && c.color.Value != ColorCode::Transparent) {
        aPaint.TextOutClipped(*this, shown, run, textClip, true);
        if (HasSelectedText()) {
            // The ends come from measuring the text before them. Prefixes of 10 and 30 pixels with
            // left at 100 invert 110 to 129; the - 1 keeps the right edge inclusive.
            const int32_t from = left + aPaint.MeasureText(*this, shown.left(SelLeft())).X;
            const int32_t to = left + aPaint.MeasureText(*this, shown.left(SelRight())).X - 1;
            Invert(aPaint.Image(), {from, run.Top, to, run.Bottom}, textClip);
        }
    }
    const TControlHost* host = Host();
    // Without a host nothing controls the blinking, so the caret stays visible.
    const bool caretShown = host == nullptr || host->ShowCaret();
    if (Focused() && caretShown && (FInputType != InputType::File || FFocusedText)) {
        // The caret stands behind FCaretPos characters; a position below 1 puts it at the start of
        // the run.
        const int32_t at = FCaretPos < 1 ? 0 : aPaint.MeasureText(*this, shown.left(FCaretPos)).X;
        // The width follows the pixel ratio, 2 pixels at a ratio of 2, but does not fall below
        // one, or the caret would vanish at small ratios.
        const auto width = std::max(1, static_cast<int32_t>(std::lround(aPaint.PPIRatio())));
        Invert(aPaint.Image(), {left + at, run.Top, left + at + width - 1, run.Bottom}, textClip);
    }
}

void TINPUT_Element::DrawButton(TBoxPaint& aPaint, bool aOwnLook) {
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(*this);
    // The control's own face receives the focus as part of its state. The CSS box knows nothing of
    // it, so that branch draws the focus frame itself.
    if (aOwnLook) {
        ControlLook::TState state;
        state.Themed = UseThemes();
        state.Disabled = FDisabled;
        state.Hot = Hot();
        state.Focused = Focused();
        state.Pressed = Clicked();
        ControlLook::ButtonFace(aPaint.Image(), ToQRect(border), ToQRect(clip), clipped, state);
    } else {
        aPaint.DrawElementBox(*this);
        if (Focused() && !FDisabled && MustDrawFocus())
            aPaint.DrawFocusFrame(*this, TNodeBoxes::GetFinalPaddingRect(*this));
    }
    const TComputedStyleRecord& c = StyleInfoOf(*this).Computed;
    if (FValue.isEmpty() || c.color.Value == ColorCode::Transparent || !Style()->Co_IsVisible)
        return;
    const TIntRect padding = TNodeBoxes::GetFinalPaddingRect(*this);
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    const TIntPoint size = aPaint.MeasureText(*this, FValue);
    const int32_t lineHeight = aPaint.MeasureText(*this, QStringLiteral("Xg")).Y;
    // Centred in the padding box; a pressed face moves its caption by a pixel.
    const int32_t shift = Clicked() && aOwnLook ? 1 : 0;
    // The horizontal centre comes from the padding box, the vertical one from the content box. A
    // caption 80 pixels wide in a padding box from 0 to 99 starts at 10, or at 11 while pressed.
    // One that is too wide starts at the left edge and is cut at the right.
    const int32_t left = padding.Left + std::max(0, (padding.Right - padding.Left + 1 - size.X) / 2) + shift;
    const int32_t top =
        content.Top + std::max(0, (content.Bottom - content.Top + 1 - lineHeight) / 2) + shift;
    const TIntRect caption {left, top, left + size.X - 1, top + lineHeight - 1};
    aPaint.TextOutClipped(*this, FValue, caption, Clipped(padding, clip, clipped), true);
    DrawCaptionDecorations(aPaint, caption, Clipped(padding, clip, clipped), clipped);
}

void TINPUT_Element::DrawCaptionDecorations(TBoxPaint& aPaint, const TIntRect& aCaption,
                                            const TIntRect& aClip, bool aClipped) const {
    const uint8_t flags = StyleInfoOf(*this).Computed.text_decoration;
    const TTextInfo* font = LayoutValues().TextInfo;
    // Older pages decorate button captions only in quirks mode.
    if (flags == TextDecoration::None || flags == 0 || font == nullptr || !FDocModeLoose)
        return;
    const float r = aPaint.PPIRatio();
    const float ascent = r * font->Ascent;
    const float descent = r * font->Descent;
    // A fifth of the descent: a descent of 15 gives 3 rows and one of 4 gives a single row. The
    // test below keeps the line from rounding to nothing.
    int32_t thickness = static_cast<int32_t>(std::lround(descent * 0.2f));
    if (thickness < 2)
        thickness = 1;
    // Offsets count upwards from the baseline. With an ascent of 12 the overline lies at 11 and
    // the line-through at 3; the underline is negative and so falls below the baseline.
    std::vector<int32_t> offsets;
    if ((flags & TextDecoration::Overline) != 0)
        offsets.push_back(static_cast<int32_t>(std::lround(ascent - 1)));
    if ((flags & TextDecoration::LineThrough) != 0)
        offsets.push_back(static_cast<int32_t>(std::lround(ascent * 0.33f)) - 1);
    if ((flags & TextDecoration::Underline) != 0) {
        // Half the space that the line leaves in the descent, but at least 2 and no more than the
        // ascent. A descent of 4 with a thickness of 1 gives 2, stored as -2.
        int32_t below = static_cast<int32_t>(std::lround((descent - static_cast<float>(thickness)) * 0.5f));
        if (below < 3)
            below = 2;
        offsets.push_back(-std::min(static_cast<int32_t>(std::lround(ascent)), below));
    }
    QPainter painter(&aPaint.Image());
    // Red sits in the lowest byte and blue in the third, so 0x0000FF is pure red. Passing the
    // number straight to QColor would swap red and blue.
    const auto bgr = static_cast<uint32_t>(StyleInfoOf(*this).Computed.color.Value);
    const QColor color(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                       static_cast<int>((bgr >> 16) & 0xFFu));
    // The height of the lines comes from the laid-out baseline; the caption rectangle gives only
    // their left and right ends.
    const int32_t baseline = LayoutValues().FinalCoords.baseline;
    for (const int32_t offset : offsets)
        for (int32_t row = 0; row < thickness; ++row) {
            // Rows go downwards from the offset: baseline 100, offset 11 and thickness 3 paint
            // rows 89, 90 and 91.
            const int32_t y = baseline - offset + row;
            TIntRect line {aCaption.Left, y, aCaption.Right, y};
            if (aClipped)
                line = TNodeBoxes::Intersect(line, aClip);
            if (!Empty(line))
                painter.fillRect(ToQRect(line), color);
        }
}

void TINPUT_Element::DrawGlyph(TBoxPaint& aPaint) {
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(*this);
    // The glyph is 13 pixels at a ratio of 1; at 1.5 it is 19.5, rounded to 20.
    const auto glyphSize = static_cast<int32_t>(std::lround(13 * aPaint.PPIRatio()));
    const int32_t boxWidth = border.Right - border.Left + 1;
    const int32_t boxHeight = border.Bottom - border.Top + 1;
    // Centred in the border box; a box narrower than the glyph shows it from its left, as wide as
    // the box.
    const int32_t width = std::min(glyphSize, boxWidth);
    const int32_t height = std::min(glyphSize, boxHeight);
    // A box of 21 pixels puts a glyph of 13 four pixels in; a box of 10 starts it at the edge with
    // a width of 10.
    const int32_t left = border.Left + (glyphSize < boxWidth ? (boxWidth - glyphSize) / 2 : 0);
    const int32_t top = border.Top + (glyphSize < boxHeight ? (boxHeight - glyphSize) / 2 : 0);
    // This QRect takes a width and a height, not the inclusive edges of TIntRect.
    const QRect glyph(left, top, width, height);
    ControlLook::TState state;
    state.Themed = UseThemes();
    state.Disabled = FDisabled;
    // A disabled glyph does not light up under the pointer.
    state.Hot = Hot() && !FDisabled;
    state.Checked = FChecked;
    state.Pressed = Clicked();
    if (FInputType == InputType::Checkbox)
        ControlLook::CheckBox(aPaint.Image(), glyph, ToQRect(clip), clipped, state);
    else
        ControlLook::RadioButton(aPaint.Image(), glyph, ToQRect(clip), clipped, state);
    // The focus frame lies two pixels outside the border box on each side and is drawn last, over
    // the glyph's surroundings.
    if (Focused())
        aPaint.DrawFocusFrame(*this, {border.Left - 2, border.Top - 2, border.Right + 2, border.Bottom + 2});
}

void TINPUT_Element::DrawImage(TBoxPaint& aPaint) {
    aPaint.DrawElementBox(*this);
    if (!Style()->Co_IsVisible)
        return;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    if (Empty(content))
        return;
    // Once the image is decoded this branch always returns, so neither the grey frame nor the
    // alternative text can appear with it, even when no frame comes back.
    if (FImageElement != nullptr && FImageElement->HasImage()) {
        if (const auto frame = FImageElement->FrameAt(aPaint.NowMs()); frame != nullptr) {
            QPainter painter(&aPaint.Image());
            frame->DrawImage(painter, ToQRect(content), aPaint.PPIRatio(), clipped, ToQRect(clip));
        }
        return;
    }
    // No image: a grey frame, and the alternative text one pixel inside it.
    if (content.Right - content.Left >= 1 && content.Bottom - content.Top >= 1) {
        // The painter lives only in this block: Qt allows one active painter on an image at a
        // time, and the text below paints on the same one.
        QPainter painter(&aPaint.Image());
        if (clipped)
            painter.setClipRect(ToQRect(clip));
        const QColor light = QColor::fromRgb(192, 192, 192);
        const QColor dark = QColor::fromRgb(141, 141, 141);
        // The light colour goes on the top and left, the dark one on the bottom and right. In a
        // box from 0 to 9 the lines run from 0 to 8. The dark lines come later and take the
        // corners they share with the light ones.
        painter.fillRect(QRect(QPoint(content.Left, content.Top), QPoint(content.Right - 1, content.Top)),
                         light);
        painter.fillRect(QRect(QPoint(content.Left, content.Top), QPoint(content.Left, content.Bottom - 1)),
                         light);
        painter.fillRect(
            QRect(QPoint(content.Left, content.Bottom - 1), QPoint(content.Right - 1, content.Bottom - 1)),
            dark);
        painter.fillRect(
            QRect(QPoint(content.Right - 1, content.Top), QPoint(content.Right - 1, content.Bottom - 1)),
            dark);
    }
    if (FAlt.isEmpty() || StyleInfoOf(*this).Computed.color.Value == ColorCode::Transparent)
        return;
    // One pixel is taken off each side, so a box of two pixels becomes empty and the test below
    // drops the text.
    content = {content.Left + 1, content.Top + 1, content.Right - 1, content.Bottom - 1};
    const TIntRect textClip = Clipped(content, clip, clipped);
    if (!Empty(textClip))
        aPaint.TextOutClipped(*this, FAlt, content, textClip, true);
}

bool TBUTTON_Element::Draw(TBoxPaint& aPaint) {
    if (Style() == nullptr)
        return true;
    // With the page's own borders the CSS box is the whole face. No caption is drawn in either
    // branch, unlike DrawButton, since this element has no value text to paint here.
    if (!KeepsOwnBorders(*this, ControlBorderStyle::Button)) {
        aPaint.DrawElementBox(*this);
        if (Focused() && !FDisabled && MustDrawFocus())
            aPaint.DrawFocusFrame(*this, TNodeBoxes::GetFinalPaddingRect(*this));
        return true;
    }
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(*this);
    if (clipped && !TNodeBoxes::Overlap(border, clip))
        return true;
    ControlLook::TState state;
    state.Themed = UseThemes();
    state.Disabled = Disabled();
    state.Hot = Hot();
    state.Focused = Focused();
    state.Pressed = Clicked();
    ControlLook::ButtonFace(aPaint.Image(), ToQRect(border), ToQRect(clip), clipped, state);
    // The face hides nothing of its content's decorations, which the CSS box would have drawn.
    const uint8_t decoration = StyleInfoOf(*this).Computed.text_decoration;
    if (decoration != TextDecoration::None && decoration != 0)
        aPaint.DrawTextDecorations(*this);
    return true;
}
