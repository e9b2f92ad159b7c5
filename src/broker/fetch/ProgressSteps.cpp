#include "broker/fetch/ProgressSteps.h"

int32_t TProgressSteps::Next(int64_t aWritten, int64_t aTotal) {
    if (aTotal <= 0 || aWritten < 0)
        return -1;
    // Integer rounding: (200 * written + total) / (2 * total) rounds halves up for non-negatives.
    const int64_t percent = (200 * aWritten + aTotal) / (2 * aTotal);
    if (percent < FLast + 10)
        return -1;
    FLast = static_cast<int32_t>(percent);
    return FLast;
}
