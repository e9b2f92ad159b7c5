// The third engine's status bar: the page's status text, the pop-up blocker's icon that moves the
// hub's mode on with each click, and the connection icon.

#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "../SettingsHub.h"
#include "broker/settings/HubSettings.h"
#include "support/Printers.h"
#include "webtabs/ie/IEStatusBar.h"

TEST(IEStatusBar, EachClickMovesThePopUpBlockerOnAndTheHintFollows) {
    TSettingsHub settings;
    ASSERT_TRUE(settings.Ready());
    THubAccess* hub = settings.Hub();
    int connections = 0;
    QWidget parent;
    TIEStatusBar bar(&parent,
                     {.Hub = [hub] { return hub; }, .ShowConnection = [&connections] { ++connections; }});
    ASSERT_TRUE(hub->Settings().SetValue(u"PopUpBlocker", TSettingValue(2)) ||
                hub->Settings().Values().PopUpBlocker == 2);
    bar.Refresh();
    struct TStep {
        int32_t Mode;
        const char* Hint;
    };
    // The program starts allowing the user's pop-ups; each click takes the next mode.
    const TStep steps[] = {{0, "Block all popup windows"},
                           {1, "Allow all popup windows"},
                           {2, "Allow user generated popup windows"},
                           {0, "Block all popup windows"}};
    EXPECT_TRUE(
        bar.PopUpBlockerButton()->toolTip().endsWith(QStringLiteral("Allow user generated popup windows")));
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Mode);
        bar.PopUpBlockerButton()->click();
        EXPECT_EQ(hub->Settings().Values().PopUpBlocker, step.Mode);
        EXPECT_EQ(bar.PopUpBlockerButton()->toolTip(),
                  QStringLiteral("Popup blocker : ") + QLatin1String(step.Hint));
    }
    bar.ConnectionButton()->click();
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(bar.ConnectionButton()->toolTip(), QStringLiteral("Connection information"));
    bar.SetStatusBarText(QStringLiteral("http://example.org/next"));
    EXPECT_EQ(bar.StatusBarText(), QStringLiteral("http://example.org/next"));
}

TEST(IEStatusBar, WithoutAHubTheIconsWait) {
    int connections = 0;
    QWidget parent;
    TIEStatusBar bar(&parent,
                     {.Hub = [] { return nullptr; }, .ShowConnection = [&connections] { ++connections; }});
    EXPECT_FALSE(bar.PopUpBlockerButton()->isEnabled());
    EXPECT_FALSE(bar.ConnectionButton()->isEnabled());
    bar.PopUpBlockerButton()->click();
    bar.ConnectionButton()->click();
    EXPECT_EQ(connections, 0);
    // 0 -> 1 -> 2 -> 0, and a value out of range starts again at the default.
    EXPECT_EQ(TIEStatusBar::NextPopUpBlocker(0), 1);
    EXPECT_EQ(TIEStatusBar::NextPopUpBlocker(1), 2);
    EXPECT_EQ(TIEStatusBar::NextPopUpBlocker(2), 0);
    EXPECT_EQ(TIEStatusBar::NextPopUpBlocker(7), 2);
}
