/*
 * Translates between the number kept in the settings and the kind of audio view, through one table
 * whose index is the stored number. Both directions read that table, so a new kind needs one entry
 * in it. Stored 2, for example, gives avtSpectrumLine, whose own value is 3.
 */
#include "media/tab/AudioViewerType.h"

#include <array>
#include <cstddef>

namespace {

// Index: the stored number.
constexpr std::array<TAudioViewerType, 9> StoredViewers = {
    TAudioViewerType::avtNone,           TAudioViewerType::avtAmplitudeLine,
    TAudioViewerType::avtSpectrumLine,   TAudioViewerType::avtSpectrumBars,
    TAudioViewerType::avtChannels,       TAudioViewerType::avtPassThrough,
    TAudioViewerType::avtAmplitudeSolid, TAudioViewerType::avtSpectrumLeds,
    TAudioViewerType::avtAmplitudeBars};

} // namespace

TAudioViewerType AudioViewerOfSetting(int32_t aStored) {
    if (aStored < 0 || aStored >= static_cast<int32_t>(StoredViewers.size()))
        return TAudioViewerType::avtAmplitudeLine;
    return StoredViewers[static_cast<size_t>(aStored)];
}

int32_t SettingOfAudioViewer(TAudioViewerType aType) {
    for (size_t i = 0; i < StoredViewers.size(); ++i)
        if (StoredViewers[i] == aType)
            return static_cast<int32_t>(i);
    // Reached only for a kind that has no entry in the table; 1 is the amplitude line, the same
    // fallback as in the other direction.
    return 1;
}
