#include "ui/WarningPanel.h"

#include <memory>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

void Click(QWidget* aTarget) {
    const QPointF at(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, aTarget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(aTarget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, aTarget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aTarget, &release);
}

TEST(WarningPanelTest, TextsAreEmptyAndIgnoredBeforeTheControlsExist) {
    TWarningPanel panel;
    panel.SetTitle(QStringLiteral("Security warning"));
    panel.SetCloseText(QStringLiteral("Close"));
    EXPECT_EQ(panel.Title(), QString());
    EXPECT_EQ(panel.CloseText(), QString());
    EXPECT_TRUE(panel.ImageBitmap().isNull());

    panel.AfterCreation();
    panel.SetTitle(QStringLiteral("Security warning"));
    panel.SetCloseText(QStringLiteral("Close"));
    EXPECT_EQ(panel.Title(), u"Security warning");
    EXPECT_EQ(panel.CloseText(), u"Close");
}

TEST(WarningPanelTest, ButtonsStandCentredAsAGroupThreeButtonsWide) {
    struct TCase {
        const char* Name;
        int BarWidth;
        int IgnoreLeft;
        int CloseLeft;
    };
    const TCase cases[] = {
        {.Name = "ThreeHundred", .BarWidth = 300, .IgnoreLeft = 16, .CloseLeft = 194},
        {.Name = "ExactlyThreeButtons", .BarWidth = 267, .IgnoreLeft = 0, .CloseLeft = 178},
        // Narrower than three buttons: the division rounds toward zero, (200 - 267) / 2 = -33.
        {.Name = "Narrow", .BarWidth = 200, .IgnoreLeft = -33, .CloseLeft = 145},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWarningPanel panel;
        panel.resize(c.BarWidth, 300);
        panel.AfterCreation();
        panel.show();
        ASSERT_EQ(panel.ButtonBar()->width(), c.BarWidth);
        EXPECT_EQ(panel.IgnoreButton()->x(), c.IgnoreLeft);
        EXPECT_EQ(panel.CloseButton()->x(), c.CloseLeft);
        EXPECT_EQ(panel.IgnoreButton()->width(), 89);
        EXPECT_EQ(panel.TitleBar()->height(), 40);
        EXPECT_EQ(panel.ButtonBar()->height(), 40);
    }
}

TEST(WarningPanelTest, EachLabelRaisesOnlyItsOwnEvent) {
    TWarningPanel panel;
    panel.resize(420, 300);
    panel.AfterCreation();
    panel.show();
    QStringList raised;
    panel.OnLink1Click = [&](TWarningPanel* aSender) {
        raised << QStringLiteral("link1:%1").arg(aSender == &panel);
    };
    panel.OnLink2Click = [&](TWarningPanel*) { raised << QStringLiteral("link2"); };
    panel.OnLink3Click = [&](TWarningPanel*) { raised << QStringLiteral("link3"); };
    panel.OnFooterClick = [&](TWarningPanel*) { raised << QStringLiteral("footer"); };
    panel.OnIgnoreClick = [&](TWarningPanel*) { raised << QStringLiteral("ignore"); };
    panel.OnCloseClick = [&](TWarningPanel*) { raised << QStringLiteral("close"); };

    Click(panel.LinkLabel(4));
    EXPECT_EQ(raised, QStringList {QStringLiteral("footer")});
    raised.clear();
    Click(panel.MessageLabel2());
    EXPECT_TRUE(raised.isEmpty());
    Click(panel.LinkLabel(1));
    Click(panel.LinkLabel(3));
    panel.IgnoreButton()->click();
    panel.CloseButton()->click();
    EXPECT_EQ(raised, (QStringList {QStringLiteral("link1:1"), QStringLiteral("link3"),
                                    QStringLiteral("ignore"), QStringLiteral("close")}));
}

TEST(WarningPanelTest, NullBitmapLeavesTheIconAsItWas) {
    TWarningPanel panel;
    panel.AfterCreation();
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::yellow);
    panel.SetImageBitmap(icon);
    panel.SetImageBitmap(QImage());
    const QImage shown = panel.ImageBitmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::yellow));
}

} // namespace
