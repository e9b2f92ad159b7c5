#include "core/text/StringHash.h"

#include <array>
#include <utility>

namespace {

// Shift counts by (position - 1) mod 16.
constexpr std::array<uint32_t, 16> ShiftA {22, 18, 6, 2, 5, 3, 21, 19, 10, 15, 12, 4, 17, 0, 13, 9};
constexpr std::array<uint32_t, 16> ShiftB {4, 14, 1, 16, 23, 18, 0, 24, 6, 17, 20, 11, 10, 7, 8, 12};

} // namespace

uint64_t StringHash64(QStringView aText) noexcept {
    // Everything is 32-bit and wraps; bits shifted past bit 31 are lost.
    uint32_t x1 = 0;
    uint32_t x2 = 0;
    uint32_t sum = 0;
    uint32_t weighted = 0;
    const char16_t* units = aText.utf16();
    const qsizetype count = aText.size();
    const auto step = [&](qsizetype aIndex, size_t aK) {
        const uint32_t c = units[aIndex];
        x1 ^= c << ShiftA[aK];
        x2 ^= c << ShiftB[aK];
        sum += c * static_cast<uint32_t>((aIndex + 1) & 0xFF);
        weighted += c * ShiftB[aK];
    };
    qsizetype i = 0;
    // Whole blocks of 16 with the table index known at compile time, so the shifts are constants.
    for (; i + 16 <= count; i += 16) {
        [&]<size_t... K>(std::index_sequence<K...>) {
            (step(i + static_cast<qsizetype>(K), K), ...);
        }
        (std::make_index_sequence<16> {});
    }
    for (size_t k = 0; i < count; ++i, ++k) {
        step(i, k);
    }
    const uint32_t high = sum & 0xFFFF0000u;
    const uint32_t low = (x1 | x2) ^ (((weighted & 0xFFFFu) << 16) | (sum & 0xFFFFu));
    return (static_cast<uint64_t>(high) << 32) | low;
}
