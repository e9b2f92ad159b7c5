// The real program under a private X server, started with a telnet address: the address opens a
// Telnet tab that connects to a scripted Telnet server on loopback; a line typed into the tab's
// command box reaches the server, and the server's answer shows in the tab. The screen is saved in
// the build's screenshots folder.

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

// Whether the window's left part between aFromY and aToY shows text as the tab draws it: dark
// characters on a light view.
bool ViewHasText(const QImage& aScreen, const QRect& aWindow, int aFromY, int aToY) {
    int dark = 0;
    int light = 0;
    for (int y = aFromY; y < std::min(aToY, aScreen.height()); ++y)
        for (int x = aWindow.left() + 2; x < std::min(aWindow.left() + 400, aScreen.width()); ++x) {
            const int gray = qGray(aScreen.pixel(x, y));
            dark += gray < 100 ? 1 : 0;
            light += gray > 200 ? 1 : 0;
        }
    return dark > 30 && light > 10 * dark;
}

class TelnetProgramTest : public TProgramTestBase {
protected:
    TelnetProgramTest()
        : TProgramTestBase(
              {.Screenshots = true,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.ftp.telnet.debug=true")}) {
    }

    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(TelnetProgramTest, ATelnetAddressOpensASessionWhoseLinesReachTheServer) {
    TPeerProcess server;
    const QString error = server.Start(TestPath(TELNET_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString address = u"telnet://127.0.0.1:"_s + QString::number(server.Port(u"telnet"_s));
    PrepareProgramProcess(FProcess, FEnvironment);
    FProcess.start(TestPath(CORVALUNE_EXE), {address});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.contains("Welcome"); }, LimitMs))
        << "the session never showed the server's greeting\n"
        << FOutput.constData();

    // The command box lies along the bottom of the window.
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(Xdotool({u"mousemove"_s, QString::number(window.left() + 60),
                         QString::number(window.bottom() - 12), u"click"_s, u"1"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"hi"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    // "hi" and the line end as the server got them.
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.contains("got 68690d00"); }, LimitMs))
        << "the typed line never reached the server\n"
        << FOutput.constData();

    const QImage screen = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return ViewHasText(aScreen, window, window.top() + 70, window.bottom() - 40);
        },
        LimitMs);
    ASSERT_FALSE(screen.isNull()) << "no session text on the screen\n" << FOutput.constData();
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(u"telnet-tab.png"_s)));
    FWatcher->Close(windows.front());
    EXPECT_TRUE(FProcess.waitForFinished(LimitMs));
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

} // namespace
