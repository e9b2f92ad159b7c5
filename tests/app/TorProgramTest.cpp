// The real program under a private X server as a user switches its proxy to Tor and back in a
// Chromium tab's status bar: the program's own tor starts (its network kept off by the torrc in
// the data folder, its SOCKS port one of its own) and the address edit's Tor icon and the status
// text follow it; choosing no proxy again stops tor and hides the icon. Clicks and keys go through
// the X server's test extension (xdotool); each step is seen in the program's log and in the
// process list.

#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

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
               .Screenshots = true,
               .LoggingRules = QStringLiteral(
                   "corvalune.app.debug=true;corvalune.webtabs.debug=true;corvalune.shell.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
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
    // reached by aKeys (Up Up: the last mode, Tor, above "Configuration"; Down: the first, no proxy).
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
    if (!QFile::exists(QStringLiteral("/usr/sbin/tor")))
        GTEST_SKIP() << "tor is not installed";
    FProcess.start(TestPath(CORVALUNE_EXE),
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

    ASSERT_TRUE(ChooseProxy(windows.front(), {QStringLiteral("Up"), QStringLiteral("Up")}));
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

namespace {

// The page's colour, and the button bar with the address edit right above it.
constexpr QRgb PageColour = qRgb(0x33, 0x66, 0x99);
constexpr int BarHeight = 28;

// The first row of aColour down the middle column; -1 for none.
int ColourTop(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y)
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
            return y;
    return -1;
}

// The leftmost column where the rows aTop..aTop+aHeight of two screens differ; -1 for none.
int FirstChangedColumn(const QImage& aBefore, const QImage& aAfter, int aTop, int aHeight) {
    if (aBefore.size() != aAfter.size() || aTop < 0)
        return -1;
    for (int x = 0; x < aAfter.width(); ++x)
        for (int y = aTop; y < aTop + aHeight && y < aAfter.height(); ++y)
            if ((aBefore.pixel(x, y) & 0xFFFFFF) != (aAfter.pixel(x, y) & 0xFFFFFF))
                return x;
    return -1;
}

// The program's tor is the stand-in peer, found first on the program's PATH: it speaks tor's
// control protocol, serves SOCKS on the port the torrc names, and records what it was sent in
// "seen" beside the torrc.
class TorMenuProgramTest : public TorProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TorProgramTest::SetUp());
        const QString bin = QDir(FHome.path()).filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        QFile tor(QDir(bin).filePath(QStringLiteral("tor")));
        ASSERT_TRUE(tor.open(QIODevice::WriteOnly));
        tor.write("#!/bin/sh\nexec '" + QFile::encodeName(FindProgram(QStringLiteral("python3"))) + "' '" +
                  TestPath(TOR_CONTROL_PEER_SCRIPT).toUtf8() + "' \"$@\"\n");
        tor.close();
        ASSERT_TRUE(tor.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        FEnvironment.insert(QStringLiteral("PATH"),
                            bin + QLatin1Char(':') + FEnvironment.value(QStringLiteral("PATH")));
        PrepareProgramProcess(FProcess, FEnvironment);
    }

    [[nodiscard]] QString PageAddress(const QString& aHead = {}) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                aHead + QStringLiteral("<body style=\"margin:0;background:#336699\">Tor page</body>"))));
    }
    // Starts the program on aAddress; its main window once the hub and the background browser are
    // ready, 0 when it did not come.
    [[nodiscard]] uint32_t StartProgram(const QString& aAddress) {
        FProcess.start(TestPath(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        if (windows.empty() || !ReadOutputUntil(
                                   FProcess, FOutput,
                                   [&] {
                                       return FOutput.contains("background browser: loaded") &&
                                              FOutput.contains("hub: ready");
                                   },
                                   LimitMs))
            return 0;
        return windows.front();
    }
    // A plain GET of the HTTP peer; its body.
    [[nodiscard]] QByteArray PeerGet(const char* aPath) const {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"),
                             static_cast<quint16>(FPeer.Port(QStringLiteral("http"))));
        if (!socket.waitForConnected(LimitMs))
            return {};
        socket.write(QByteArray("GET ") + aPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(LimitMs) || socket.bytesAvailable() > 0)
            answer += socket.readAll();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        return body < 0 ? QByteArray() : answer.mid(body + 4);
    }
    [[nodiscard]] QByteArray Torrc() const {
        QFile seen(QDir(FTorFolder).filePath(QStringLiteral("torrc")));
        return seen.open(QIODevice::ReadOnly) ? seen.readAll() : QByteArray();
    }
    [[nodiscard]] QByteArray Seen() const {
        QFile seen(QDir(FTorFolder).filePath(QStringLiteral("seen")));
        return seen.open(QIODevice::ReadOnly) ? seen.readAll() : QByteArray();
    }
    // Waits until the stand-in tor recorded a line holding aText, the program's output kept read.
    [[nodiscard]] bool WaitForSeen(const QByteArray& aText) {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired() && !Seen().contains(aText))
            FWatcher->Drain(250);
        return Seen().contains(aText);
    }
    // Chooses Tor in the status bar and waits for the Tor icon to show in the address edit, on for
    // a tor on the network. The icon is where the bar above the page first changed.
    [[nodiscard]] std::optional<QPoint> ChooseTorAndFindItsIcon(uint32_t aWindow) {
        const QImage before = WaitForProgramScreen(
            FProcess, [](const QImage& aScreen) { return ColourTop(aScreen, PageColour) >= 0; }, LimitMs);
        if (before.isNull() || !ChooseProxy(aWindow, {QStringLiteral("Up"), QStringLiteral("Up")}) ||
            !WaitForNewOutput("icon shown enabled"))
            return std::nullopt;
        int top = -1;
        int left = -1;
        const QImage after = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                top = ColourTop(aScreen, PageColour) - BarHeight;
                left = FirstChangedColumn(before, aScreen, top, BarHeight);
                return left >= 0;
            },
            LimitMs);
        if (after.isNull())
            return std::nullopt;
        EXPECT_TRUE(after.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("tor-icon-on.png"))));
        return QPoint(left + 6, top + BarHeight / 2);
    }
    // Opens the Tor icon's menu and takes its item reached by aDowns presses of Down.
    [[nodiscard]] bool ChooseTorMenuItem(QPoint aIcon, int aDowns) {
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (!Click(aIcon.x(), aIcon.y()) || FWatcher->WaitForPopups(popups + 1, LimitMs).size() <= popups)
            return false;
        const QImage menu = ScreenImage(FXServer.Display());
        EXPECT_TRUE(menu.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("tor-icon-menu.png"))));
        QStringList keys {QStringLiteral("key")};
        for (int i = 0; i < aDowns; ++i)
            keys << QStringLiteral("Down");
        return Xdotool(keys << QStringLiteral("Return"));
    }
};

