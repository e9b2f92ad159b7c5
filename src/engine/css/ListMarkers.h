#pragma once

#include <cstdint>

#include <QString>

// The texts of list markers, each followed by ".". Roman numerals repeat "M" for every thousand up
// to MaxRomanMarker; a larger number (a page's start="2000000000" would make megabytes per item) is
// written in decimal.
inline constexpr int32_t MaxRomanMarker = 99999;

[[nodiscard]] QString IntToUpperRomanMarker(int32_t aNumber);
[[nodiscard]] QString IntToLowerRomanMarker(int32_t aNumber);
// With a leading zero: "0" before 0 .. 9, "-0" before the absolute value for -9 .. -1.
[[nodiscard]] QString IntToDecimalMarker(int32_t aNumber, bool aLeadingZero);
// 1 a, 26 z, 27 aa; numbers below 1 give "." alone.
[[nodiscard]] QString IntToAlphaMarker(int32_t aNumber, bool aUpper);
// 1 alpha ... 24 omega, skipping the final sigma; numbers below 1 give "." alone.
[[nodiscard]] QString IntToGreekMarker(int32_t aNumber);
