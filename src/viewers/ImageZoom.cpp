/*
 * Computes the viewer's scales and rectangles from sizes alone and keeps no state. FitZoom yields
 * a scale in the thousandths that ZoomedSize takes, so one can feed the other. FullScreenPlacement
 * uses no scale: it compares proportions and, unlike FitZoom, also enlarges small pictures.
 */
#include "viewers/ImageZoom.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t RoundHalfAway(double aValue) {
    return static_cast<int32_t>(std::round(aValue));
}

int32_t AxisZoom(int aBox, int aImage) {
    if (aBox < 1 || aImage < 1)
        return ZoomActual;
    return RoundHalfAway(static_cast<double>(aBox) / aImage * ZoomActual);
}

} // namespace

int32_t FitZoom(QSize aBox, QSize aImage) {
    const int32_t zoom =
        std::min(AxisZoom(aBox.width(), aImage.width()), AxisZoom(aBox.height(), aImage.height()));
    // A 1600 x 900 picture in an 800 x 600 box gives 500 and 667, so 500 wins. A side of 5000 in a
    // box of 1 rounds to 0, which the clamp lifts to 1.
    return std::clamp(zoom, ZoomMin, ZoomActual);
}

QSize ZoomedSize(QSize aImage, int32_t aZoom) {
    const double scale = static_cast<double>(aZoom) / ZoomActual;
    return {RoundHalfAway(aImage.width() * scale), RoundHalfAway(aImage.height() * scale)};
}

QRect FullScreenPlacement(QSize aScreen, QSize aImage) {
    if (aScreen.isEmpty() || aImage.isEmpty())
        return QRect(QPoint(0, 0), aScreen);
    const double screenRatio = static_cast<double>(aScreen.width()) / aScreen.height();
    const double imageRatio = static_cast<double>(aImage.width()) / aImage.height();
    if (imageRatio < screenRatio) {
        // A 1000 x 1000 picture on a 1920 x 1080 screen becomes 1080 wide and starts at (1920 -
        // 1080) / 2 = 420.
        const int width = RoundHalfAway(aScreen.height() * imageRatio);
        return {(aScreen.width() - width) / 2, 0, width, aScreen.height()};
    }
    if (imageRatio > screenRatio) {
        const int height = RoundHalfAway(aScreen.width() / imageRatio);
        return {0, (aScreen.height() - height) / 2, aScreen.width(), height};
    }
    return QRect(QPoint(0, 0), aScreen);
}
