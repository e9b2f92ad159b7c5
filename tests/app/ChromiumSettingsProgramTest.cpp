// The Chromium settings dialog in the real program, under a private X server: opened from the main
// menu, settings changed on three of its pages and confirmed; the program stores them. Keys and
// clicks go through the X server's test extension (xdotool). Pictures of the dialog are saved in
// the build's screenshots folder.

#include <optional>
#include <vector>

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"
#include "support/TestPath.h"

namespace {

const QString NoticeTitle = QStringLiteral("Configuration updated \u2014 Corvalune");
const QString HomePage = QStringLiteral("https://example.org/Start/Page");
const QString PhishingList = QStringLiteral("https://lists.example/data/key/online-valid.csv.bz2");
// The Chromium settings entry, counted upwards from Exit at the bottom of the main menu.
constexpr int SettingsEntryFromBottom = 12;
// Steps down the dialog's strip: from General to Security and Privacy, then on to WebRTC.
constexpr int DownsToSecurity = 3;
constexpr int DownsToWebRTC = 7;

// The privacy peer's log so far, one request a line; empty when it could not be read.
QStringList PeerLog(int aPort) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(aPort));
    if (!socket.waitForConnected(SettingsDialogLimitMs))
        return {};
    socket.write("GET /log HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState &&
           socket.waitForReadyRead(SettingsDialogLimitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype body = answer.indexOf("\r\n\r\n");
    return body < 0 ? QStringList()
                    : QString::fromUtf8(answer.mid(body + 4)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ChromiumSettingsProgramTest : public TSettingsDialogProgramTest {
protected:
    ChromiumSettingsProgramTest() : TSettingsDialogProgramTest(SettingsEntryFromBottom) {}
};

TEST_F(ChromiumSettingsProgramTest, ChangesOnThreePagesAreConfirmedAndStored) {
    // PhishTank can be switched off only once its list is named.
    ASSERT_TRUE(StoreString(QStringLiteral("PhishTankList"), PhishingList));
    Start();
    ASSERT_NE(OpenSettings(), 0U) << Output();
    SaveScreen(QStringLiteral("chromium-settings-general.png"));

    // General: the start page. The strip has the keyboard; its pages follow it.
    ASSERT_TRUE(Key(QStringLiteral("Tab ctrl+a")));
    ASSERT_TRUE(Type(HomePage));
    // Security and Privacy: PhishTank off.
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab ") + Repeat(QStringLiteral("Down"), DownsToSecurity) +
                    QStringLiteral(" Tab space")));
    // WebRTC: the quick setting "Stop IP leak" sets the three lists.
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab ") + Repeat(QStringLiteral("Down"), DownsToWebRTC) +
                    QStringLiteral(" Tab Down Down")));
    Settle(500);
    SaveScreen(QStringLiteral("chromium-settings-webrtc.png"));
    ASSERT_TRUE(Key(QStringLiteral("Return")));

    const std::vector<uint32_t> notice = FWatcher->WaitForMapped(NoticeTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(notice.size(), 1U) << Output();
    ASSERT_TRUE(Focus(notice.front()));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(StoredString(QStringLiteral("HomePage")).value_or(QString()), HomePage);
    EXPECT_EQ(StoredBool(QStringLiteral("UsePhishTank")), std::optional<bool>(false));
    EXPECT_EQ(StoredInteger(QStringLiteral("CEFWebRTCIPHandlingPolicy")), std::optional<int32_t>(3));
    EXPECT_EQ(StoredInteger(QStringLiteral("CEFWebRTCMultipleRoutes")), std::optional<int32_t>(2));
}

// A proxy typed into the Network page carries the Chromium tab's requests from the next start on,
// as the privacy peer's proxy logs them.
// "View cookies" on Security and Privacy: the program's side shows the Chromium profile's cookie
// viewer over the dialog.
TEST_F(ChromiumSettingsProgramTest, ViewCookiesOpensTheCookieViewerOfTheChromiumProfile) {
    Start();
    const uint32_t dialog = OpenSettings();
    ASSERT_NE(dialog, 0U) << Output();
    // The button follows the phishing group (its two boxes greyed on a fresh home, then the list
    // address, the service address and the key), the two autofill controls, the hosts button and
    // the two cookie lists with their buttons.
    constexpr int TabsToViewCookies = 11;
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Down"), DownsToSecurity) + QLatin1Char(' ') +
                    Repeat(QStringLiteral("Tab"), TabsToViewCookies) + QStringLiteral(" space")));
    const std::vector<uint32_t> viewer =
        FWatcher->WaitForMapped(QStringLiteral("Cookie viewer \u2014 Corvalune"), 1, SettingsDialogLimitMs);
    ASSERT_EQ(viewer.size(), 1U) << Output();
    SaveScreen(QStringLiteral("chromium-settings-cookie-viewer.png"));
    ASSERT_TRUE(Focus(viewer.front()));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    Settle(500);
    ASSERT_TRUE(Focus(dialog));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

