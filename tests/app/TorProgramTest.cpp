// The real program under a private X server as a user switches its proxy to Tor and back in a
// Chromium tab's status bar: the program's own tor starts (its network kept off by the torrc in
// the data folder, its SOCKS port one of its own) and the address edit's Tor icon and the status
// text follow it; choosing no proxy again stops tor and hides the icon. Clicks and keys go through
// the X server's test extension (xdotool); each step is seen in the program's log and in the
// process list.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/SpinUntil.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The Chromium tab's status bar: its height and the width of each icon panel after the text;
// the proxy icon is the first of five.
constexpr int StatusBarHeight = 22;
constexpr int IconPanelWidth = 30;
constexpr int IconPanels = 5;

// The command lines of the running tor processes, their arguments as clean paths split by blanks.
QStringList TorCommands() {
    QStringList found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        for (const QByteArray& argument : cmdline.readAll().split('\0'))
            arguments.push_back(QDir::cleanPath(QString::fromUtf8(argument)));
        if (QFileInfo(arguments.front()).fileName() == u"tor")
            found.push_back(arguments.join(QLatin1Char(' ')));
    }
    return found;
}

// Whether a tor process runs with its files in aFolder.
bool TorRunsIn(const QString& aFolder) {
    return !TorCommands().filter(aFolder).isEmpty();
}

class TorProgramTest : public TProgramTestBase {
protected:
    TorProgramTest()
        : TProgramTestBase(
              {.HTTPPeer = true,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        if (!QFile::exists(QStringLiteral("/usr/sbin/tor")))
            GTEST_SKIP() << "tor is not installed";
        // The program's tor keeps off the network.
        FTorFolder = QDir(FHome.path()).filePath(QStringLiteral("data/Corvalune/tor"));
        ASSERT_TRUE(QDir().mkpath(FTorFolder));
        QFile::setPermissions(FTorFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile torrc(QDir(FTorFolder).filePath(QStringLiteral("torrc")));
        ASSERT_TRUE(torrc.open(QIODevice::WriteOnly));
        torrc.write("DisableNetwork 1\nSocksPort 0\n");
        torrc.close();
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Click(int aX, int aY) const {
        return Xdotool({QStringLiteral("mousemove"), QString::number(aX), QString::number(aY)}) &&
               Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // Opens the proxy menu of the status bar at the main window's bottom right and takes its item
    // reached by aKeys (Up: the last, Tor; Down: the first, no proxy).
    [[nodiscard]] bool ChooseProxy(uint32_t aWindow, const QStringList& aKeys) {
        const std::optional<QByteArray> geometry =
            ::Xdotool(FEnvironment, {QStringLiteral("getwindowgeometry"), QString::number(aWindow)});
        if (!geometry)
            return false;
        // "Position: X,Y (screen: 0)" and "Geometry: WxH".
        const QString text = QString::fromUtf8(*geometry);
        const QRegularExpressionMatch position =
            QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)")).match(text);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(text);
        if (!position.hasMatch() || !size.hasMatch())
            return false;
        const int right = position.captured(1).toInt() + size.captured(1).toInt();
        const int bottom = position.captured(2).toInt() + size.captured(2).toInt();
        // The keys wait for the menu: before it shows they would go to the page.
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        return Click(right - IconPanels * IconPanelWidth + IconPanelWidth / 2,
                     bottom - StatusBarHeight / 2) &&
               FWatcher->WaitForPopups(popups + 1, LimitMs).size() > popups &&
               Xdotool(QStringList {QStringLiteral("key")} + aKeys + QStringList {QStringLiteral("Return")});
    }
    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }
    // Waits for a new line holding aText in the log.
    [[nodiscard]] bool WaitForNewOutput(const QByteArray& aText) {
        const qsizetype from = FOutput.size();
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.indexOf(aText, from) >= 0; }, LimitMs);
    }

    QString FTorFolder;
    QProcess FProcess;
    QByteArray FOutput;
};

} // namespace

TEST_F(TorProgramTest, ChoosingTorStartsItsOwnTorAndTheIconFollowsUntilAnotherProxyStopsIt) {
    FProcess.start(QStringLiteral(CORVALUNE_EXE),
                   {QStringLiteral("http://127.0.0.1:%1/html").arg(FPeer.Port(QStringLiteral("http")))});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_FALSE(windows.empty()) << Output().constData();
    // The status bar's proxy icon is there once the loader has gone, which may come after the
    // background browser on a loaded machine.
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput,
        [&] { return FOutput.contains("background browser: loaded") && FOutput.contains("hub: ready"); },
        LimitMs))
        << FOutput.constData();
    EXPECT_FALSE(TorRunsIn(FTorFolder));

    ASSERT_TRUE(ChooseProxy(windows.front(), {QStringLiteral("Up")}));
    ASSERT_TRUE(WaitForNewOutput("tor Connecting to the Tor network 0% icon shown grey"))
        << Output().constData();
    EXPECT_TRUE(SpinUntil([&] { return TorRunsIn(FTorFolder); }, LimitMs))
        << TorCommands().join(QLatin1Char('\n')).toStdString() << "\n"
        << Output().constData();
    // Its SOCKS port is one of its own on loopback, not tor's default that a tor of the system may hold.
    QFile torrc(QDir(FTorFolder).filePath(QStringLiteral("torrc")));
    ASSERT_TRUE(torrc.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch socks =
        QRegularExpression(QStringLiteral("^SocksPort 127\\.0\\.0\\.1:(\\d+)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(torrc.readAll()));
    ASSERT_TRUE(socks.hasMatch());
    EXPECT_GT(socks.captured(1).toInt(), 0);
    EXPECT_NE(socks.captured(1).toInt(), 9050);

    const qsizetype beforeSwitch = Output().size();
    ASSERT_TRUE(ChooseProxy(windows.front(), {QStringLiteral("Down")}));
    ASSERT_TRUE(WaitForNewOutput("icon hidden grey")) << Output().constData();
    EXPECT_TRUE(SpinUntil([&] { return !TorRunsIn(FTorFolder); }, LimitMs)) << Output().constData();
    // Stopping tor is no failure. Before the switch, a tor kept off the network may already have
    // reported one: its bootstrap time-out runs out on a slow machine while the test goes on.
    const qsizetype switched = Output().indexOf("icon hidden grey", beforeSwitch);
    EXPECT_FALSE(Output().mid(switched).contains("There was an error connecting to the Tor network"))
        << Output().constData();
}
