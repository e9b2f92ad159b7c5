/*
 * Finds the entry of the fixed height table nearest to a size in points, comparing in points and
 * answering with an index or a pixel height.
 */
#include "compose/rtf/FontSizeTable.h"

#include <algorithm>
#include <cstddef>

namespace {

float SizeOf(int32_t aHTMLHeight) {
    return TFontSizeTable::PointsOf(aHTMLHeight);
}

} // namespace

int32_t TFontSizeTable::HeightAt(int32_t aIndex) {
    return FHTMLHeights[std::size_t(std::clamp(aIndex, 0, Count - 1))];
}

int32_t TFontSizeTable::GetFontSizeIndex(float aSize) const {
    // "!(a < b)" also sends an unordered comparison (NaN) to index 0.
    if (!(SizeOf(FHTMLHeights[0]) < aSize)) {
        return 0;
    }
    if (aSize >= SizeOf(FHTMLHeights[Count - 1])) {
        return Count - 1;
    }
    // The two returns above keep i + 1 inside the table. For 11 points the loop stops at 9.75; 12
    // is nearer (1 against 1.25), so the result is index 3, height 16.
    int32_t i = Count - 1;
    while (SizeOf(FHTMLHeights[std::size_t(i)]) > aSize) {
        --i;
    }
    const float below = SizeOf(FHTMLHeights[std::size_t(i)]);
    const float above = SizeOf(FHTMLHeights[std::size_t(i + 1)]);
    return above - aSize < aSize - below ? i + 1 : i;
}

int32_t TFontSizeTable::GetFontHeight(float aSize) const {
    return FHTMLHeights[std::size_t(GetFontSizeIndex(aSize))];
}
