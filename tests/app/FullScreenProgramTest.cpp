// The real executable's main window under a private X server without a window manager: a page
// that asks for full screen on a click takes the window over the whole screen, and F11 gives the
// window its bounds back; and the bounds a run was moved and resized to are where the next run
// starts. Clicks and keys go through the X server's test extension (xdotool), the page comes from
// the loopback HTTP peer, and the window's place is the X server's own answer.

#include <memory>
#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The private X server's one screen.
const QRect Screen(0, 0, 1280, 1024);
// A pure colour no part of the program's own look uses.
constexpr QRgb PageColour = qRgb(0x00, 0xFF, 0x00);

class FullScreenProgramTest : public TProgramTestBase {
protected:
    FullScreenProgramTest() : TProgramTestBase({.HTTPPeer = true}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // Starts the program and waits for its main window; 0 when none came.
    [[nodiscard]] uint32_t Start(const QStringList& aArguments) {
        FProcess.start(TestPath(CORVALUNE_EXE), aArguments);
        if (!FProcess.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        return windows.size() == 1 ? windows.front() : 0;
    }

    // Closes the window as a window manager does and waits for the program to end cleanly.
    [[nodiscard]] ::testing::AssertionResult CloseAndWait(uint32_t aWindow) {
        FWatcher->Close(aWindow);
        if (!FProcess.waitForFinished(LimitMs))
            return ::testing::AssertionFailure() << "the program did not end\n" << Output().constData();
        if (FProcess.exitStatus() != QProcess::NormalExit || FProcess.exitCode() != 0)
            return ::testing::AssertionFailure() << "exit code " << FProcess.exitCode() << "\n"
                                                 << Output().constData();
        return ::testing::AssertionSuccess();
    }

    [[nodiscard]] std::optional<QByteArray> Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments);
    }

    [[nodiscard]] QRect Geometry(uint32_t aWindow) const { return XWindowGeometry(FEnvironment, aWindow); }

    // Waits until aWindow has aGeometry; its last geometry either way.
    [[nodiscard]] QRect WaitForGeometry(uint32_t aWindow, const QRect& aGeometry) {
        const QDeadlineTimer deadline(LimitMs);
        QRect geometry = Geometry(aWindow);
        while (geometry != aGeometry && !deadline.hasExpired() && FProcess.state() != QProcess::NotRunning) {
            FWatcher->Drain(100);
            geometry = Geometry(aWindow);
        }
        return geometry;
    }

    // The screen once the page's colour fills its top row from the left edge; null when it never did.
    [[nodiscard]] QImage WaitForPageAtTheTop() {
        const auto atTheTop = [](const QImage& aScreen) {
            return (aScreen.pixel(0, 0) & 0xFFFFFF) == (PageColour & 0xFFFFFF) &&
                   (aScreen.pixel(aScreen.width() / 2, 0) & 0xFFFFFF) == (PageColour & 0xFFFFFF);
        };
        return WaitForProgramScreen(FProcess, atTheTop, LimitMs);
    }

    // Waits until the page's colour shows anywhere down the screen's middle column; false when it never did.
    [[nodiscard]] bool WaitForPage() {
        const auto pageShows = [](const QImage& aScreen) {
            for (int y = 0; y < aScreen.height(); y += 4)
                if ((aScreen.pixel(aScreen.width() / 2, y) & 0xFFFFFF) == (PageColour & 0xFFFFFF))
                    return true;
            return false;
        };
        return !WaitForProgramScreen(FProcess, pageShows, LimitMs).isNull();
    }

