#pragma once

#include <cstdint>

#include "core/text/DateTime.h"

// The time the job scheduler goes by: a steady count of milliseconds for due times, and the UTC
// date for the "last check" stamps. Tests hand in a clock they move by hand.
class TJobClock {
public:
    virtual ~TJobClock() = default;

    // Milliseconds from any fixed start; never goes back.
    [[nodiscard]] virtual uint64_t NowMs() const = 0;
    [[nodiscard]] virtual TDateTime UTCNow() const = 0;

protected:
    TJobClock() = default;
};
