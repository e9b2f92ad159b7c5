/*
 * Paints control faces straight into a QImage. Each of the four public functions opens its own
 * painter, which applies the clip and ends when the function returns, so nothing carries over
 * between calls. The state picks the colours through chained conditions in which the first match
 * wins. The background is filled first, then the border, then any check mark, dot or focus outline
 * on top.
 */
#include "engine/elements/ControlLook.h"

#include <QPainter>
#include <QPainterPath>

namespace ControlLook {

namespace {

// QColor::fromRgb ignores the alpha byte and yields an opaque colour, so plain 0xRRGGBB constants
// work here.
QColor Rgb(uint32_t aRgb) {
    return QColor::fromRgb(aRgb);
}

// A painter on aImage bound to the clip.
class TClippedPainter : public QPainter {
public:
    TClippedPainter(QImage& aImage, const QRect& aClip, bool aClipped) : QPainter(&aImage) {
        if (aClipped)
            setClipRect(aClip);
    }
};

// The classic bevel: two one-pixel rings, each with its top-left and bottom-right colours.
void Bevel(QPainter& aPainter, const QRect& aBox, uint32_t aOuterTL, uint32_t aOuterBR, uint32_t aInnerTL,
           uint32_t aInnerBR) {
    const auto ring = [&](const QRect& r, uint32_t aTL, uint32_t aBR) {
        // A box two pixels wide or high leaves an empty inner ring, which must not be drawn.
        if (r.width() <= 0 || r.height() <= 0)
            return;
        aPainter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Rgb(aTL));
        aPainter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Rgb(aTL));
        // The bottom and right edges come last and therefore own the top-right and bottom-left
        // corner pixels. QRect's right() and bottom() are the last pixels inside the box, so the
        // edges stay within it.
        aPainter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Rgb(aBR));
        aPainter.fillRect(QRect(r.right(), r.top(), 1, r.height()), Rgb(aBR));
    };
    ring(aBox, aOuterTL, aOuterBR);
    ring(aBox.adjusted(1, 1, -1, -1), aInnerTL, aInnerBR);
}

void Frame(QPainter& aPainter, const QRect& aBox, uint32_t aRgb) {
    aPainter.fillRect(QRect(aBox.left(), aBox.top(), aBox.width(), 1), Rgb(aRgb));
    aPainter.fillRect(QRect(aBox.left(), aBox.bottom(), aBox.width(), 1), Rgb(aRgb));
    aPainter.fillRect(QRect(aBox.left(), aBox.top(), 1, aBox.height()), Rgb(aRgb));
    aPainter.fillRect(QRect(aBox.right(), aBox.top(), 1, aBox.height()), Rgb(aRgb));
}

void CheckMark(QPainter& aPainter, const QRect& aGlyph, const QColor& aColor) {
    // The stroke grows with the glyph but never drops below 1.5: a glyph 14 wide gets 2, one 7
    // wide gets 1.5.
    QPen pen(aColor, std::max(1.5, aGlyph.width() / 7.0));
    aPainter.setPen(pen);
    aPainter.setRenderHint(QPainter::Antialiasing);
    // A 20 by 20 glyph at the origin gives the area from (4, 4) to (16, 15), and the mark runs
    // from (4, 9.5) through (8.8, 15) to (16, 4).
    const QRectF r = QRectF(aGlyph).adjusted(aGlyph.width() * 0.2, aGlyph.height() * 0.2,
                                             -aGlyph.width() * 0.2, -aGlyph.height() * 0.25);
    QPainterPath path;
    path.moveTo(r.left(), r.center().y());
    path.lineTo(r.left() + r.width() * 0.4, r.bottom());
    path.lineTo(r.right(), r.top());
    aPainter.drawPath(path);
}

} // namespace

void EditFrame(QImage& aImage, const QRect& aBox, const QRect& aClip, bool aClipped, const TState& aState) {
    TClippedPainter p(aImage, aClip, aClipped);
    if (aState.Themed) {
        p.fillRect(aBox, Rgb(aState.Disabled ? DisabledFieldRgb : 0xFFFFFF));
        // Disabled outranks focus, and focus outranks hover.
        const uint32_t border = aState.Disabled  ? 0xCCCCCC
                                : aState.Focused ? AccentRgb
                                : aState.Hot     ? 0x171717
                                                 : 0x7A7A7A;
        Frame(p, aBox, border);
        return;
    }
    p.fillRect(aBox, Rgb(aState.Disabled ? ButtonFaceRgb : 0xFFFFFF));
    // Dark top-left and light bottom-right edges make the field look sunken.
    Bevel(p, aBox, 0x808080, 0xFFFFFF, 0x404040, ButtonFaceRgb);
}

