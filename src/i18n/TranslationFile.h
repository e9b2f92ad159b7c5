#pragma once

#include <cstdint>

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class TTranslations;

// The ".tran" translation file: UTF-8 lines "langname=", "langcode=", "langsubcode=" and
// "<number>=<text>" with the text numbers counted from 1.

// A translation file larger than this is refused unread: real ones are well under 1 MiB.
inline constexpr int64_t MaxTranslationFileSize = 16 * 1024 * 1024;

// One optional sign and decimal digits as a 32-bit signed integer; any other text, and a number
// outside the 32-bit range, reads as 0.
[[nodiscard]] int32_t ParseTranslationInteger(QStringView aText);

// Applies the lines of a translation file's contents to aTarget in file order. Bytes that are not
// valid UTF-8 become U+FFFD; bad lines are skipped.
void ApplyTranslationData(QByteArrayView aData, TTranslations& aTarget);

// Reads the file into aTarget; false when it cannot be opened or read or is larger than
// MaxTranslationFileSize, and aTarget is then unchanged.
[[nodiscard]] bool ReadTranslationFile(const QString& aFilePath, TTranslations& aTarget);

// Writes aSource as a translation file (byte-order mark, CR LF after every line), replacing an
// existing file only once the new one is complete.
[[nodiscard]] bool WriteTranslationFile(const QString& aFilePath, const TTranslations& aSource);
