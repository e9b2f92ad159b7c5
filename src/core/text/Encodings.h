#pragma once

// Conversions between the system's UTF-16 text and bytes: code pages, byte strings (one byte per
// character, in the low 8 bits), streams and byte arrays, hexadecimal, base64, quoted-printable and
// percent escapes. Failures are a false result or an empty output.

#include <cstdint>

#include <QString>

// Hexadecimal digits are read in either case and written in upper case.
[[nodiscard]] bool IsHexString(const QString& aText);
// The value of the last two (four) digits; 0 unless the whole text is hexadecimal.
[[nodiscard]] uint8_t HexPairToByte(const QString& aText);
[[nodiscard]] uint16_t HexQuadToWord(const QString& aText);
