#pragma once

#include <cstdint>

namespace plat {

// The current speed of one download in bytes per second, from the received count at each report:
// the rate over the last full second, or, until a second has passed, over the time since the
// first report. Times are milliseconds of a monotonic clock.
class TCefDownloadSpeed {
public:
    static constexpr int64_t WindowMs = 1000;

    // The speed after a report of aReceivedBytes at aNowMs.
    [[nodiscard]] int64_t Sample(int64_t aNowMs, int64_t aReceivedBytes);
    // The transfer stopped (paused or ended): 0 until the next report starts a new measure.
    void Reset();

private:
    int64_t FWindowStartMs = -1;
    int64_t FWindowStartBytes = 0;
    int64_t FSpeed = 0;
    bool FFullWindowSeen = false;
};

} // namespace plat
