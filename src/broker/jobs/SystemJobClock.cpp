/*
 * Due times use steady milliseconds, which a change of the system time does not move; stamps use
 * UTC.
 */
#include "broker/jobs/SystemJobClock.h"

#include <chrono>

#include "core/text/DateUtils.h"

uint64_t TSystemJobClock::NowMs() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

TDateTime TSystemJobClock::UTCNow() const {
    return ::UTCNow();
}
