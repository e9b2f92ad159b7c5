#pragma once

// Value readers of the own HTML engine that lower layers need too.

#include <cstdint>

class QString;

// A number made only of '+', '-', '.' and digits with '.' as decimal separator; 0 for any other
// text and for a text that does not convert.
[[nodiscard]] double StrToFloatDot(const QString& aText);

// One media name, ignoring ASCII case, to its bit: 1 braille, 2 embossed, 4 handheld, 8 print,
// 16 projection, 32 screen, 64 speech, 128 tty, 256 tv, 511 all; 8192 for a name that is no
// media type, 0 for an empty text. Callers trim the name.
[[nodiscard]] int32_t StrToMediaType(const QString& aText);
