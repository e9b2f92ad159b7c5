#include "core/text/DateTime.h"

#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

constexpr int64_t MillisecondsPerDay = 86'400'000;

const QDate& Epoch() {
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

[[nodiscard]] constexpr bool IsLeapYear(int32_t aYear) {
    return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
}

[[nodiscard]] constexpr int32_t DaysInMonth(int32_t aYear, int32_t aMonth) {
    constexpr int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return aMonth == 2 && IsLeapYear(aYear) ? 29 : lengths[aMonth - 1];
}

// Days from 1899-12-30 to a valid Gregorian date of years 1 to 9999, counted without QDate: every
// stored row's dates pass through here. The year is taken from March so the leap day ends it.
[[nodiscard]] constexpr int64_t DaysFromEpoch(int32_t aYear, int32_t aMonth, int32_t aDay) {
    const int32_t year = aMonth <= 2 ? aYear - 1 : aYear;
    const int32_t era = year / 400; // year >= 0 here, so no rounding towards zero to undo
    const int32_t yearOfEra = year - era * 400;
    const int32_t dayOfYear = (153 * (aMonth > 2 ? aMonth - 3 : aMonth + 9) + 2) / 5 + aDay - 1;
    const int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day 0 of this count; 1899-12-30 is day 693'899 of it.
    return static_cast<int64_t>(era) * 146'097 + dayOfEra - 693'899;
}

static_assert(DaysFromEpoch(1899, 12, 30) == 0);
static_assert(DaysFromEpoch(2020, 2, 29) == 43'890);

} // namespace

bool TryEncodeDateTime(const TDateTimeParts& aParts, TDateTime& aResult) {
    aResult = 0;
    if (aParts.Year < 1 || aParts.Year > 9999 || aParts.Month < 1 || aParts.Month > 12 || aParts.Day < 1 ||
        aParts.Day > DaysInMonth(aParts.Year, aParts.Month))
        return false;
    if (aParts.Hour < 0 || aParts.Hour > 23 || aParts.Minute < 0 || aParts.Minute > 59 || aParts.Second < 0 ||
        aParts.Second > 59 || aParts.Millisecond < 0 || aParts.Millisecond > 999)
        return false;
    const double days = static_cast<double>(DaysFromEpoch(aParts.Year, aParts.Month, aParts.Day));
    const double fraction =
        (((aParts.Hour * 60.0 + aParts.Minute) * 60.0 + aParts.Second) * 1000.0 + aParts.Millisecond) /
        MillisecondsPerDay;
    aResult = days >= 0 ? days + fraction : days - fraction;
    return true;
}

TDateTimeParts DecodeDateTime(TDateTime aValue) {
    TDateTimeParts parts;
    if (!std::isfinite(aValue))
        return parts;
    // Round to the millisecond first so that 0.99999999 days is the next midnight, not 23:59:59.999.
    const double wholeDays = std::trunc(aValue);
    int64_t dayMs = std::llround(std::fabs(aValue - wholeDays) * MillisecondsPerDay);
    int64_t days = static_cast<int64_t>(wholeDays);
    if (dayMs >= MillisecondsPerDay) {
        dayMs -= MillisecondsPerDay;
        days += aValue >= 0 ? 1 : -1;
    }
    // One calendar conversion for the three parts, not one for each.
    Epoch().addDays(days).getDate(&parts.Year, &parts.Month, &parts.Day);
    parts.Hour = static_cast<int32_t>(dayMs / 3'600'000);
    parts.Minute = static_cast<int32_t>(dayMs / 60'000 % 60);
    parts.Second = static_cast<int32_t>(dayMs / 1000 % 60);
    parts.Millisecond = static_cast<int32_t>(dayMs % 1000);
    return parts;
}

QDateTime DateTimeToQDateTime(TDateTime aValue) {
    const TDateTimeParts p = DecodeDateTime(aValue);
    return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.Millisecond));
}

TDateTime QDateTimeToDateTime(const QDateTime& aValue) {
    if (!aValue.isValid())
        return 0;
    const QDate date = aValue.date();
    const QTime time = aValue.time();
    TDateTime result = 0;
    if (!TryEncodeDateTime(
            {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()},
            result))
        return 0;
    return result;
}

TDateTime Now() {
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}
