#pragma once

#include <cstdint>

#include <QRect>
#include <QSize>
#include <Qt>

// The image viewer's scale is kept in thousandths: 1000 shows the picture at its size.
inline constexpr int32_t ZoomMin = 1;
inline constexpr int32_t ZoomMax = 3000;
inline constexpr int32_t ZoomActual = 1000;

// The scale that fits a picture of aImage into aBox: the smaller of the two axes' scales, each
// rounded half away from zero and held to ZoomMin..ZoomActual: a large picture shrinks to fit and a
// small one keeps its size, as blowing it up only blurs it. An axis with a size below 1 on either
// side counts as 1000.
[[nodiscard]] int32_t FitZoom(QSize aBox, QSize aImage);

// aImage shown at aZoom thousandths, each side rounded half away from zero.
[[nodiscard]] QSize ZoomedSize(QSize aImage, int32_t aZoom);

// Where a picture of aImage is drawn on a screen of aScreen: as large as fits with its proportions
// kept, centred across the spare width or height; the whole screen for the same proportions or an
// empty picture.
[[nodiscard]] QRect FullScreenPlacement(QSize aScreen, QSize aImage);

// How the viewer stretches a picture: smoothly, blending neighbouring pixels, with the high-quality
// setting on; else by repeating or dropping pixels, which is faster.
[[nodiscard]] constexpr Qt::TransformationMode StretchMode(bool aHQViewer) {
    return aHQViewer ? Qt::SmoothTransformation : Qt::FastTransformation;
}
