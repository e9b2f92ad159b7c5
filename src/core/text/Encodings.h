#pragma once

// Conversions between the system's UTF-16 text and bytes: code pages, byte strings (one byte per
// character, in the low 8 bits), streams and byte arrays, hexadecimal, base64, quoted-printable and
// percent escapes. Failures are a false result or an empty output, never an exception.
// Streams are open, seekable QIODevices; "rewound" means set back to position 0. Code pages are
// Windows numbers (65535 = none); flags are the platform conversion flags (0 = none).

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "core/text/TextHelpers.h"

class QIODevice;

// Code pages. The routines that read zero-terminated bytes refuse the UTF-16 and UTF-32 code pages
// (1200, 1201, 12000, 12001), whose text such bytes cannot hold; the others take them.
// aBytes receives the converted bytes without terminator; false when nothing came out.
[[nodiscard]] bool StringToCodePageBytes(const QString& aText, uint32_t aCodePage, QString& aBytes,
                                         uint32_t aFlags);
[[nodiscard]] bool StringToCodePageByteArray(const QString& aText, uint32_t aCodePage, QByteArray& aBytes,
                                             uint32_t aFlags);
// aText ends with the converted terminator, a 0 character; it is emptied on failure.
[[nodiscard]] bool AnsiZToString(const char* aBytes, uint32_t aCodePage, QString& aText, uint32_t aFlags);
// As AnsiZToString for a byte string, read up to its first 0 byte.
[[nodiscard]] bool AnsiBytesToString(const QString& aBytes, uint32_t aCodePage, QString& aText,
                                     uint32_t aFlags);
// As AnsiZToString for the bytes from aOffset (0-based) up to the first 0 byte or the end of aBuffer.
[[nodiscard]] bool CodePageBytesToString(const QByteArray& aBuffer, int32_t aOffset, uint32_t aCodePage,
                                         uint32_t aFlags, QString& aText);
// The byte string from aOffset decoded without flags and without the final 0; empty on failure.
void BytesStringToCodePage(const QString& aText, uint32_t aCodePage, int32_t aOffset, QString& aResult);

// Streams, byte strings and byte arrays. The bytes are written from the start of the stream.
[[nodiscard]] bool StreamToByteString(QIODevice* aStream, QString& aText);
[[nodiscard]] bool StringBytesToStream(const QString& aText, QIODevice* aStream);
// No byte-order mark is written.
[[nodiscard]] bool TextToCodePageStream(const QString& aText, uint32_t aCodePage, QIODevice* aStream);
[[nodiscard]] bool StreamToCodePageString(QIODevice* aStream, uint32_t aCodePage, QString& aText);
[[nodiscard]] bool StreamToBytes(QIODevice* aStream, QByteArray& aBytes);
[[nodiscard]] bool StreamWriteBytes(const QByteArray& aBytes, QIODevice* aStream);

// Hexadecimal digits are read in either case and written in upper case.
// Two digits a byte.
[[nodiscard]] QString BytesToHexText(const QByteArray& aBytes);
[[nodiscard]] bool IsHexString(const QString& aText);
// The value of the last two (four) digits; 0 unless the whole text is hexadecimal.
[[nodiscard]] uint8_t HexPairToByte(const QString& aText);
[[nodiscard]] uint16_t HexQuadToWord(const QString& aText);
// Empty unless the length is even and above 0; a pair that is not hexadecimal gives 0.
void HexTextToByteArray(const QString& aText, QByteArray& aBytes);
// One byte per pair; a final single digit is ignored.
[[nodiscard]] bool HexToBytes(const QString& aText, QIODevice* aStream);
[[nodiscard]] bool StreamToHexString(QIODevice* aStream, QString& aText);
// The bytes of the hexadecimal text decoded in the code page; empty on failure.
void HexTextToString(const QString& aHexText, uint32_t aCodePage, QString& aText);

// Base64 (MIME alphabet, "=" padding) and quoted-printable.
// One character per decoded byte; line breaks and spaces in the input are skipped; empty on error.
void Base64DecodeText(const QString& aText, QString& aResult);
[[nodiscard]] bool Base64EncodeStream(QIODevice* aSource, QIODevice* aDestination);
// Soft line breaks go; an "=" that starts no valid escape is kept as it stands.
[[nodiscard]] bool QuotedPrintableDecodeToStream(const QString& aText, QIODevice* aStream);
void QuotedPrintableDecodeText(const QString& aText, QString& aResult);

// Percent escapes: "%" and two digits below 256, "%U" and four from 256 on.
// Decodes "%XX" and "%uXXXX"; a zero value or a malformed escape produces nothing.
void UnescapePercentText(const QString& aText, QString& aResult);
// Escapes everything outside "-", ".", "0"-"9", "A"-"Z", "_", "a"-"z", "~".
void EscapePercentText(const QString& aText, QString& aResult);
// The same rule over another set of characters that stay as they are.
[[nodiscard]] QString EscapePercentOverSet(const QString& aText, const TCharSet256& aAllowed);
