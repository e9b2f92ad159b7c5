// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: the start address and an address typed into the button bar load in the
// own-engine tab and its page shows on the screen under the bars; the home key adds a history entry
// and the back and forward keys walk it, a dropped document being made again from its address.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "platform/base/Registry.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The settings' engine of new web tabs: 0 the own engine.
constexpr int32_t OwnEngine = 0;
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

class OwnEngineProgramTest : public TProgramTestBase {
protected:
    OwnEngineProgramTest()
        : TProgramTestBase({.HTTPPeer = true,
                            .Screenshots = true,
                            .LoggingRules = QStringLiteral(
                                "corvalune.app.debug=true\ncorvalune.engine.view.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), OwnEngine));
        // No history depth: a page left behind drops its document, so going back makes it again.
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("HistoryDepth"), 0));
        ASSERT_TRUE(StoreHomePage(FHome.path(), Page("home")));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] QString Page(const char* aName) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aName));
    }

    // Reads the program's output until it holds aText; false when it never did.
    [[nodiscard]] bool WaitForLog(const QString& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText.toUtf8()); }, LimitMs);
    }

    [[nodiscard]] int Count(const QString& aText) const {
        return static_cast<int>(FOutput.count(aText.toUtf8()));
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(OwnEngineProgramTest, AddressesLoadAndShowInTheOwnEngineTabAndTheHistoryWalks) {
    const QString first = Page("first");
    FProcess.start(QStringLiteral(CORVALUNE_EXE), {first});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(first))) << FOutput.constData();
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_FALSE(window.isNull());

    // The document's white page reaches the screen under the bars.
    const QImage shown = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return PageBandIsWhite(aScreen, window.top()); }, LimitMs);
    ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << FOutput.constData();
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-tab.png"))));

    // A typed address replaces the shown page.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windows.front())}));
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

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

} // namespace
