#pragma once

#include <QImage>
#include <QRect>

// The faces of the form controls while the page keeps their own border styles: an edit box, a push
// button and the check-box and radio-button glyphs, in the themed look (flat, with an accent colour
// for focus and checks) or the classic one (three-dimensional bevels). Device pixels; aClip bounds
// the painting when aClipped.
namespace ControlLook {

struct TState {
    bool Themed = true;
    bool Disabled = false;
    bool Hot = false;
    bool Focused = false;
    bool Pressed = false;
    bool Checked = false;
};

void EditFrame(QImage& aImage, const QRect& aBox, const QRect& aClip, bool aClipped, const TState& aState);
void ButtonFace(QImage& aImage, const QRect& aBox, const QRect& aClip, bool aClipped, const TState& aState);
void CheckBox(QImage& aImage, const QRect& aGlyph, const QRect& aClip, bool aClipped, const TState& aState);
void RadioButton(QImage& aImage, const QRect& aGlyph, const QRect& aClip, bool aClipped,
                 const TState& aState);

// Colours of the looks as 0xRRGGBB, for their painters and tests.
inline constexpr uint32_t ButtonFaceRgb = 0xD4D0C8;
inline constexpr uint32_t ThemedButtonRgb = 0xE1E1E1;
inline constexpr uint32_t AccentRgb = 0x0078D7;
inline constexpr uint32_t DisabledFieldRgb = 0xF0F0F0;

} // namespace ControlLook
