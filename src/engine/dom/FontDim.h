#pragma once

#include <array>
#include <cstdint>

// The font-size ladder of the RTF export: the size in half points that each HTML font size, 1 to
// 7, is written with. One is made for each export and handed down the tree.
struct TFontDim {
    std::array<int32_t, 7> HalfPoints {16, 20, 24, 28, 36, 48, 72};
};
