// The box that slides in from a window's top edge: its place tick by tick, driven by hand.

#include <QWidget>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFInfoPanel.h"

TEST(CEFInfoPanel, SlidesInStaysAndSlidesOutTickByTick) {
    QWidget window;
    window.resize(700, 500);
    window.show();
    TCEFInfoPanel panel(&window);
    panel.ShowInfo(QStringLiteral("Full screen mode"), QStringLiteral("Press F11"), Qt::white);
    const int h = TCEFInfoPanel::PanelHeight;
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.pos(), QPoint((700 - TCEFInfoPanel::PanelWidth) / 2, -h))
        << "centred, just above the edge";
    struct TStep {
        int Ticks;
        int Top;
        bool Visible;
    };
    // Each row goes on from the one before.
    const TStep steps[] = {{1, -h + h / 30, true}, {15, -h + h * 15 / 30, true}, {30, 0, true},
                           {70, 0, true},          {85, -h * 15 / 30, true},     {99, -h * 29 / 30, true},
                           {100, -h, false}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Ticks);
        while (panel.Ticks() < step.Ticks)
            panel.Tick();
        EXPECT_EQ(panel.y(), step.Top);
        EXPECT_EQ(panel.isVisible(), step.Visible);
    }
    // Shown again, it starts over.
    panel.ShowInfo(QStringLiteral("Again"), QString(), Qt::white);
    EXPECT_EQ(panel.Ticks(), 0);
    EXPECT_EQ(panel.y(), -h);
    EXPECT_EQ(panel.Title(), QStringLiteral("Again"));
}