// The status bar's proxy kinds: Tor.
constexpr int32_t TorProxy = 100;
// The menu: the log, the warnings, change the IP address, request a bridge, the settings.
constexpr int ChangeIPItem = 3;
constexpr int RequestBridgeItem = 4;

} // namespace

// The Tor icon's menu asks the program's tor for a new identity, and opens the Tor Project's
// bridges page in a new tab.
TEST_F(TorMenuProgramTest, TheTorIconsMenuChangesTheIPAddressAndRequestsABridge) {
    const uint32_t window = StartProgram(PageAddress());
    ASSERT_NE(window, 0U) << Output().constData();
    const std::optional<QPoint> icon = ChooseTorAndFindItsIcon(window);
    ASSERT_TRUE(icon.has_value()) << Output().constData();
    ASSERT_TRUE(WaitForSeen("SETEVENTS")) << Seen().constData();
    EXPECT_FALSE(Seen().contains("SIGNAL NEWNYM")) << "a new identity before it was asked for";

    ASSERT_TRUE(ChooseTorMenuItem(*icon, ChangeIPItem));
    EXPECT_TRUE(WaitForSeen("SIGNAL NEWNYM")) << Seen().constData() << "\n" << Output().constData();

    // A new tab, whose address the bookmark star looks up.
    const qsizetype beforeBridge = Output().size();
    ASSERT_TRUE(ChooseTorMenuItem(*icon, RequestBridgeItem));
    EXPECT_TRUE(WaitForNewOutput("bookmark star lit for \"https://bridges.torproject.org/options\""))
        << Output().constData();
    EXPECT_GE(Output().indexOf("corvalune.shell: tab 2: page type", beforeBridge), 0) << "no new tab\n"
                                                                                      << Output().constData();
    EXPECT_EQ(Seen().count("SIGNAL NEWNYM"), 1) << Seen().constData();
}

