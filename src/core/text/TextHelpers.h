#pragma once

// Small text, number and file-name routines without state. Positions are 1-based; 0 means not found.

#include <bitset>
#include <cstdint>

#include <QString>
#include <QStringView>

// A set of character codes 0-255; a character above 255 never belongs to it.
using TCharSet256 = std::bitset<256>;

[[nodiscard]] bool CharInSet(QChar aChar, const TCharSet256& aSet);
// The set of the characters of aChars (those above 255 are left out).
[[nodiscard]] TCharSet256 MakeCharSet(QStringView aChars);

// Line breaks, white space and quotes.
// Every CR LF and LF CR pair becomes one CR; scanned from the end, so CR LF CR gives CR CR.
void NormalizeLineBreaksToCR(QString& aText);
[[nodiscard]] QString RemoveCRLF(const QString& aText);
// After NormalizeLineBreaksToCR, TAB, LF, FF and CR become spaces; VT stays.
void ControlCharsToSpaces(QString& aText);
[[nodiscard]] QString CollapseSpaces(const QString& aText);
[[nodiscard]] QString RemoveChar(const QString& aText, QChar aChar);
[[nodiscard]] QString RemoveQuotes(const QString& aText);

// Searching and replacing (1-based positions, 0 = not found; a start below 1 counts as 1).
[[nodiscard]] int32_t FindCharInSet(const TCharSet256& aSet, const QString& aText);
[[nodiscard]] int32_t FindCharInSetFrom(const TCharSet256& aSet, const QString& aText, int32_t aStart);
[[nodiscard]] int32_t PosOfEitherChar(QChar aA, QChar aB, const QString& aText);
[[nodiscard]] int32_t PosOfEitherCharFrom(QChar aA, QChar aB, const QString& aText, int32_t aStart);
[[nodiscard]] int32_t LastCharPos(QChar aChar, const QString& aText);
void ReplaceChar(QString& aText, QChar aOld, QChar aNew);
void ReplaceEitherChar(QString& aText, QChar aA, QChar aB, QChar aNew);
// True for the empty text.
[[nodiscard]] bool CharsAllInSet(const QString& aText, const TCharSet256& aSet);
[[nodiscard]] int32_t CountDots(const QString& aText);

// Numbers. A whole number is a "+", "-" or digit followed only by digits.
[[nodiscard]] int32_t BoolToInt(bool aValue);
[[nodiscard]] bool PointerAssigned(const void* aPointer);
[[nodiscard]] int32_t StrToIntOrZero(const QString& aText);
[[nodiscard]] int64_t StrToInt64OrZero(const QString& aText);
// Whole numbers of fewer than 11 characters that fit 32 bits; aValue is untouched on false.
[[nodiscard]] bool TryStrToIntShort(const QString& aText, int32_t& aValue);
// 1 to 9 decimal digits, no sign; aValue is untouched on false.
[[nodiscard]] bool TryDigitsToInt(const QString& aText, int32_t& aValue);
// Only "+", "-", "." and digits, "." as the decimal separator; false and 0 otherwise.
[[nodiscard]] bool StrToFloatInvariant(const QString& aText, float& aValue);
// Halves go away from zero; the sum is taken in single precision. Values beyond the 32-bit range
// give the nearest end of the range, NaN gives 0.
[[nodiscard]] int32_t RoundFloat(float aValue);
[[nodiscard]] int32_t TruncFloat(float aValue);
[[nodiscard]] int32_t CountSetBits(uint32_t aValue);
// "0" is put in front until the text has aWidth characters; a negative value keeps its "-" in front
// of the zeros, the sign counting toward the width.
[[nodiscard]] QString IntToZeroPaddedStr(int64_t aValue, int32_t aWidth);

// File names.
[[nodiscard]] QString StripLastExtension(const QString& aFileName);
// The empty text when nothing safe is left: a reserved device name, "." or "..".
[[nodiscard]] QString SanitizeFileName(const QString& aFileName);
// Whether a path stored in an archive could leave the folder it is unpacked into, or names nothing:
// empty, absolute, with a back slash, a drive colon, a NUL or a ".." segment.
[[nodiscard]] bool IsUnsafeArchivePath(const QString& aPath);
// aFullFileName itself when nothing exists there, else "folder/name (n).ext" for the smallest free n;
// the empty text when no free name is found.
[[nodiscard]] QString UniqueFileName(const QString& aFullFileName);

// Host names and chat text.
[[nodiscard]] bool IsSubdomainOf(const QString& aDomain, const QString& aHost);
[[nodiscard]] QString StripIRCFormatting(const QString& aText);
