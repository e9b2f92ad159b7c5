/*
 * Converts the player's volume scale to slider percentages and sample gains; the gain helper also
 * serves the balance.
 */
#include "media/player/MediaVolume.h"

#include <algorithm>
#include <cmath>

namespace mediavolume {

int32_t PercentToVolume(int32_t aPercent) {
    if (aPercent <= 0)
        return Silence;
    if (aPercent >= 100)
        return 0;
    return 100 * static_cast<int32_t>(std::round(10.0 * std::log10(aPercent / 100.0)));
}

int32_t VolumeToPercent(int32_t aVolume) {
    return static_cast<int32_t>(std::round(100.0 * std::pow(10.0, aVolume / 1000.0)));
}

double VolumeToGain(int32_t aVolume) {
    if (aVolume <= Silence)
        return 0.0;
    // The divisor is 2000 because this is an amplitude, not a power: -2000 gives 0.1, and anything
    // above 0 counts as full.
    return std::pow(10.0, std::min(aVolume, 0) / 2000.0);
}

void BalanceGains(int32_t aBalance, double& aLeft, double& aRight) {
    const int32_t balance = std::clamp(aBalance, -10000, 10000);
    aLeft = balance > 0 ? VolumeToGain(-balance) : 1.0;
    aRight = balance < 0 ? VolumeToGain(balance) : 1.0;
}

} // namespace mediavolume
