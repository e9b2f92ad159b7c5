#include "platform/cef/CefDownloadSpeed.h"

namespace plat {

int64_t TCefDownloadSpeed::Sample(int64_t aNowMs, int64_t aReceivedBytes) {
    // A count that went back (a restart from the beginning) starts a new measure.
    if (FWindowStartMs < 0 || aNowMs < FWindowStartMs || aReceivedBytes < FWindowStartBytes) {
        FWindowStartMs = aNowMs;
        FWindowStartBytes = aReceivedBytes;
        FSpeed = 0;
        FFullWindowSeen = false;
        return FSpeed;
    }
    const int64_t elapsed = aNowMs - FWindowStartMs;
    if (elapsed <= 0)
        return FSpeed;
    const int64_t rate = (aReceivedBytes - FWindowStartBytes) * 1000 / elapsed;
    if (elapsed >= WindowMs) {
        FSpeed = rate;
        FFullWindowSeen = true;
        FWindowStartMs = aNowMs;
        FWindowStartBytes = aReceivedBytes;
    } else if (!FFullWindowSeen) {
        FSpeed = rate;
    }
    return FSpeed;
}

void TCefDownloadSpeed::Reset() {
    FWindowStartMs = -1;
    FWindowStartBytes = 0;
    FSpeed = 0;
    FFullWindowSeen = false;
}

} // namespace plat
