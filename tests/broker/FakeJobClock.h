/*
 * Keeps a millisecond counter and a UTC time counted in days in step: advancing by 43200000 ms
 * adds 0.5 to the day value.
 */
#pragma once

#include <atomic>

#include "broker/jobs/JobClock.h"

// A clock the test moves by hand.
class TFakeJobClock final : public TJobClock {
public:
    [[nodiscard]] uint64_t NowMs() const override { return FNowMs; }
    [[nodiscard]] TDateTime UTCNow() const override { return FUTCNow; }

    void Advance(uint64_t aMs) {
        FNowMs += aMs;
        FUTCNow = FUTCNow + double(aMs) / 86400000.0;
    }

private:
    std::atomic<uint64_t> FNowMs = 1000000;
    std::atomic<TDateTime> FUTCNow = 46000.5;
};