TEST_F(ChromiumSettingsProgramTest, AProxySetInTheDialogCarriesTheTabsRequests) {
    const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    const int proxy = FPeer.Port(QStringLiteral("proxy"));
    Start();
    ASSERT_NE(OpenSettings(), 0U) << Output();
    // Network: past the user agent, its text and the two headers to the proxy type, "Manual", then
    // the server and the port.
    ASSERT_TRUE(Key(QStringLiteral("Down Tab Tab Tab Tab Tab Down Tab Tab")));
    ASSERT_TRUE(Type(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(Key(QStringLiteral("Tab ctrl+a")));
    ASSERT_TRUE(Type(QString::number(proxy)));
    Settle(500);
    SaveScreen(QStringLiteral("chromium-settings-network.png"));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const std::vector<uint32_t> notice = FWatcher->WaitForMapped(NoticeTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(notice.size(), 1U) << Output();
    ASSERT_TRUE(Focus(notice.front()));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    ASSERT_EQ(StoredInteger(QStringLiteral("CEFProxyType")), std::optional<int32_t>(3));
    ASSERT_EQ(StoredInteger(QStringLiteral("CEFProxyPort")), std::optional<int32_t>(proxy));

    // A name no resolver knows: only the proxy can answer for it.
    QProcess program;
    PrepareProgramProcess(program, FEnvironment);
    program.start(TestPath(CORVALUNE_EXE), {QStringLiteral("http://origin.peer.test/page")});
    QStringList log;
    const QDeadlineTimer deadline(SettingsDialogLimitMs);
    while (log.filter(QStringLiteral("proxy origin.peer.test /page")).isEmpty() && !deadline.hasExpired() &&
           program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(250);
        log = PeerLog(proxy);
    }
    StopProgramProcess(program, SettingsDialogLimitMs);
    EXPECT_EQ(log.filter(QStringLiteral("proxy origin.peer.test /page")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString() << program.readAll().constData();
}

// A host added on the Ad Blocker page is not fetched by a page that links it, from the next start
// on; the page's other picture is.
TEST_F(ChromiumSettingsProgramTest, AHostAddedToTheAdBlockerIsNotFetched) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("UseAdBlocker"), 1));
    const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    const int origin = FPeer.Port(QStringLiteral("http"));
    Start();
    const uint32_t dialog = OpenSettings();
    ASSERT_NE(dialog, 0U) << Output();
    // Ad Blocker: its add button opens the input box.
    ASSERT_TRUE(Key(QStringLiteral("Down Down Down Down Down Down Down Down Tab space")));
    Settle();
    ASSERT_TRUE(Type(QStringLiteral("Ads.Localhost")));
    // The input box's Ok button follows its field.
    ASSERT_TRUE(Key(QStringLiteral("Tab space")));
    Settle(500);
    SaveScreen(QStringLiteral("chromium-settings-adblocker.png"));
    // The keyboard goes back to the dialog, which no window manager does here.
    ASSERT_TRUE(Focus(dialog));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const std::vector<uint32_t> notice = FWatcher->WaitForMapped(NoticeTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(notice.size(), 1U) << Output();
    ASSERT_TRUE(Focus(notice.front()));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();

    const auto at = [origin](const QString& aHost, const QString& aPath) {
        return QStringLiteral("http://%1:%2%3").arg(aHost).arg(origin).arg(aPath);
    };
    const QString done = at(QStringLiteral("127.0.0.1"), QStringLiteral("/done"));
    const QString images = at(QStringLiteral("ads.localhost"), QStringLiteral("/ad.png")) + QLatin1Char(',') +
                           at(QStringLiteral("127.0.0.1"), QStringLiteral("/shown.png"));
    const QString first =
        at(QStringLiteral("127.0.0.1"),
           QStringLiteral("/page?img=") + QString::fromLatin1(QUrl::toPercentEncoding(images)) +
               QStringLiteral("&next=") + QString::fromLatin1(QUrl::toPercentEncoding(done)));
    QProcess program;
    PrepareProgramProcess(program, FEnvironment);
    program.start(TestPath(CORVALUNE_EXE), {first});
    QStringList log;
    const QDeadlineTimer deadline(SettingsDialogLimitMs);
    while (log.filter(QStringLiteral(" /done ")).isEmpty() && !deadline.hasExpired() &&
           program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(250);
        log = PeerLog(origin);
    }
    StopProgramProcess(program, SettingsDialogLimitMs);
    const std::string text = log.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(log.filter(QStringLiteral(" /done ")).isEmpty()) << text << program.readAll().constData();
    EXPECT_EQ(log.filter(QStringLiteral("/shown.png")).size(), 1) << text;
    EXPECT_TRUE(log.filter(QStringLiteral("origin ads.localhost")).isEmpty()) << text;
}

} // namespace
