/*
 * Picks the frame of an endless animation from the elapsed time alone, keeping nothing between
 * calls.
 */
#include "core/images/ImageResource.h"

#include <algorithm>

namespace {
constexpr uint32_t MinFrameDelay = 30;
constexpr uint32_t MaxFrameDelay = 10000;
} // namespace

uint32_t ClampedFrameDelay(const std::vector<uint32_t>& aDelays, std::size_t aIndex) {
    if (aIndex >= aDelays.size())
        return MinFrameDelay;
    return std::clamp(aDelays[aIndex], MinFrameDelay, MaxFrameDelay);
}

int32_t AnimationFrameIndex(const std::vector<uint32_t>& aDelays, std::size_t aFrameCount,
                            int64_t aElapsedMs) {
    if (aFrameCount == 0)
        return -1;
    if (aFrameCount == 1 || aElapsedMs <= 0)
        return 0;
    int64_t cycle = 0;
    for (std::size_t i = 0; i < aFrameCount; ++i)
        cycle += ClampedFrameDelay(aDelays, i);
    // Delays 100, 0 and 50 count as 100, 30 and 50, a cycle of 180; at 310 ms the rest is 130,
    // then 30, 0 and -50, so frame 2 shows.
    int64_t at = aElapsedMs % cycle;
    for (std::size_t i = 0; i < aFrameCount; ++i) {
        at -= ClampedFrameDelay(aDelays, i);
        if (at < 0)
            return static_cast<int32_t>(i);
    }
    return 0;
}
