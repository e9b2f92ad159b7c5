#pragma once

#include <cstdint>

#include "core/text/DateTime.h"

class QString;

// Numbers, dates and byte counts in the user's locale (the default QLocale, read afresh at each
// call), lengths at 96 pixels per inch, and a few facts about the machine.

// The value rounded to four decimals (halves to even) with at most four decimals shown, trailing
// zeros dropped, no thousands separators. NaN, infinities and values beyond the 64-bit fixed-point
// range (about 9.2e14) give the empty text.
[[nodiscard]] QString FloatToLocaleCurrStr(float aValue);
// Up to 15 significant digits of the value, trailing zeros dropped, no thousands separators;
// exponent form ("1E15", "1E-5") for very large and very small values.
[[nodiscard]] QString FloatToLocaleStr(float aValue);
// The time in the user's long time format (without a time zone).
[[nodiscard]] QString TimeToLocaleStr(TDateTime aValue);
// The date in the user's short date format.
[[nodiscard]] QString DateToLocaleStr(TDateTime aValue);
// Short date, a blank and long time; the date alone at exactly midnight.
[[nodiscard]] QString DateTimeToLocaleStr(TDateTime aValue);
// As DateTimeToLocaleStr with "-" between the date's fields and "." between the time's, for use
// in file names.
[[nodiscard]] QString DateTimeToFileNameStr(TDateTime aValue);

// 1 shifted left by aExponent for 0 < aExponent < 64, else 0 (so 0 gives 0). 63 gives the
// lowest 64-bit value, as the shift does.
[[nodiscard]] int64_t Pow2Int64(uint8_t aExponent);
// The largest k from 0 to 6 with 1024^k not above aSize; 0 for sizes of 0 or less.
[[nodiscard]] uint8_t SizeUnitExponent(int64_t aSize);
// "B", "KiB", "MiB" ... "ZiB" for 0 to 7, "YiB" for anything above.
[[nodiscard]] QString SizeUnitName(uint8_t aExponent);
// The size in its binary unit with two decimals and thousands separators ("1.50 KiB",
// "1,023.00 B", "0 B"). A negative size is written in bytes when allowed and gives the empty text
// when not.
[[nodiscard]] QString SizeToStr(bool aAllowNegative, int64_t aSize);

// Lengths at 96 pixels per inch; results in whole pixels or millimetres are rounded half away from
// zero.
[[nodiscard]] float PixelsToInches(int32_t aPixels);
[[nodiscard]] int32_t InchesToPixels(float aInches);
[[nodiscard]] int32_t PixelsToMillimetres(int32_t aPixels);
[[nodiscard]] int32_t MillimetresToPixels(int32_t aMillimetres);

// The number of processors online; at least 1.
[[nodiscard]] int32_t GetProcessorCount();
// The Windows language identifier (primary language in the low 10 bits, sub-language in the next
// 6) of the user's message locale (LC_ALL, LC_MESSAGES, then LANG); 0 when there is none or it has
// no identifier.
[[nodiscard]] uint16_t GetUserUILanguage();
// The user's Documents folder. False, with aPath empty, when none is known.
[[nodiscard]] bool GetMyDocumentsFolder(QString& aPath);
