#pragma once

#include <cstdint>

// The player's volume travels in hundredths of a decibel (-10000 silence to 0 full) and its
// balance from -10000 (left only) to 10000 (right only).
namespace mediavolume {
inline constexpr int32_t Silence = -10000;

// A slider position 0..100 as hundredths of a decibel: 100 x round(10 x log10(p / 100)).
int32_t PercentToVolume(int32_t aPercent);
// round(100 x 10^(v / 1000)).
int32_t VolumeToPercent(int32_t aVolume);
// The linear gain of a volume, 0 for silence.
double VolumeToGain(int32_t aVolume);
// The gains of the left and right channels for a balance: the far side is attenuated by |b|
// hundredths of a decibel.
void BalanceGains(int32_t aBalance, double& aLeft, double& aRight);
} // namespace mediavolume
