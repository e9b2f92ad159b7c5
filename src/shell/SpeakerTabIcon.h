#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <QImage>

#include "platform/gui/Canvas.h"

// The second tab icon of a tab that plays sound: a speaker in three frames, silent, softer and
// louder, that advance with the tab strip's busy animation. GUI thread.
class TSpeakerTabIcon {
public:
    static constexpr size_t FrameCount = 3;
    // The icon set's number of each frame and a loader that answers false when it has none.
    using TLoadIcon = std::function<bool(int32_t aNumber, QImage& aImage)>;

    void Load(const TLoadIcon& aLoadIcon);
    void Advance() { FFrame = (FFrame + 1) % FrameCount; }
    // False when the frame has no picture.
    [[nodiscard]] bool Draw(plat::TCanvas& aDC, const plat::RECT& aRect, const plat::RECT& aClipRect) const;

private:
    std::array<QImage, FrameCount> FFrames;
    size_t FFrame = 0;
};
