/*
 * Draws a small flag in one of sixteen fixed colours, afresh on each call, and answers an index
 * out of range with a null image.
 */
#include "mail/dialogs/LabelPictures.h"

#include <array>

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr std::array<QRgb, LabelPictureCount> FlagColours {
    0xFFD32F2F, 0xFFF57C00, 0xFFFBC02D, 0xFF388E3C, 0xFF0097A7, 0xFF1976D2, 0xFF7B1FA2, 0xFFC2185B,
    0xFF5D4037, 0xFF616161, 0xFF00796B, 0xFFAFB42B, 0xFF512DA8, 0xFFE64A19, 0xFF455A64, 0xFF000000,
};

} // namespace

QImage LabelPicture(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= LabelPictureCount)
        return {};
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so the background must be cleared
    // before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    // At x 3.5 the pen of width 1 fills just the column from 3 to 4.
    painter.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
    painter.setBrush(QColor::fromRgb(FlagColours.at(static_cast<size_t>(aIndex))));
    painter.drawPolygon(
        QPolygonF({QPointF(4, 2), QPointF(14, 2), QPointF(11, 6), QPointF(14, 10), QPointF(4, 10)}));
    return image;
}
