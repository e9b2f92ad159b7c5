#pragma once

// Date routines shared by the settings readers, the stores and the cookie code: hex date stamps,
// local/UTC conversion, the parts of cookie expiry dates, time-zone offsets and display texts.

#include <cstdint>

#include <QString>

#include "core/text/DateTime.h"

// The stamp is day, month, year, hour, minute, second and millisecond in upper-case hexadecimal
// (2, 2, 4, 2, 2, 2 and 2 digits); 0 gives sixteen zeros. Milliseconds of 256 and more need a third
// digit, which makes the stamp 17 characters long.
[[nodiscard]] QString DateTimeToHexDate(TDateTime aValue);
// 0 for a text shorter than 16 characters, for a stamp whose fields are all 0 and for fields that
// do not form a valid date and time; a field that is not hexadecimal reads as 0. A stamp of exactly
// 17 characters carries a three-digit millisecond field; longer texts are read as 16 characters.
[[nodiscard]] TDateTime HexDateToDateTime(const QString& aText);

// Both directions use the offset in force at the date converted, so a summer date converted in
// winter is not an hour off. A local time that a daylight-saving change skips is read with the
// offset in force before the change. LocalTimeToUTC keeps 0 (no date) as 0.
[[nodiscard]] TDateTime LocalTimeToUTC(TDateTime aLocal);
[[nodiscard]] TDateTime UTCToLocalTime(TDateTime aUtc);
[[nodiscard]] TDateTime UTCNow();

// aPositive is true for an offset of 0 or more; aHours and aMinutes come from the absolute value,
// the hours reduced modulo 24.
void SplitOffsetMinutes(int32_t aOffset, int32_t& aHours, int32_t& aMinutes, bool& aPositive);
[[nodiscard]] int32_t SignedHoursMinutesToMinutes(int32_t aHours, int32_t aMinutes, bool aPositive);

// Cookie date parts; names are matched exactly, in lower case.
// 0 for "jan" to 11 for "dec", else -1.
[[nodiscard]] int32_t ParseMonthAbbrev(const QString& aText);
// 0 for "mon"/"monday" to 6 for "sun"/"sunday", else -1.
[[nodiscard]] int32_t ParseWeekdayName(const QString& aText);
// 1 to 31 from one or two digits, else -1.
[[nodiscard]] int32_t ParseDayOfMonth(const QString& aText);
// Two to four digits: values 70-99 are 1970-1999, 0-69 are 2000-2069, others the year itself,
// which must be after 1600; else -1.
[[nodiscard]] int32_t ParseCookieYear(const QString& aText);
// aMonthIndex is 0 for January. False, with aResult 0, when the parts are no valid date and time.
[[nodiscard]] bool ComposeCookieDateTime(int32_t aDay, int32_t aMonthIndex, int32_t aYear, int32_t aHour,
                                         int32_t aMinute, int32_t aSecond, TDateTime& aResult);

// The short date and the long time (without time zone) of the default QLocale; a value without a
// time of day shows the date only.
[[nodiscard]] QString DateTimeToLocaleString(TDateTime aValue);
// "mm:ss", "hh:mm:ss" once there are hours, "dd:hh:mm:ss" once there are days; a negative
// duration is the text of its absolute value after a "-".
[[nodiscard]] QString SecondsToDurationText(int64_t aSeconds);
