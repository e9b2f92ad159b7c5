// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: the start address and an address typed into the button bar load in the
// own-engine tab and its page shows on the screen under the bars; the home key adds a history entry
// and the back and forward keys walk it, a dropped document being made again from its address. A
// page of Debian's Python library reference is saved as the own engine and Chromium show it.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "platform/base/Registry.h"
#include "support/TestPath.h"

namespace {

// The settings' engine of new web tabs besides the own engine: 2 Chromium.
constexpr int32_t Chromium = 2;
// Rows of the page area looked at, under the window's bars.
constexpr int PageBandTop = 200;
constexpr int PageBandHeight = 300;

// Whether the middle column of aScreen is white in the band below aWindowTop.
bool PageBandIsWhite(const QImage& aScreen, int aWindowTop) {
    const int x = aScreen.width() / 2;
    for (int y = aWindowTop + PageBandTop; y < aWindowTop + PageBandTop + PageBandHeight; ++y)
        if (y >= aScreen.height() || (aScreen.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
            return false;
    return true;
}

bool StoreHomePage(const QString& aHome, const QString& aAddress) {
    plat::TRegistry registry(QDir(aHome).filePath(QStringLiteral("config/Corvalune/registry.ini")));
    return registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
           registry.WriteString(QStringLiteral("HomePage"), aAddress) && registry.Flush();
}

class OwnEngineProgramTest : public TOwnEngineProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        // No history depth: a page left behind drops its document, so going back makes it again.
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("HistoryDepth"), 0));
        ASSERT_TRUE(StoreHomePage(FHome.path(), Page("home")));
    }

    // The peer's page whose markup is the one word aName.
    [[nodiscard]] QString Page(const char* aName) const {
        return TOwnEngineProgramTest::Page(QString::fromLatin1(aName));
    }

    [[nodiscard]] int Count(const QString& aText) const {
        return static_cast<int>(FOutput.count(aText.toUtf8()));
    }
};

