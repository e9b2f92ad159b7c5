#include "shell/SpeakerTabIcon.h"

#include "ui/DrawingRoutines.h"

void TSpeakerTabIcon::Load(const TLoadIcon& aLoadIcon) {
    constexpr std::array<int32_t, FrameCount> numbers = {204, 205, 206};
    for (size_t i = 0; i < numbers.size(); ++i) {
        QImage frame;
        if (aLoadIcon(numbers[i], frame))
            FFrames[i] = frame;
    }
}

bool TSpeakerTabIcon::Draw(plat::TCanvas& aDC, const plat::RECT& aRect, const plat::RECT& aClipRect) const {
    const QImage& frame = FFrames[FFrame];
    return !frame.isNull() && DrawClippedTransparentBitmap(aDC, aRect, aClipRect, frame);
}
