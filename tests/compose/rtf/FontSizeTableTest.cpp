/*
 * Looks up point sizes in the font size table and checks the entry's index and height.
 */
#include "compose/rtf/FontSizeTable.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct TSizeCase {
    float Points;
    int32_t Index;
    int32_t Height;
};

TEST(FontSizeTableTest, PointSizesGoToTheNearestEntry) {
    // Sizes below the first entry, negative ones and NaN give entry 0, and sizes above the last
    // give entry 7, so every input has a valid index.
    const TSizeCase cases[] = {
        {0.0f, 0, 9},     {6.75f, 0, 9},  {7.0f, 0, 9},
        {7.125f, 0, 9}, // halfway takes the smaller
        {7.2f, 1, 10},    {11.0f, 3, 16}, {12.0f, 3, 16},
        {10.875f, 2, 13}, {13.0f, 4, 18}, {36.0f, 7, 48},
        {100.0f, 7, 48},  {-5.0f, 0, 9},  {std::numeric_limits<float>::quiet_NaN(), 0, 9},
    };
    const TFontSizeTable table;
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.Points);
        EXPECT_EQ(table.GetFontSizeIndex(c.Points), c.Index);
        EXPECT_EQ(table.GetFontHeight(c.Points), c.Height);
    }
}

} // namespace
