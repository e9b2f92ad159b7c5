#include <gtest/gtest.h>

#include "shell/SpeedDialLayout.h"
#include "support/Printers.h"

namespace {

using TItemSize = TSpeedDialLayout::TItemSize;
using TPlacement = TSpeedDialLayout::TPlacement;

struct TSizeCase {
    const char* Name;
    int32_t Setting;
    int32_t PixelsPerInch;
    TItemSize Expected;
};

TEST(SpeedDialLayoutTest, TileSizeFollowsTheSettingAndDensity) {
    const TSizeCase cases[] = {
        // 96 x 15 / 192 = 7.5: halves round away from zero.
        {.Name = "SmallAt96", .Setting = 0, .PixelsPerInch = 96, .Expected = {125, 100, 8}},
        {.Name = "MediumAt96", .Setting = 1, .PixelsPerInch = 96, .Expected = {167, 133, 10}},
        {.Name = "LargeAt96", .Setting = 2, .PixelsPerInch = 96, .Expected = {250, 200, 15}},
        {.Name = "UnknownIsLarge", .Setting = 7, .PixelsPerInch = 96, .Expected = {250, 200, 15}},
        {.Name = "NegativeIsLarge", .Setting = -1, .PixelsPerInch = 96, .Expected = {250, 200, 15}},
        // 187.5 -> 188, 11.25 -> 11.
        {.Name = "SmallAt144", .Setting = 0, .PixelsPerInch = 144, .Expected = {188, 150, 11}},
        {.Name = "MediumAt144", .Setting = 1, .PixelsPerInch = 144, .Expected = {250, 200, 15}},
        // The large size scales in whole numbers: 15 x 144 / 96 = 22.5 -> 22.
        {.Name = "LargeAt144", .Setting = 2, .PixelsPerInch = 144, .Expected = {375, 300, 22}},
    };
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TItemSize size = TSpeedDialLayout::ItemSize(c.Setting, c.PixelsPerInch);
        EXPECT_EQ(size.Width, c.Expected.Width);
        EXPECT_EQ(size.Height, c.Expected.Height);
        EXPECT_EQ(size.Radius, c.Expected.Radius);
    }
    EXPECT_EQ(TSpeedDialLayout::Gap(96), 20);
    EXPECT_EQ(TSpeedDialLayout::Gap(144), 30);
}

struct TGridCase {
    const char* Name;
    int32_t Index;
    int32_t Columns;
    int32_t Rows;
    QSize Item;
    QSize Panel;
    QPoint Expected;
};

TEST(SpeedDialLayoutTest, GridIsCentredInThePanel) {
    const TGridCase cases[] = {
        // Margins (1200 - 1000 - 100) / 2 = 50 and (800 - 600 - 80) / 2 = 60.
        {.Name = "FirstTile",
         .Index = 0,
         .Columns = 4,
         .Rows = 3,
         .Item = {250, 200},
         .Panel = {1200, 800},
         .Expected = {70, 80}},
        {.Name = "LastTile",
         .Index = 11,
         .Columns = 4,
         .Rows = 3,
         .Item = {250, 200},
         .Panel = {1200, 800},
         .Expected = {880, 520}},
        {.Name = "SecondRowSecondColumn",
         .Index = 5,
         .Columns = 4,
         .Rows = 3,
         .Item = {250, 200},
         .Panel = {1200, 800},
         .Expected = {340, 300}},
        // (600 - 1100) / 2 = -250: the grid overflows by 230 on either side.
        {.Name = "NarrowPanelFirst",
         .Index = 0,
         .Columns = 4,
         .Rows = 3,
         .Item = {250, 200},
         .Panel = {600, 800},
         .Expected = {-230, 80}},
        {.Name = "NarrowPanelLastColumn",
         .Index = 3,
         .Columns = 4,
         .Rows = 3,
         .Item = {250, 200},
         .Panel = {600, 800},
         .Expected = {580, 80}},
        // (601 - 1100) / 2 = -249.5 rounds toward zero.
        {.Name = "OddOverflowRoundsTowardZero",
         .Index = 0,
         .Columns = 4,
         .Rows = 3,
         .Item = {250, 200},
         .Panel = {601, 800},
         .Expected = {-229, 80}},
        {.Name = "SmallTilesTwoByTwo",
         .Index = 3,
         .Columns = 2,
         .Rows = 2,
         .Item = {125, 100},
         .Panel = {400, 300},
         .Expected = {210, 160}},
    };
    for (const TGridCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TSpeedDialLayout::ItemPosition(c.Index, c.Columns, c.Rows, c.Item, c.Panel, 20),
                  c.Expected);
    }
}

struct TBackgroundCase {
    const char* Name;
    QSize Image;
    QSize Panel;
    TPlacement Placement;
    bool Centre;
    QRect Expected;
};

TEST(SpeedDialLayoutTest, BackgroundPictureIsPlacedAsChosen) {
    const TBackgroundCase cases[] = {
        {.Name = "ProportionalSameRatioFills",
         .Image = {800, 400},
         .Panel = {1200, 600},
         .Placement = TPlacement::Proportional,
         .Centre = false,
         .Expected = {0, 0, 1200, 600}},
        {.Name = "ProportionalWiderUsesTheWidth",
         .Image = {1000, 250},
         .Panel = {800, 400},
         .Placement = TPlacement::Proportional,
         .Centre = false,
         .Expected = {0, 0, 800, 200}},
        {.Name = "ProportionalWiderCentred",
         .Image = {1000, 250},
         .Panel = {800, 400},
         .Placement = TPlacement::Proportional,
         .Centre = true,
         .Expected = {0, 100, 800, 200}},
        {.Name = "ProportionalTallerUsesTheHeight",
         .Image = {200, 400},
         .Panel = {800, 400},
         .Placement = TPlacement::Proportional,
         .Centre = true,
         .Expected = {300, 0, 200, 400}},
        {.Name = "Stretched",
         .Image = {10, 10},
         .Panel = {800, 400},
         .Placement = TPlacement::Stretched,
         .Centre = false,
         .Expected = {0, 0, 800, 400}},
        {.Name = "CentredLargerThanThePanel",
         .Image = {1000, 1000},
         .Panel = {800, 600},
         .Placement = TPlacement::Centred,
         .Centre = true,
         .Expected = {-100, -200, 1000, 1000}},
        {.Name = "TopLeftAtItsOwnSize",
         .Image = {30, 20},
         .Panel = {800, 600},
         .Placement = TPlacement::TopLeft,
         .Centre = false,
         .Expected = {0, 0, 30, 20}},
        {.Name = "EmptyPanel",
         .Image = {30, 20},
         .Panel = {0, 600},
         .Placement = TPlacement::Stretched,
         .Centre = false,
         .Expected = {}},
    };
    for (const TBackgroundCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TSpeedDialLayout::BkgImageRect(c.Image, c.Panel, c.Placement, c.Centre), c.Expected);
    }
}

} // namespace
