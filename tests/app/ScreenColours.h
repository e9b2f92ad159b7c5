#pragma once

#include <QImage>
#include <QRect>

// The bounding box of the pixels of exactly aColour inside aArea of aScreen; null for none.
[[nodiscard]] inline QRect ColourBox(const QImage& aScreen, const QRect& aArea, QRgb aColour) {
    QRect box;
    const QRect area = aArea.intersected(aScreen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == aColour)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}
