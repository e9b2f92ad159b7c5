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

} // namespace

bool TryEncodeDateTime(const TDateTimeParts& aParts, TDateTime& aResult) {
    aResult = 0;
    const QDate date(aParts.Year, aParts.Month, aParts.Day);
    if (!date.isValid() || aParts.Year < 1 || aParts.Year > 9999)
        return false;
    if (aParts.Hour < 0 || aParts.Hour > 23 || aParts.Minute < 0 || aParts.Minute > 59 || aParts.Second < 0 ||
        aParts.Second > 59 || aParts.Millisecond < 0 || aParts.Millisecond > 999)
        return false;
    const double days = static_cast<double>(Epoch().daysTo(date));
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
    const QDate date = Epoch().addDays(days);
    parts.Year = date.year();
    parts.Month = date.month();
    parts.Day = date.day();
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
    if (!TryEncodeDateTime({date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                            time.msec()},
                           result))
        return 0;
    return result;
}

TDateTime Now() {
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}
