/*
 * Checks the darkening of colours as plain arithmetic, then grabs a painted panel and probes
 * single pixels where box, border and shadow must lie.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "ui/ShadowPanel.h"

namespace {

TEST(ShadowPanel, DarkensEachChannelByItsRoundedShare) {
    // Each channel loses its share, rounded: 0x80 at 0.25 loses 32 and leaves 0x60, while 3 at 0.5
    // loses 1.5, rounded to 2, and leaves 1. A share larger than the channel stops at 0.
    const struct {
        const char* Name;
        QColor Color;
        double Factor;
        QColor Expected;
    } cases[] = {
        {"Quarter", QColor(0x80, 0x80, 0x80), 0.25, QColor(0x60, 0x60, 0x60)},
        {"HalvesRoundAwayFromZero", QColor(1, 2, 3), 0.5, QColor(0, 1, 1)},
        {"WhiteHalf", QColor(255, 255, 255), 0.5, QColor(127, 127, 127)},
        {"BlackStaysBlack", QColor(0, 0, 0), 0.5, QColor(0, 0, 0)},
        {"NeverBelowZero", QColor(10, 20, 30), 1.5, QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TShadowPanel::Darken(c.Color, c.Factor), c.Expected);
    }
}

TEST(ShadowPanel, BoxBorderAndShadowSitWhereTheClientAreaLeavesRoom) {
    TShadowPanel panel;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Mid, QColor(0x80, 0x40, 0x20));
    palette.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
    panel.setPalette(palette);
    panel.resize(100, 50);
    EXPECT_EQ(panel.BorderColor(), QColor(0x80, 0x40, 0x20));
    EXPECT_EQ(panel.DarkerColor(), QColor(0x40, 0x20, 0x10));
    // The client area spans x 1 to 95 and y 1 to 45. One border pixel on each side puts the far
    // edges at 96 and 46, which leaves 3 pixels for the shadow at the right and bottom.
    EXPECT_EQ(panel.ClientRect(), QRect(1, 1, 95, 45));
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 25), panel.BorderColor());
    EXPECT_EQ(image.pixelColor(96, 25), panel.BorderColor());
    EXPECT_EQ(image.pixelColor(50, 46), panel.BorderColor());
    // The shadow: inside it at the right and bottom; the parent's colour above and left of it.
    EXPECT_EQ(image.pixelColor(98, 25), panel.DarkerColor());
    EXPECT_EQ(image.pixelColor(50, 48), panel.DarkerColor());
    EXPECT_EQ(image.pixelColor(98, 0), panel.ParentColor());
}

} // namespace
