// The real program's Chromium tab against a loopback peer of the Safe Browsing v4 interface: an
// address whose prefix the lists in the data folder hold is asked at the service, whose answer
// names it, so the tab shows the red warning instead of the page; "Ignore" opens the page. The
// configuration menu's manual threat check asks the service about the shown page and announces
// its verdict.

#include <utility>

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "broker/safebrowsing/SafeBrowsingURL.h"
#include "platform/base/Registry.h"
#include "storage/SafeBrowsingStore.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr QRgb WarningColour = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb ListedPageColour = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb OpenerColour = qRgb(0xFF, 0x80, 0x00);
constexpr QRgb SafePageColour = qRgb(0x00, 0x00, 0xFF);
// The hub's engine of new web tabs: the third engine.
constexpr int32_t ThirdEngine = 1;
// The warning's buttons, at 96 dots per inch.
constexpr int ButtonWidth = 89;
constexpr int ButtonBarHeight = 40;
// The tab's button bar above the page and the places of its buttons, in logical pixels; the
// configuration button follows back, forward, reload, home and the bookmarks button with its
// options arrow.
constexpr int BarHeight = 28;
constexpr int BarButtonTop = 3;
constexpr int BarButtonSlot = 26;
constexpr int BarButtonSize = 22;
constexpr int BookmarksSlot = 23 + 12 + 3;

// The first and last rows of aColour down the middle column; -1 when it has none.
std::pair<int, int> ColourRows(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    int first = -1;
    int last = -1;
    for (int y = 0; y < aScreen.height(); ++y) {
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF)) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

// A pop-up window stands anywhere on the screen: every eighth column is looked at.
bool ShowsColour(const QImage& aScreen, QRgb aColour) {
    for (int x = 0; x < aScreen.width(); x += 8)
        for (int y = 0; y < aScreen.height(); ++y)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
                return true;
    return false;
}

class SafeBrowsingProgramTest : public TProgramTestBase {
protected:
    SafeBrowsingProgramTest()
        : TProgramTestBase(
              {.LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true;"
                                              "corvalune.shell.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(SAFEBROWSING_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        plat::TRegistry registry(
            QDir(FHome.path()).filePath(QStringLiteral("config/Corvalune/registry.ini")));
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
                    registry.WriteString(QStringLiteral("SafeBrowsingService"), Address("")) &&
                    registry.Flush());
        ASSERT_NO_FATAL_FAILURE(ListThePrefixOf(QStringLiteral("127.0.0.1/listed.html")));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // The malware list in the data folder holds the first four bytes of aExpression's hash, as a
    // full update from the service would have left it.
    void ListThePrefixOf(const QString& aExpression) {
        const QString folder = FHome.filePath(QStringLiteral("data/Corvalune"));
        ASSERT_TRUE(QDir().mkpath(folder));
        TSafeBrowsingStore store(QDir(folder).filePath(QString::fromUtf16(TSafeBrowsingStore::FileName)));
        TSafeBrowsingListUpdate update;
        update.responseType = QStringLiteral("FULL_UPDATE");
        const QString prefix = TSafeBrowsingURL::FullHash(aExpression).left(8);
        ASSERT_TRUE(update.additions.AddHexPrefix(prefix));
        update.checksum = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::fromHex(prefix.toLatin1()), QCryptographicHash::Sha256)
                .toHex()
                .toUpper());
        ASSERT_EQ(store.Apply(TSafeBrowsingStore::TList::Malware, update),
                  TSafeBrowsingStore::TApplyResult::Applied);
    }

    [[nodiscard]] QString Address(const char* aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aPath));
    }

    [[nodiscard]] QImage WaitForColour(QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [aColour](const QImage& aScreen) { return ColourRows(aScreen, aColour).first >= 0; },
            LimitMs);
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Click(int aX, int aY) const {
        return Xdotool({QStringLiteral("mousemove"), QString::number(aX), QString::number(aY)}) &&
               Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    [[nodiscard]] bool Key(const QString& aKey) const { return Xdotool({QStringLiteral("key"), aKey}); }
    // The peer's count of requests per path, as JSON.
    [[nodiscard]] QByteArray PeerStats() const {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"),
                             static_cast<quint16>(FPeer.Port(QStringLiteral("http"))));
        if (!socket.waitForConnected(LimitMs))
            return {};
        socket.write("GET /stats HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(LimitMs) || socket.bytesAvailable() > 0)
            answer += socket.readAll();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        return body < 0 ? QByteArray() : answer.mid(body + 4);
    }

    QProcess FProcess;
};

