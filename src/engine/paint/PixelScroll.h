#pragma once

#include <cstdint>

#include <QRect>

class QImage;

// Moves the pixels of a painted page in its buffer as a scroll by whole device pixels moves every
// box, so that a wheel step paints only the strip it uncovers instead of the whole viewport.
class TPixelScroll {
public:
    // Moves the pixels of aArea (clipped to aImage) aDown rows, up when negative, and answers the
    // part of aArea that holds no page pixels any more: the uncovered strip, all of aArea when the
    // move is as high as it, nothing when aDown is zero.
    [[nodiscard]] static QRect Shift(QImage& aImage, const QRect& aArea, int32_t aDown);
};
