/*
 * Draws the parts of a track bar from images. ItemCustomDraw answers true to leave a part to the
 * style and false when it has drawn the part itself. The channel step records FGrooveY and the
 * thumb step centres on it, so the channel must be handled before the thumb.
 */
#include "ui/BlueTrackBar.h"

#include <algorithm>

#include <QPainter>

namespace {

// An image without alpha is keyed on the colour of its bottom-left pixel, as bitmaps with a
// transparent colour are.
QImage Keyed(const QImage& aImage) {
    // An image with an alpha channel already carries its own transparency.
    if (aImage.isNull() || aImage.hasAlphaChannel())
        return aImage;
    // This format stores one QRgb per pixel, which the cast of the scan line relies on.
    QImage keyed = aImage.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return keyed;
}

} // namespace

TBlueTrackBar::TBlueTrackBar(Qt::Orientation aOrientation, QWidget* aParent)
    : TTrackBarEx(aOrientation, aParent) {}

void TBlueTrackBar::SetThumbBitmap(const QImage& aValue) {
    FThumbBtm = Keyed(aValue);
    update();
}

void TBlueTrackBar::SetPlusBitmap(const QImage& aValue) {
    FPlusBtm = Keyed(aValue);
    update();
}

void TBlueTrackBar::SetMinusBitmap(const QImage& aValue) {
    FMinusBtm = Keyed(aValue);
    update();
}

bool TBlueTrackBar::ItemCustomDraw(TTrackBarExItem aItem, QPainter& aPainter, const QRect& aRect,
                                   QStyle::State) {
    const int left = aRect.left();
    // One past the last column, unlike QRect::right(): left 10 and width 100 give 110.
    const int right = aRect.left() + aRect.width();
    switch (aItem) {
    case TTrackBarExItem::tbiTics:
        return true;
    case TTrackBarExItem::tbiChannel: {
        // Recorded even when the signs are missing, because a thumb image still needs it.
        FGrooveY = height() / 2;
        if (FPlusBtm.isNull() || FMinusBtm.isNull())
            return true;
        const QRgb colours[] = {GrooveLight, GrooveDark, GrooveLight};
        for (int i = 0; i < 3; ++i) {
            aPainter.setPen(QColor::fromRgb(colours[i]));
            aPainter.drawLine(left, FGrooveY - 1 + i, right, FGrooveY - 1 + i);
        }
        // The minus sign ends on the channel's first column: with left 12 and an image 10 wide it
        // starts at 3 and covers 3 to 12. It is never pushed past the widget's left edge.
        const int minusX = std::max(0, left - FMinusBtm.width() + 1);
        aPainter.drawImage(minusX, FGrooveY - FMinusBtm.height() / 2, FMinusBtm);
        // The plus sign starts at the channel's end but is pulled back to fit: in a widget 200
        // wide, a sign 10 wide starts at 190 at the latest.
        const int plusX = std::min(right, width() - FPlusBtm.width());
        aPainter.drawImage(plusX, FGrooveY - FPlusBtm.height() / 2, FPlusBtm);
        return false;
    }
    case TTrackBarExItem::tbiThumb:
        if (FThumbBtm.isNull())
            return true;
        // With left 20, width 11 and an image 8 wide, this gives 20 + (32 - 20 - 8) / 2 = 22.
        aPainter.drawImage(left + (right + 1 - left - FThumbBtm.width()) / 2,
                           FGrooveY - FThumbBtm.height() / 2, FThumbBtm);
        return false;
    }
    return true;
}
