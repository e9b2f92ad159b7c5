// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: the developer tools of the tab's configuration menu show the page's source in
// a text tab of its own and the peer's answer in the server information window. The menu opens with
// a click on its button and is worked from the keyboard, both through the X server's test extension
// (xdotool); pictures of both go to the build folder's screenshots.

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

// Rows of the page area looked at, under the window's bars.
constexpr int PageBandTop = 200;
constexpr int PageBandHeight = 300;
constexpr QRgb PageGreen = 0x00a000;

// Whether the middle column of the band below aWindowTop is all of aColour.
bool BandIs(const QImage& aScreen, int aWindowTop, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = aWindowTop + PageBandTop; y < aWindowTop + PageBandTop + PageBandHeight; ++y)
        if (y >= aScreen.height() || (aScreen.pixel(x, y) & 0xFFFFFF) != aColour)
            return false;
    return true;
}

// Whether the text tab shows in place of the page: the page's colour is gone from the band, and
// the first line under the tab bar holds the source's glyphs, lighter than the text field (the
// program's dark theme) across the left part.
bool SourceShows(const QImage& aScreen, const QRect& aWindow) {
    if ((aScreen.pixel(aWindow.center().x(), aWindow.top() + PageBandTop) & 0xFFFFFF) == PageGreen)
        return false;
    int light = 0;
    int dark = 0;
    for (int y = aWindow.top() + 35; y < aWindow.top() + 60 && y < aScreen.height(); ++y)
        for (int x = aWindow.left() + 10; x < aWindow.left() + 600 && x < aScreen.width(); ++x) {
            const int gray = qGray(aScreen.pixel(x, y));
            light += gray > 160 ? 1 : 0;
            dark += gray < 80 ? 1 : 0;
        }
    return light > 50 && dark > light;
}

// The fixture with the own tab's log, which tells when the source and the server information show.
class OwnEngineSourceProgramTest : public TOwnEngineProgramTest {
protected:
    OwnEngineSourceProgramTest()
        : TOwnEngineProgramTest({.MoreLogging = QStringLiteral("corvalune.webtabs.own.debug=true\n"
                                                               "corvalune.ftp.telnet.debug=true")}) {}

    [[nodiscard]] bool Key(const QString& aKey) const { return Xdotool({QStringLiteral("key"), aKey}); }

    // Opens the configuration menu with a click on its button at aButton, enters its developer
    // tools (after open file, save as, save as image, settings, print, print to PDF and search) and
    // chooses the item aDown places below the first (ping, WHOIS, DNS, inspect element, view
    // source, server information).
    [[nodiscard]] bool DeveloperTool(const QPoint& aButton, int aDown) {
        // The menu and then its submenu take the keys once they show.
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (!ClickAt(aButton) || FWatcher->WaitForPopups(popups + 1, LimitMs).size() <= popups)
            return false;
        // Open file, save as, save as image, settings, print, print to PDF, search, then the
        // developer tools.
        for (int i = 0; i < 8; ++i)
            if (!Key(QStringLiteral("Down")))
                return false;
        if (!Key(QStringLiteral("Right")) ||
            FWatcher->WaitForPopups(popups + 2, LimitMs).size() <= popups + 1)
            return false;
        for (int i = 0; i < aDown; ++i)
            if (!Key(QStringLiteral("Down")))
                return false;
        return Key(QStringLiteral("Return"));
    }
};

TEST_F(OwnEngineSourceProgramTest, TheSourceShowsInATextTabAndTheServerInformationInAWindow) {
    const QString body =
        QStringLiteral("<body style=\"margin:0;background:#00a000\"><div style=\"height:900px\">"
                       "source marker</div></body>");
    const QString address = Page(body);
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage page = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return BandIs(aScreen, window.top(), PageGreen); }, LimitMs);
    ASSERT_FALSE(page.isNull()) << "the page never showed\n" << FOutput.constData();
    const QPoint button = ConfigurationButton(page, window, PageGreen);
    ASSERT_FALSE(button.isNull());

    // Server information: a window with the peer's answer.
    ASSERT_TRUE(DeveloperTool(button, 5));
    ASSERT_TRUE(WaitForLog(QStringLiteral("server information of \"%1\" shown").arg(address)))
        << FOutput.constData();
    // Qt names a dialog's window after the program as well.
    const std::vector<uint32_t> info = FWatcher->WaitForMapped(
        QStringLiteral("Server information") + QString::fromUtf8(" \u2014 ") + MainWindowTitle, 1);
    ASSERT_EQ(info.size(), 1U) << FOutput.constData();
    // Python's HTTP server names itself in its Server header.
    EXPECT_TRUE(WaitForLog(QStringLiteral("BaseHTTP"))) << FOutput.constData();
    const QImage shown = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return !BandIs(aScreen, window.top(), PageGreen); }, LimitMs);
    EXPECT_FALSE(shown.isNull());
    Save(shown, "own-engine-server-info.png");
    FWatcher->Close(info.front());
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [&](const QImage& aScreen) { return BandIs(aScreen, window.top(), PageGreen); }, LimitMs)
                     .isNull())
        << FOutput.constData();

    // View source: a text tab in front with the page's text.
    ASSERT_TRUE(DeveloperTool(button, 4));
    ASSERT_TRUE(WaitForLog(QStringLiteral("source of \"%1\" in a text tab").arg(address)))
        << FOutput.constData();
    const QImage source = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return SourceShows(aScreen, window); }, LimitMs);
    ASSERT_FALSE(source.isNull()) << "no source text on the screen\n" << FOutput.constData();
    Save(source, "own-engine-view-source.png");

    // With two tabs the program would ask before closing: the fixture stops it.
}

TEST_F(OwnEngineSourceProgramTest, PingFromTheDeveloperToolsAnnouncesThePagesHost) {
    const QString address = Page(QStringLiteral("<body style=\"margin:0;background:#00a000\">ping</body>"));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage page = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return BandIs(aScreen, window.top(), PageGreen); }, LimitMs);
    ASSERT_FALSE(page.isNull()) << "the page never showed\n" << FOutput.constData();
    const QPoint button = ConfigurationButton(page, window, PageGreen);
    ASSERT_FALSE(button.isNull());

    ASSERT_TRUE(DeveloperTool(button, 0));
    // The hub's ping thread pings the page's host and announces the answer; whether this machine
    // lets the program ping decides between a round trip and an error that says why, and both are
    // told.
    ASSERT_TRUE(WaitForLog(QStringLiteral("ping \"127.0.0.1\" \"Ping "))) << FOutput.constData();
}

} // namespace
