#pragma once

#include <cstdint>

#include <QStringView>

// The input type number of an INPUT "type" value: 1 text, 2 password, 3 checkbox, 4 radio,
// 5 submit, 6 reset, 7 file, 8 hidden, 9 image, 10 button; 0 for anything else. Letter case does
// not matter; nothing is trimmed.
[[nodiscard]] uint8_t StrToInputType(QStringView aText);
