#pragma once

#include "core/images/ImageDecoder.h"

class TGIFParser;

// Decodes the frames of a parsed GIF file and composes them on its logical screen as shown: each
// frame is drawn over what the previous frame's disposal method left (0 and 1 keep it, 2 clears
// its rectangle to transparent, 3 restores what was there before it). Frames stop at the first
// malformed image and at the caps of aLimits.
[[nodiscard]] bool DecodeGIFFrames(const QByteArray& aData, const TGIFParser& aParser,
                                   const TImageLimits& aLimits, TDecodedImage& aImage);