    // Whether the page's full-screen mark shows anywhere on aScreen.
    [[nodiscard]] static bool MarkShows(const QImage& aScreen) {
        for (int y = 0; y < aScreen.height(); y += 8)
            for (int x = 0; x < aScreen.width(); x += 8)
                if ((aScreen.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                    return true;
        return false;
    }

    // Waits until the screen passes aTest; false when it never did.
    template <typename TTest> [[nodiscard]] bool WaitForScreen(const TTest& aTest) {
        return !WaitForProgramScreen(FProcess, aTest, LimitMs).isNull();
    }

    // A page of the colour above that asks for full screen when clicked.
    [[nodiscard]] QString PageAddress() const {
        // A mark shows at the bottom left only while the page is in its own full-screen mode.
        const QString page = QStringLiteral("<style>#mark{display:none;position:fixed;left:0;bottom:0;"
                                            "width:40px;height:40px;background:#ff00ff}"
                                            ":fullscreen #mark{display:block}</style>"
                                            "<body style='margin:0;background:#00ff00' "
                                            "onclick='document.documentElement.requestFullscreen()'>"
                                            "<div style='height:100vh'>click for full screen</div>"
                                            "<div id='mark'></div></body>");
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(page)));
    }

    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(FullScreenProgramTest, APageTakesTheWindowOverTheScreenAndF11GivesItsBoundsBack) {
    const uint32_t window = Start({PageAddress()});
    ASSERT_NE(window, 0U) << Output().constData();
    ASSERT_TRUE(WaitForPage()) << "the page never showed\n" << Output().constData();
    const QRect windowed = Geometry(window);
    ASSERT_TRUE(windowed.isValid());
    ASSERT_NE(windowed, Screen) << "the window fills the screen before the page asks";

    // No window manager gives the window the keyboard: take it as a click would.
    ASSERT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                         QString::number(windowed.center().x()), QString::number(windowed.center().y())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_EQ(WaitForGeometry(window, Screen), Screen) << Output().constData();
    // The tab strip, the button bar and the status bar have made way: the page starts at the top.
    const QImage full = WaitForPageAtTheTop();
    ASSERT_FALSE(full.isNull()) << "the page does not cover the screen\n" << Output().constData();
    const QString folder = ScreenshotsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(full.save(folder + QStringLiteral("/full-screen.png")));

    EXPECT_TRUE(WaitForScreen([](const QImage& aScreen) { return MarkShows(aScreen); }))
        << "the page is not in its own full-screen mode";

    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("F11")}));
    EXPECT_EQ(WaitForGeometry(window, windowed), windowed) << Output().constData();
    // The page has left its full-screen mode with the window.
    EXPECT_TRUE(WaitForScreen([&](const QImage& aScreen) { return !MarkShows(aScreen); }))
        << "the page stayed in its full-screen mode inside the window";
    EXPECT_TRUE(CloseAndWait(window));
}

TEST_F(FullScreenProgramTest, TheNextRunStartsWhereTheLastWasMovedAndResized) {
    const uint32_t first = Start({PageAddress()});
    ASSERT_NE(first, 0U) << Output().constData();
    // The window keeps nothing until its first tabs have replaced the loader: the move waits for
    // the page of the first tab.
    ASSERT_TRUE(WaitForPage()) << "the page never showed\n" << Output().constData();
    const QRect started = Geometry(first);
    ASSERT_TRUE(started.isValid());
    const QRect moved(QPoint(started.left() / 2 + 17, started.top() / 2 + 23), QSize(910, 660));
    ASSERT_NE(moved, started);
    ASSERT_TRUE(Xdotool({QStringLiteral("windowsize"), QString::number(first), QString::number(moved.width()),
                         QString::number(moved.height())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("windowmove"), QString::number(first), QString::number(moved.left()),
                         QString::number(moved.top())}));
    ASSERT_EQ(WaitForGeometry(first, moved), moved);
    ASSERT_TRUE(CloseAndWait(first));

    FOutput.clear();
    const uint32_t second = Start({});
    ASSERT_NE(second, 0U) << Output().constData();
    EXPECT_EQ(WaitForGeometry(second, moved), moved) << Output().constData();
    EXPECT_TRUE(CloseAndWait(second));
}

} // namespace
