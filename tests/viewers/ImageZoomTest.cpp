#include <gtest/gtest.h>

#include "viewers/ImageZoom.h"

namespace {

struct TFitCase {
    QSize Box;
    QSize Image;
    int32_t Zoom;
};

TEST(ImageZoom, TheFittingZoomShrinksLargePicturesAndKeepsSmallOnesAtTheirSize) {
    const TFitCase cases[] = {
        {{800, 500}, {400, 300}, 1000},  // 2000 across, 1667 down: shown as it is
        {{800, 500}, {4000, 3000}, 167}, // reduced
        {{800, 500}, {20, 10}, 1000},    // would be 40000
        {{800, 500}, {16, 16}, 1000},    // an icon at 100 %
        {{800, 500}, {1600, 500}, 500},  // too wide only
        {{800, 500}, {800, 500}, 1000},  // fits as it is
        {{800, 500}, {0, 300}, 1000},    // an empty width counts as 1000 across, the smaller
        {{0, 0}, {400, 300}, 1000},      // no box yet
        {{10, 10}, {100000, 100000}, 1}, // never below the smallest zoom
        {{3, 2}, {2, 3}, 667},           // 666.67 rounds up
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Image.width() << "x" << c.Image.height() << " in "
                                        << c.Box.width() << "x" << c.Box.height());
        EXPECT_EQ(FitZoom(c.Box, c.Image), c.Zoom);
    }
}

TEST(ImageZoom, AZoomScalesBothSidesRoundedHalfAway) {
    EXPECT_EQ(ZoomedSize({400, 300}, 1667), QSize(667, 500));
    // A quarter turn swaps the sides and keeps the zoom.
    EXPECT_EQ(ZoomedSize({300, 400}, 1667), QSize(500, 667));
    EXPECT_EQ(ZoomedSize({20, 10}, 3000), QSize(60, 30));
    EXPECT_EQ(ZoomedSize({3, 1}, 500), QSize(2, 1)); // 1.5 and 0.5 both round up
    EXPECT_EQ(ZoomedSize({400, 300}, 1), QSize(0, 0));
}

struct TPlaceCase {
    QSize Image;
    QRect Expected;
};

TEST(ImageZoom, FullScreenKeepsTheProportionsAndCentres) {
    const QSize screen(1920, 1080);
    const TPlaceCase cases[] = {
        {{100, 100}, {420, 0, 1080, 1080}},  // taller than the screen: full height
        {{4000, 1000}, {0, 300, 1920, 480}}, // wider: full width
        {{1920, 1080}, {0, 0, 1920, 1080}},  // the screen's own proportions
        {{16, 9}, {0, 0, 1920, 1080}},       // the same ratio, enlarged
        {{0, 0}, {0, 0, 1920, 1080}},        // nothing to place
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Image.width() << "x" << c.Image.height());
        EXPECT_EQ(FullScreenPlacement(screen, c.Image), c.Expected);
    }
}

} // namespace