void ButtonFace(QImage& aImage, const QRect& aBox, const QRect& aClip, bool aClipped, const TState& aState) {
    TClippedPainter p(aImage, aClip, aClipped);
    if (aState.Themed) {
        p.fillRect(aBox, Rgb(aState.Pressed ? 0xCCE4F7 : aState.Hot ? 0xE5F1FB : ThemedButtonRgb));
        // Focus, hover and press share the accent border; only the disabled state overrides them.
        const uint32_t border = aState.Disabled                                  ? 0xBFBFBF
                                : aState.Focused || aState.Hot || aState.Pressed ? AccentRgb
                                                                                 : 0xADADAD;
        Frame(p, aBox, border);
        return;
    }
    p.fillRect(aBox, Rgb(ButtonFaceRgb));
    // Pressing swaps the light and dark sides, so the raised face turns into a sunken one.
    if (aState.Pressed)
        Bevel(p, aBox, 0x404040, 0xFFFFFF, 0x808080, ButtonFaceRgb);
    else
        Bevel(p, aBox, 0xFFFFFF, 0x404040, ButtonFaceRgb, 0x808080);
    if (aState.Focused && aBox.width() > 8 && aBox.height() > 8) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        // An outline drawn with a one-pixel pen extends one pixel past the rectangle's width and
        // height, hence 4 on the far sides against 3 on the near ones. In a box 20 wide it covers
        // columns 3 to 16, leaving three clear on each side.
        p.drawRect(aBox.adjusted(3, 3, -4, -4));
    }
}

void CheckBox(QImage& aImage, const QRect& aGlyph, const QRect& aClip, bool aClipped, const TState& aState) {
    TClippedPainter p(aImage, aClip, aClipped);
    if (aState.Themed) {
        // A disabled checked box is not filled with the accent; it keeps the disabled field colour
        // and shows a grey mark instead of a white one.
        const bool filled = aState.Checked && !aState.Disabled;
        p.fillRect(aGlyph, filled ? Rgb(AccentRgb) : Rgb(aState.Disabled ? DisabledFieldRgb : 0xFFFFFF));
        Frame(p, aGlyph, filled ? AccentRgb : aState.Disabled ? 0xCCCCCC : aState.Hot ? AccentRgb : 0x333333);
        if (aState.Checked)
            CheckMark(p, aGlyph, aState.Disabled ? Rgb(0xCCCCCC) : Qt::white);
        return;
    }
    p.fillRect(aGlyph, Rgb(aState.Disabled || aState.Pressed ? ButtonFaceRgb : 0xFFFFFF));
    Bevel(p, aGlyph, 0x808080, 0xFFFFFF, 0x404040, ButtonFaceRgb);
    if (aState.Checked)
        CheckMark(p, aGlyph.adjusted(1, 1, -1, -1), aState.Disabled ? Rgb(0x808080) : Qt::black);
}

void RadioButton(QImage& aImage, const QRect& aGlyph, const QRect& aClip, bool aClipped,
                 const TState& aState) {
    TClippedPainter p(aImage, aClip, aClipped);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on the pixel row, so it stays inside the
    // glyph box.
    const QRectF circle = QRectF(aGlyph).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor dot = aState.Disabled ? Rgb(0x808080) : aState.Themed ? Rgb(AccentRgb) : QColor(Qt::black);
    if (aState.Themed) {
        p.setPen(QPen(Rgb(aState.Disabled                ? 0xCCCCCC
                          : aState.Checked || aState.Hot ? AccentRgb
                                                         : 0x333333),
                      1));
        p.setBrush(Rgb(aState.Disabled ? DisabledFieldRgb : 0xFFFFFF));
    } else {
        p.setPen(QPen(Rgb(0x808080), 1));
        p.setBrush(Rgb(aState.Disabled || aState.Pressed ? ButtonFaceRgb : 0xFFFFFF));
    }
    p.drawEllipse(circle);
    if (aState.Checked) {
        // Without this the outline pen would still be active and would enlarge the dot.
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        // For a glyph 13 wide the circle is 12 wide and the inset 3.9, which leaves a dot 4.2
        // wide.
        const double inset = aGlyph.width() * 0.3;
        p.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
}

} // namespace ControlLook
