#pragma once

#include <cstdint>

class QDateTime;

// The system's date-time: days since 1899-12-30 as a double, the fraction being the time of day.
// Before that day the whole part counts backwards while the fraction still runs forwards
// (-1.25 is 1899-12-29 06:00), as the stored values expect.
using TDateTime = double;

struct TDateTimeParts {
    int32_t Year {0};
    int32_t Month {0};
    int32_t Day {0};
    int32_t Hour {0};
    int32_t Minute {0};
    int32_t Second {0};
    int32_t Millisecond {0};
};

// False, with aResult 0, when the parts do not form a valid date and time (month 13, day 0, hour 24 ...).
[[nodiscard]] bool TryEncodeDateTime(const TDateTimeParts& aParts, TDateTime& aResult);
[[nodiscard]] TDateTimeParts DecodeDateTime(TDateTime aValue);

// The wall-clock value of aValue: no time zone is applied in either direction.
[[nodiscard]] QDateTime DateTimeToQDateTime(TDateTime aValue);
[[nodiscard]] TDateTime QDateTimeToDateTime(const QDateTime& aValue);

// The current local time.
[[nodiscard]] TDateTime Now();
