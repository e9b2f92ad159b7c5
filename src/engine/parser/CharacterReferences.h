#pragma once

#include <cstdint>

#include <QString>

// The character a numeric reference stands for: U+FFFD for zero, a surrogate or a value beyond
// Unicode, and for 0x80 to 0x9F the character of that byte in windows-1252, as pages written in
// that code page mean it.
[[nodiscard]] char32_t ReferencedCodePoint(int64_t aNumber);

// The UTF-16 text of ReferencedCodePoint: a surrogate pair above U+FFFF.
[[nodiscard]] QString CodePointText(int64_t aNumber);

// An attribute value (a class list, a version) with its character references decoded: control
// characters become spaces and runs of spaces one, the ends are trimmed, then "&#x..;", "&#..;"
// and "&name;" become their characters. A reference that names nothing stays as written, and so
// does a name without ';' that an '=' follows (a query in an address, "?a=1&lang=en"); a lone "&",
// "&#" or "&#x" is dropped.
[[nodiscard]] QString DecodeCharacterReferences(const QString& aText);