TEST_F(SafeBrowsingProgramTest, AListedPageShowsTheWarningAndIgnoreOpensIt) {
    FProcess.start(TestPath(CORVALUNE_EXE), {Address("/listed.html")});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_FALSE(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).empty());

    const QImage warning = WaitForColour(WarningColour);
    ASSERT_FALSE(warning.isNull()) << "no warning:\n" << FProcess.readAll().toStdString();
    EXPECT_LT(ColourRows(warning, ListedPageColour).first, 0) << "the listed page is not shown";

    // Ignore stands one button width left of the middle, in the warning's bottom bar.
    const int bottom = ColourRows(warning, WarningColour).second;
    ASSERT_TRUE(Click(warning.width() / 2 - ButtonWidth, bottom - ButtonBarHeight / 2));
    EXPECT_FALSE(WaitForColour(ListedPageColour).isNull()) << "the page opened after Ignore";
}

// A third-engine page's window.open of a listed page: the pop-up window shows the warning over its
// page instead of loading it.
TEST_F(SafeBrowsingProgramTest, AThirdEnginePopUpOfAListedPageShowsTheWarningInstead) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), ThirdEngine));
    // Scripts may open windows; they open as windows, not tabs.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpBlocker"), 1));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpsAsTabs"), 0));
    FProcess.start(TestPath(CORVALUNE_EXE), {Address("/opener.html")});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_FALSE(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).empty());
    // The opener's script asks for the window as the page loads; scripts may open windows.
    ASSERT_FALSE(WaitForColour(OpenerColour).isNull()) << "no opener page:\n"
                                                       << FProcess.readAll().toStdString();

    const QImage warning = WaitForProgramScreen(
        FProcess, [](const QImage& aScreen) { return ShowsColour(aScreen, WarningColour); }, LimitMs);
    const QString shots = ScreenshotsFolder();
    if (warning.isNull())
        static_cast<void>(QDir().mkpath(shots) && ScreenImage(FXServer.Display())
                                                      .save(QDir(shots).filePath(QStringLiteral(
                                                          "third-engine-popup-no-warning.png"))));
    ASSERT_FALSE(warning.isNull()) << "no warning:\n" << FProcess.readAll().toStdString();
    EXPECT_TRUE(QDir().mkpath(shots) &&
                warning.save(QDir(shots).filePath(QStringLiteral("third-engine-popup-warning.png"))));
    EXPECT_FALSE(ShowsColour(warning, ListedPageColour)) << "the listed page is not shown";
}

// With the Safe Browsing service named and the second look-up service not, the configuration
// menu's "Check for phishing threat" holds the one check, which asks the service about the shown
// page; the hub announces it is considered safe.
TEST_F(SafeBrowsingProgramTest, TheMenusThreatCheckAnnouncesTheVerdictOnTheShownPage) {
    // "Save as image" stands in the menu as the engine draws without the graphics card.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFEnableGPU"), 0));
    FProcess.start(TestPath(CORVALUNE_EXE), {Address("/safe.html")});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_FALSE(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).empty());
    const QImage page = WaitForColour(SafePageColour);
    ASSERT_FALSE(page.isNull()) << "no page:\n" << FProcess.readAll().toStdString();

    const int top = ColourRows(page, SafePageColour).first;
    int left = page.width() / 2;
    while (left > 0 && (page.pixel(left - 1, top) & 0xFFFFFF) == (SafePageColour & 0xFFFFFF))
        --left;
    ASSERT_TRUE(Click(left + 4 * BarButtonSlot + BookmarksSlot + BarButtonTop + BarButtonSize / 2,
                      top - BarHeight + BarButtonTop + BarButtonSize / 2));
    FWatcher->Drain(1000);
    // Open file, save file, save as image, settings, print, print to PDF, search, the check's
    // submenu, and its one entry.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Key(QStringLiteral("Down")));
    ASSERT_TRUE(Key(QStringLiteral("Right")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    // The program's log keeps what the announcement said.
    QByteArray output;
    const QByteArray told =
        "announced: Threat check results | " + Address("/safe.html").toUtf8() + " is considered safe.";
    EXPECT_TRUE(ReadOutputUntilText(FProcess, output, told, LimitMs))
        << output.constData() << "\nthe service was asked: " << PeerStats().constData();
    EXPECT_TRUE(PeerStats().contains("\"/v4/threatMatches:find\": 1"));
    // The announcement stands on the screen in the colour of a safe verdict.
    EXPECT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [](const QImage& aScreen) { return ShowsColour(aScreen, qRgb(0x00, 0x80, 0x00)); },
                     LimitMs)
                     .isNull());
}

} // namespace
