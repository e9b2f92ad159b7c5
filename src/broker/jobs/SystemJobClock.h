#pragma once

#include "broker/jobs/JobClock.h"

// The machine's clocks: the steady clock for due times, the system clock for stamps.
class TSystemJobClock final : public TJobClock {
public:
    [[nodiscard]] uint64_t NowMs() const override;
    [[nodiscard]] TDateTime UTCNow() const override;
};
