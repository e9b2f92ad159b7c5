#include "engine/paint/PixelScroll.h"

#include <cstdlib>
#include <cstring>

#include <QImage>

QRect TPixelScroll::Shift(QImage& aImage, const QRect& aArea, int32_t aDown) {
    const QRect area = aArea & aImage.rect();
    if (aDown == 0 || area.isEmpty())
        return {};
    if (std::abs(aDown) >= area.height())
        return area;
    const int32_t bytesPerPixel = aImage.depth() / 8;
    const auto rowBytes = static_cast<std::size_t>(area.width() * bytesPerPixel);
    const auto column = static_cast<std::size_t>(area.left() * bytesPerPixel);
    const int32_t kept = area.height() - std::abs(aDown);
    // Rows are copied away from the side they move to, so that each is read before it is written.
    for (int32_t i = 0; i < kept; ++i) {
        const int32_t to = aDown < 0 ? area.top() + i : area.bottom() - i;
        std::memcpy(aImage.scanLine(to) + column, aImage.constScanLine(to - aDown) + column, rowBytes);
    }
    return aDown < 0 ? QRect(area.left(), area.bottom() + aDown + 1, area.width(), -aDown)
                     : QRect(area.left(), area.top(), area.width(), aDown);
}