// With Tor chosen, a page and its icon come through tor's SOCKS port: every request for them the
// loopback server saw is one the stand-in tor carried. The page is named by a host that only tor
// resolves (to the server), as Chromium sends loopback addresses around any proxy. Tor and its
// port were chosen in an earlier run, so that Chromium starts with tor as its proxy.
TEST_F(TorMenuProgramTest, WithTorChosenThePageAndItsIconComeThroughTor) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFProxyType"), TorProxy));
    {
        QTcpServer free;
        ASSERT_TRUE(free.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("TorSocksPort"), free.serverPort()));
    }
    const QString address = PageAddress(QStringLiteral("<link rel=\"icon\" href=\"/icon.png?tor\">"))
                                .replace(QStringLiteral("127.0.0.1"), QStringLiteral("icon-page.test"));
    ASSERT_NE(StartProgram(address), 0U) << Output().constData();
    ASSERT_TRUE(WaitForSeen("GET /icon.png?tor")) << Seen().constData() << "\n"
                                                  << Torrc().constData() << "\n"
                                                  << Output().constData();

    // The server's list first: a request it saw was recorded by tor before it was passed on.
    const QByteArray seenByPeer = PeerGet("/seen");
    const QByteArray carried = Seen();
    EXPECT_TRUE(carried.contains("CONNECT icon-page.test:")) << carried.constData();
    EXPECT_GE(seenByPeer.count("/icon.png?tor"), 1) << seenByPeer.constData();
    EXPECT_LE(seenByPeer.count("/icon.png?tor"), carried.count("GET /icon.png?tor"))
        << "the icon was asked for around tor\npeer:\n"
        << seenByPeer.constData() << "\ntor:\n"
        << carried.constData();
    EXPECT_LE(seenByPeer.count("icon.png%3Ftor"), carried.count("icon.png%3Ftor"))
        << "the page itself came around tor";
}

// Tor chosen while the program runs: the next page asked for goes through tor, not around it as
// Chromium's first look-up after a proxy change would send it.
TEST_F(TorMenuProgramTest, ThePageAskedForAfterTorIsChosenComesThroughTor) {
    const uint32_t window = StartProgram(PageAddress());
    ASSERT_NE(window, 0U) << Output().constData();
    ASSERT_TRUE(ChooseTorAndFindItsIcon(window).has_value()) << Output().constData();
    ASSERT_TRUE(WaitForSeen("SETEVENTS")) << Seen().constData();
    const QString address =
        PageAddress().replace(QStringLiteral("127.0.0.1"), QStringLiteral("icon-page.test"));
    ASSERT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), address}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(WaitForSeen("CONNECT icon-page.test")) << Seen().constData() << "\n" << Output().constData();
    EXPECT_TRUE(
        WaitForProgramScreen(
            FProcess, [](const QImage& aScreen) { return ColourTop(aScreen, PageColour) >= 0; }, LimitMs)
            .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("tor-chosen-page.png"))))
        << "the page did not show";
}
