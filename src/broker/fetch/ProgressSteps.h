#pragma once

#include <cstdint>

// Turns bytes written into the percentages a send reports: rounded (halves away from zero) and
// only when at least ten points above the last one reported, so the same or a lower value is
// never told twice.
class TProgressSteps {
public:
    // The percentage to report for aWritten of aTotal bytes, or -1 when nothing is to be reported.
    [[nodiscard]] int32_t Next(int64_t aWritten, int64_t aTotal);

private:
    int32_t FLast {0};
};
