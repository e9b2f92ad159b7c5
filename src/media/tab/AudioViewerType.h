#pragma once

#include <cstdint>

// The kind of audio view the player draws while media without video plays.
enum class TAudioViewerType : uint8_t {
    avtNone = 0,
    avtAmplitudeLine = 1,
    avtAmplitudeSolid = 2,
    avtSpectrumLine = 3,
    avtSpectrumBars = 4,
    avtSpectrumLeds = 5,
    avtChannels = 6,
    avtAmplitudeBars = 7,
    avtPassThrough = 8
};

// The stored setting numbers differ from the kinds' own; any unknown number is the amplitude line.
[[nodiscard]] TAudioViewerType AudioViewerOfSetting(int32_t aStored);
[[nodiscard]] int32_t SettingOfAudioViewer(TAudioViewerType aType);
