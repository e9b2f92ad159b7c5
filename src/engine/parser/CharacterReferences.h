#pragma once

#include <cstdint>

#include <QString>

// The UTF-16 text of a character number: a surrogate pair above U+FFFF, U+FFFD for zero, a
// surrogate or a value beyond Unicode.
[[nodiscard]] QString CodePointText(int64_t aCodePoint);

// An attribute value (a class list, a version) with its character references decoded: control
// characters become spaces and runs of spaces one, the ends are trimmed, then "&#x..;", "&#..;"
// and "&name;" become their characters. A reference that names nothing stays as written; a lone
// "&", "&#" or "&#x" is dropped.
[[nodiscard]] QString DecodeCharacterReferences(const QString& aText);
