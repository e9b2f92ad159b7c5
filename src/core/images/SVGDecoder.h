#pragma once

#include <QByteArray>

#include "core/images/ImageDecoder.h"

// Draws an SVG document once, at its own width and height (its view box's when it gives none, else
// 300 by 150), into a single frame. False for bytes that are no SVG, a picture beyond the limits,
// or a document that names another file (an image or a font by address): a page's picture reads
// nothing from the disk or the network.
[[nodiscard]] bool DecodeSVG(const QByteArray& aData, const TImageLimits& aLimits, TDecodedImage& aImage);
