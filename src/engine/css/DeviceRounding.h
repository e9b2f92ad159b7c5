#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A single-precision value in device pixels as a whole pixel: halves away from zero, the sum taken
// in single precision before it is truncated. Values beyond the 32-bit range (runaway font sizes
// and their multiples) stop at its ends, and a value that is not a number counts as 0, so that no
// page can make the conversion undefined.
[[nodiscard]] inline int32_t DeviceRound(float aValue) {
    if (aValue == 0 || std::isnan(aValue))
        return 0;
    const float shifted = aValue > 0 ? aValue + 0.5f : aValue - 0.5f;
    if (shifted >= 2147483520.0f) // the greatest single below 2^31
        return std::numeric_limits<int32_t>::max();
    if (shifted <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(shifted);
}
