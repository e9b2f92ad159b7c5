// The program's logo drawn from the picture the executable carries, at the sizes the loader, the
// About box and the loader's tab show it.
#include "ui/ProgramLogo.h"

#include <gtest/gtest.h>

namespace {

struct TLogoCase {
    const char* Name;
    int32_t Size;
    double Ratio;
    TColor Background;
};

// The logo is a blue disc: inside it is blue whatever the background, its corners are the
// background.
TEST(ProgramLogoTest, TheDiscIsDrawnAtTheSizeAskedOnTheBackgroundGiven) {
    const TLogoCase cases[] = {
        {.Name = "LargeOnWhite", .Size = ProgramLogo::LargeSize, .Ratio = 1.0, .Background = clWhite},
        {.Name = "SmallOnWhite", .Size = ProgramLogo::SmallSize, .Ratio = 1.0, .Background = clWhite},
        {.Name = "SmallOnADoubleDensityScreen",
         .Size = ProgramLogo::SmallSize,
         .Ratio = 2.0,
         .Background = clWhite},
        {.Name = "LargeOnNothing", .Size = ProgramLogo::LargeSize, .Ratio = 1.0, .Background = clNone},
        {.Name = "SmallOnBlack", .Size = ProgramLogo::SmallSize, .Ratio = 1.0, .Background = clBlack},
    };
    for (const TLogoCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage logo = ProgramLogo::Draw(c.Size, c.Ratio, c.Background);
        ASSERT_FALSE(logo.isNull());
        const int side = int(c.Size * c.Ratio);
        EXPECT_EQ(logo.size(), QSize(side, side));
        EXPECT_DOUBLE_EQ(logo.devicePixelRatio(), c.Ratio);
        // Inside the disc, left of the white letter and clear of the faint lines.
        const QColor disc = logo.pixelColor(side * 5 / 32, side * 2 / 5);
        EXPECT_GT(disc.blue(), disc.red() + 60) << disc.name().toStdString();
        EXPECT_EQ(disc.alpha(), 255);
        const QColor corner = logo.pixelColor(0, side - 1);
        if (c.Background == clNone) {
            EXPECT_EQ(corner.alpha(), 0);
        } else {
            const QColor wanted = c.Background == clWhite ? QColor(Qt::white) : QColor(Qt::black);
            EXPECT_EQ(corner.rgb(), wanted.rgb()) << corner.name().toStdString();
        }
    }
}

TEST(ProgramLogoTest, NoSizeGivesNoPicture) {
    EXPECT_TRUE(ProgramLogo::Draw(0, 1.0, clWhite).isNull());
    EXPECT_TRUE(ProgramLogo::Draw(16, 0.0, clWhite).isNull());
}

} // namespace