TEST_F(OwnEngineProgramTest, AddressesLoadAndShowInTheOwnEngineTabAndTheHistoryWalks) {
    const QString first = Page("first");
    const QRect window = Start(first);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(first))) << FOutput.constData();

    // The document's white page reaches the screen under the bars.
    const QImage shown = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return PageBandIsWhite(aScreen, window.top()); }, LimitMs);
    ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << FOutput.constData();
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-tab.png"))));

    // A typed address replaces the shown page.
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(FWindows.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    const QString typed = Page("typed");
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), typed}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(typed))) << FOutput.constData();

    // Home is a history step of its own; back makes the typed page again, forward shows home's kept
    // document.
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+Home")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(Page("home")))) << FOutput.constData();
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("XF86Back")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("remakes \"%1\"").arg(typed))) << FOutput.constData();
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("XF86Forward")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("shows \"%1\" again").arg(Page("home")))) << FOutput.constData();
    EXPECT_EQ(Count(QStringLiteral("loads \"%1\"").arg(first)), 1);
    const QImage walked = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return PageBandIsWhite(aScreen, window.top()); }, LimitMs);
    EXPECT_FALSE(walked.isNull());

    FWatcher->Close(FWindows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

// The peer's page shows its own pixels: a green block's background across the band and the dark
// glyphs of its large text on it.
TEST_F(OwnEngineProgramTest, APageShowsItsBackgroundAndTextInTheTab) {
    const QByteArray body = QByteArrayLiteral("<body style=\"margin:0\"><div style=\"background:#00a000;"
                                              "height:900px;padding-top:160px\"><p style=\"margin:0 0 0 40px;"
                                              "font-size:64px;color:#000000\">Painted page</p></div></body>");
    const QString address = QStringLiteral("http://127.0.0.1:%1/html?b=%2")
                                .arg(FPeer.Port(QStringLiteral("http")))
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(body))));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const auto painted = [&](const QImage& aScreen) {
        int green = 0;
        int dark = 0;
        for (int y = window.top() + PageBandTop;
             y < window.top() + PageBandTop + PageBandHeight && y < aScreen.height(); ++y)
            for (int x = window.left(); x <= window.right() && x < aScreen.width(); x += 2) {
                const QRgb pixel = aScreen.pixel(x, y);
                green += (pixel & 0xFFFFFF) == 0x00A000 ? 1 : 0;
                dark += qGray(pixel) < 40 ? 1 : 0;
            }
        return green > 1000 && dark > 50;
    };
    const QImage shown = WaitForProgramScreen(FProcess, painted, LimitMs);
    ASSERT_FALSE(shown.isNull()) << "the page's pixels never showed\n" << FOutput.constData();
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-painted.png"))));
    FWatcher->Close(FWindows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

// A click on a link of the shown page follows it: the tab loads the link's target.
TEST_F(OwnEngineProgramTest, ClickingALinkLoadsItsTarget) {
    const QString target = Page("target");
    // A page whose one link covers it, so that any point of the page area is on the link.
    const QString linked =
        QStringLiteral("http://127.0.0.1:%1/linkpage?to=target").arg(FPeer.Port(QStringLiteral("http")));
    const QRect window = Start(linked);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // Input is routed once the page is laid out.
    ASSERT_TRUE(WaitForLog(QStringLiteral("laid out \"%1\"").arg(linked))) << FOutput.constData();

    const QPoint at(window.left() + window.width() / 2, window.top() + PageBandTop + PageBandHeight / 2);
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(target))) << FOutput.constData();
    EXPECT_EQ(Count(QStringLiteral("follows \"%1\"").arg(target)), 1);

    FWatcher->Close(FWindows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

// The page area of a program window, below its bars.
QImage PageArea(const QImage& aScreen, const QRect& aWindow) {
    return aScreen.copy(aWindow.adjusted(0, PageBandTop, 0, 0));
}

// Whether two columns of the band show text on a light page: mostly light pixels, some dark ones.
bool PageBandHasText(const QImage& aScreen, int aWindowTop) {
    int light = 0;
    int dark = 0;
    int all = 0;
    for (const int x : {aScreen.width() / 2 - 200, aScreen.width() / 2})
        for (int y = aWindowTop + PageBandTop;
             y < aWindowTop + PageBandTop + PageBandHeight && y < aScreen.height(); ++y) {
            const int gray = qGray(aScreen.pixel(x, y));
            light += gray > 230 ? 1 : 0;
            dark += gray < 128 ? 1 : 0;
            ++all;
        }
    return dark > 0 && light * 2 > all;
}

// Each capture runs a program of its own on a page of the manuals' peer.
class OwnEngineManualTest : public TOwnEngineProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        const QString peerError = FManuals.Start(TestPath(MANUAL_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    }

    // The page area once aShown holds for the screen, with web tabs of aEngine on aAddress; the
    // window is closed afterwards. Null when the page never showed.
    template <typename TShown>
    [[nodiscard]] QImage Capture(int32_t aEngine, const QString& aAddress, TShown aShown) {
        EXPECT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), aEngine));
        QProcess program;
        PrepareProgramProcess(program, FEnvironment);
        program.start(TestPath(CORVALUNE_EXE), {aAddress});
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        if (windows.size() != 1) {
            StopProgramProcess(program, LimitMs);
            return {};
        }
        const QRect window = XWindowGeometry(FEnvironment, windows.front());
        // A large real page in a Debug build, beside the whole suite's programs: give it room.
        constexpr int PageLimitMs = 4 * LimitMs;
        const QImage screen = WaitForProgramScreen(
            program, [&](const QImage& aScreen) { return aShown(aScreen, window.top()); }, PageLimitMs);
        FWatcher->Close(windows.front());
        EXPECT_TRUE(program.waitForFinished(LimitMs));
        FOutput += program.readAll();
        StopProgramProcess(program, LimitMs);
        return screen.isNull() ? QImage() : PageArea(screen, window);
    }

    TPeerProcess FManuals;
};

// The page's deepest imported sheet may arrive late, after the first layout began and just before
// the page's last image; its rules must show all the same, or the band read here holds no text.
TEST_F(OwnEngineManualTest, ThePythonLibraryReferenceBesideChromiumsRendering) {
    const QString page = QStringLiteral("/python3/html/library/functions.html");
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/doc") + page)) << "python3-doc is not installed";
    const QString address =
        QStringLiteral("http://127.0.0.1:%1%2").arg(FManuals.Port(QStringLiteral("http"))).arg(page);

    const QImage own = Capture(OwnEngine, address, PageBandHasText);
    ASSERT_FALSE(own.isNull()) << FOutput.constData();
    EXPECT_TRUE(FOutput.contains(QStringLiteral("loads \"%1\"").arg(address).toUtf8()))
        << FOutput.constData();
    const QImage chromium = Capture(Chromium, address, PageBandHasText);
    ASSERT_FALSE(chromium.isNull()) << FOutput.constData();

    QImage beside(own.width() + chromium.width(), std::max(own.height(), chromium.height()),
                  QImage::Format_RGB32);
    beside.fill(Qt::black);
    QPainter painter(&beside);
    painter.drawImage(0, 0, own);
    painter.drawImage(own.width(), 0, chromium);
    painter.end();
    const QDir folder(ScreenshotsFolder());
    EXPECT_TRUE(own.save(folder.filePath(QStringLiteral("python-functions-own-engine.png"))));
    EXPECT_TRUE(chromium.save(folder.filePath(QStringLiteral("python-functions-chromium.png"))));
    EXPECT_TRUE(beside.save(folder.filePath(QStringLiteral("python-functions-own-beside-chromium.png"))));
}

} // namespace
