// The tray icon where the desktop has no notification area: no icon, no balloon, nothing else
// changes.

#include <QIcon>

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
}

} // namespace
