#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>

#include "core/images/ImageFileType.h"
#include "core/images/ImageFrame.h"

// What one image may cost once decoded. A picture larger than MaxPixels is refused; an animation
// stops at MaxFrames frames, or before the frame that would take all its frames beyond
// MaxTotalPixels, and keeps the frames read so far. Every frame is a whole picture of 4 bytes a
// pixel, so the defaults hold an image to 400 MB.
struct TImageLimits {
    int64_t MaxPixels = 100'000'000;
    int64_t MaxTotalPixels = 100'000'000;
    int32_t MaxFrames = 2000;
};

// A decoded image: its frames, composed as shown (each GIF frame drawn over what its predecessor's
// disposal method left), with the delay of each in milliseconds and the disposal method of each
// GIF frame.
struct TDecodedImage {
    TImageFileType FileType = TImageFileType::Unknown;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<std::shared_ptr<const TImageFrame>> Frames;
    std::vector<uint32_t> FrameDelays;
    std::vector<uint8_t> DispMethods;
    // A cap stopped the frames short.
    bool Capped = false;
};

// Decodes aData as aType. False for an unknown type, bytes that give no frame, a zero size or a
// picture beyond the limits.
[[nodiscard]] bool DecodeImage(const QByteArray& aData, TImageFileType aType, const TImageLimits& aLimits,
                               TDecodedImage& aImage);
