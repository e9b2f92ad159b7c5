// The tray icon: its hint where the desktop has a notification area, and where it has none no
// icon, no balloon, nothing else changes.

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include "shell/MainTrayIcon.h"

namespace {

TEST(MainTrayIconTest, WithoutANotificationAreaThereIsNoIconAndNoBalloon) {
    TMainTrayIcon tray(QIcon(), false);
    bool clicked = false;
    tray.OnClicked = [&](const QPoint&) { clicked = true; };
    EXPECT_FALSE(tray.Available());
    EXPECT_FALSE(tray.ShowBalloon(QStringLiteral("Title"), QStringLiteral("Text"), 2000));
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(tray.Hint().isEmpty());
}

TEST(MainTrayIconTest, TheHintNamesTheProductAndItsVersion) {
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    const TMainTrayIcon tray {QIcon(picture), true};
    ASSERT_TRUE(tray.Available());
    EXPECT_EQ(tray.Hint(), QStringLiteral("Corvalune 1.8.4"));
}

} // namespace
