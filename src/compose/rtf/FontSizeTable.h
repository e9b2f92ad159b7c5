#pragma once

#include <array>
#include <cstdint>

// The eight font sizes of the message editor, at 96 dots per inch (Qt's device-independent pixels,
// so no screen scaling applies): an HTML pixel height and its size in points for each index 0..7.
class TFontSizeTable {
public:
    static constexpr int32_t Count = 8;

    // Index 0..7 of the entry whose size in points is nearest; halfway takes the smaller one.
    [[nodiscard]] int32_t GetFontSizeIndex(float aSize) const;
    // The HTML pixel height of the entry nearest to aSize points.
    [[nodiscard]] int32_t GetFontHeight(float aSize) const;
    // The HTML pixel height of entry aIndex, limited to 0..7.
    [[nodiscard]] static int32_t HeightAt(int32_t aIndex);
    // Points of an HTML pixel height.
    [[nodiscard]] static float PointsOf(int32_t aHTMLHeight) { return float(aHTMLHeight) * 72.0f / 96.0f; }

private:
    static constexpr std::array<int32_t, Count> FHTMLHeights {9, 10, 13, 16, 18, 24, 32, 48};
};
