// The third engine's settings dialog in the real program, under a private X server: a page opens
// in a third-engine tab, the tab's configuration menu opens the dialog on "General", a value on two
// of its pages is changed and confirmed, and the program stores them. Keys and clicks go through
// the X server's test extension (xdotool); pictures are saved in the build's screenshots folder.

#include <optional>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"
#include "support/TestPath.h"

namespace {

const QString HomePage = QStringLiteral("https://example.org/Third/Start");
// The colour of the privacy peer's pages, which no part of the program's own look uses.
constexpr QRgb PageColour = qRgb(0x00, 0xFF, 0x00);
// The button bar above the page and the places of its buttons, in logical pixels; the
// configuration button follows back, forward, reload, home and the bookmarks button with its
// options arrow.
constexpr int BarHeight = 28;
constexpr int ButtonTop = 3;
constexpr int ButtonSlot = 26;
constexpr int ButtonSize = 22;
constexpr int BookmarksSlot = 23 + 12 + 3;
// The engine of new web tabs: the third engine.
constexpr int32_t ThirdEngine = 1;

// The first row and column of aColour, searched down the middle column and along that row.
std::optional<QPoint> ColourTopLeft(const QImage& aScreen, QRgb aColour) {
    const auto same = [aColour](QRgb aPixel) { return (aPixel & 0xFFFFFF) == (aColour & 0xFFFFFF); };
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y) {
        if (!same(aScreen.pixel(x, y)))
            continue;
        int left = x;
        while (left > 0 && same(aScreen.pixel(left - 1, y)))
            --left;
        return QPoint(left, y);
    }
    return std::nullopt;
}

class ThirdEngineSettingsProgramTest : public TSettingsDialogProgramTest {
protected:
    ThirdEngineSettingsProgramTest() : TSettingsDialogProgramTest(0) {}
};

TEST_F(ThirdEngineSettingsProgramTest, TheTabsSettingsCommandOpensTheDialogAndOkStoresTheValues) {
    const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), ThirdEngine));
    Start({QStringLiteral("http://127.0.0.1:%1/keep?name=third").arg(FPeer.Port(QStringLiteral("http")))});
    const QImage shown = WaitForProgramScreen(
        *FProcess, [](const QImage& aScreen) { return ColourTopLeft(aScreen, PageColour).has_value(); },
        SettingsDialogLimitMs);
    ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << Output();

    // The configuration menu: "Open file", "Save as", "Save as image", then the settings submenu,
    // whose only entry is the dialog.
    const QPoint pageTopLeft = *ColourTopLeft(shown, PageColour);
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("--sync"),
         QString::number(pageTopLeft.x() + 4 * ButtonSlot + BookmarksSlot + ButtonTop + ButtonSize / 2),
         QString::number(pageTopLeft.y() - BarHeight + ButtonTop + ButtonSize / 2), QStringLiteral("click"),
         QStringLiteral("1")}));
    Settle();
    SaveScreen(QStringLiteral("third-engine-config-menu.png"));
    ASSERT_TRUE(Key(QStringLiteral("Down Down Down Down Right Return")));
    const std::vector<uint32_t> dialog =
        FWatcher->WaitForMapped(SettingsDialogTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(dialog.size(), 1U) << Output();
    Settle();
    ASSERT_TRUE(Focus(dialog.front()));
    SaveScreen(QStringLiteral("third-engine-settings-general.png"));

    // General: the start page. The strip has the keyboard; its pages follow it.
    ASSERT_TRUE(Key(QStringLiteral("Tab ctrl+a")));
    ASSERT_TRUE(Type(HomePage));
    // Network: past the user-agent list (its text box is disabled) to "Do not track", turned off.
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab Down Tab Tab space")));
    Settle(500);
    SaveScreen(QStringLiteral("third-engine-settings-network.png"));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    Settle();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(StoredString(QStringLiteral("HomePage")).value_or(QString()), HomePage);
    // The third engine's own setting: the dialog was the third engine's.
    EXPECT_EQ(StoredBool(QStringLiteral("IEWBDoNotTrack")), std::optional<bool>(false));
    EXPECT_TRUE(QDir(FHome.filePath(QStringLiteral("data/Corvalune/IEWebBrowser"))).exists());
}

} // namespace
