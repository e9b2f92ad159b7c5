#include "shell/SpeedDialLayout.h"

#include <cmath>

namespace {

// Rounded to the nearest whole pixel, halves away from zero, in single precision.
int32_t Nearest(int32_t aPixelsPerInch, int32_t aSize, int32_t aPerInch) {
    return int32_t(std::lround(float(aPixelsPerInch) * float(aSize) / float(aPerInch)));
}

} // namespace

TSpeedDialLayout::TItemSize TSpeedDialLayout::ItemSize(int32_t aSetting, int32_t aPixelsPerInch) {
    switch (aSetting) {
    case 0:
        return {Nearest(aPixelsPerInch, 250, 192), Nearest(aPixelsPerInch, 200, 192),
                Nearest(aPixelsPerInch, 15, 192)};
    case 1:
        return {Nearest(aPixelsPerInch, 500, 288), Nearest(aPixelsPerInch, 400, 288),
                Nearest(aPixelsPerInch, 30, 288)};
    default:
        return {250 * aPixelsPerInch / 96, 200 * aPixelsPerInch / 96, 15 * aPixelsPerInch / 96};
    }
}

int32_t TSpeedDialLayout::Gap(int32_t aPixelsPerInch) {
    return 20 * aPixelsPerInch / 96;
}

QPoint TSpeedDialLayout::ItemPosition(int32_t aIndex, int32_t aColumns, int32_t aRows, QSize aItem,
                                      QSize aPanel, int32_t aGap) {
    if (aColumns <= 0)
        return {};
    // Integer division rounds toward zero, so a negative margin stays centred as well.
    const int32_t marginX = (aPanel.width() - aItem.width() * aColumns - aGap * (aColumns + 1)) / 2;
    const int32_t marginY = (aPanel.height() - aItem.height() * aRows - aGap * (aRows + 1)) / 2;
    const int32_t row = aIndex / aColumns;
    const int32_t column = aIndex % aColumns;
    return {aGap + marginX + column * (aGap + aItem.width()), aGap + marginY + row * (aGap + aItem.height())};
}

QRect TSpeedDialLayout::BkgImageRect(QSize aImage, QSize aPanel, TPlacement aPlacement, bool aCentre) {
    if (aImage.isEmpty() || aPanel.isEmpty())
        return {};
    switch (aPlacement) {
    case TPlacement::Proportional: {
        const double imageRatio = double(aImage.width()) / aImage.height();
        const double panelRatio = double(aPanel.width()) / aPanel.height();
        QSize size = aPanel;
        if (imageRatio > panelRatio)
            size.setHeight(int32_t(std::lround(aPanel.width() / imageRatio)));
        else if (imageRatio < panelRatio)
            size.setWidth(int32_t(std::lround(aPanel.height() * imageRatio)));
        if (!aCentre)
            return {QPoint(0, 0), size};
        return {QPoint((aPanel.width() - size.width()) / 2, (aPanel.height() - size.height()) / 2), size};
    }
    case TPlacement::Stretched:
        return {QPoint(0, 0), aPanel};
    case TPlacement::Centred:
        return {QPoint((aPanel.width() - aImage.width()) / 2, (aPanel.height() - aImage.height()) / 2),
                aImage};
    case TPlacement::TopLeft:
        return {QPoint(0, 0), aImage};
    }
    return {};
}
