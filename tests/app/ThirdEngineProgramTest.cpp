// The real program's third-engine tabs under a private X server against the loopback privacy peer:
// a page opened in such a tab loads and gets its cookie back, its script's window opens as a pop-up
// in the same profile, the tab's cookies stay in a store of their own in the data folder, which a
// Chromium tab never sees, and the Chromium tab's cookies never reach it. Each run ends by closing
// its main window, as a user would, so the stores are written.

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "platform/base/Registry.h"
#include "support/PeerProcess.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The hub's engine of new web tabs: 1 the third engine, 2 Chromium.
constexpr int32_t ThirdEngine = 1;
constexpr int32_t Chromium = 2;

QStringList PeerLog(int aPort) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(aPort));
    if (!socket.waitForConnected(LimitMs))
        return {};
    socket.write("GET /log HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(LimitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype body = answer.indexOf("\r\n\r\n");
    return body < 0 ? QStringList()
                    : QString::fromUtf8(answer.mid(body + 4)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The cookie the peer logged for the request of aPath ("-" for none); empty when it never came.
QString CookieOf(const QStringList& aLog, const QString& aPath) {
    for (const QString& line : aLog)
        if (line.contains(QLatin1Char(' ') + aPath + QLatin1Char(' ')))
            return line.section(QStringLiteral(" cookie="), 1);
    return {};
}

// The hub's engine of new web tabs, in the settings of the instance the program runs with (the
// first start may choose another than the first).
bool StoreWebEngine(const QString& aHome, int32_t aEngine) {
    plat::TRegistry registry(QDir(aHome).filePath(QStringLiteral("config/Corvalune/registry.ini")));
    int32_t instance = 1;
    if (registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\")))
        instance = registry.ReadInteger(QStringLiteral("ConfigurationInstance")).value_or(1) & 0xFF;
    registry.CloseKey();
    return registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance%1\\").arg(instance), true) &&
           registry.WriteInteger(QStringLiteral("DefaultWebBrowserEngine"), aEngine) && registry.Flush();
}

class ThirdEngineProgramTest : public TProgramTestBase {
protected:
    ThirdEngineProgramTest()
        : TProgramTestBase(
              {.AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        FOrigin = FPeer.Port(QStringLiteral("http"));
        // Scripts may open windows; they open as windows, not tabs.
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpBlocker"), 1));
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpsAsTabs"), 0));
    }

    [[nodiscard]] QString At(const QString& aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FOrigin).arg(aPath);
    }

    // Runs the program with web tabs of aEngine on aAddress until the peer logged aLastPath, then
    // closes its main window and expects a clean end; the peer's log then.
    [[nodiscard]] QStringList Browse(int32_t aEngine, const QString& aAddress, const QString& aLastPath) {
        EXPECT_TRUE(StoreWebEngine(FHome.path(), aEngine));
        QProcess program;
        PrepareProgramProcess(program, FEnvironment);
        program.start(TestPath(CORVALUNE_EXE), {aAddress});
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        QByteArray output;
        QStringList log;
        const QDeadlineTimer deadline(LimitMs);
        while (CookieOf(log, aLastPath).isEmpty() && !deadline.hasExpired() &&
               program.state() != QProcess::NotRunning) {
            program.waitForReadyRead(250);
            output += program.readAll();
            log = PeerLog(FOrigin);
        }
        EXPECT_FALSE(CookieOf(log, aLastPath).isEmpty())
            << "the pages never reached " << aLastPath.toStdString() << "\n"
            << log.join(QLatin1Char('\n')).toStdString() << "\n"
            << output.constData();
        EXPECT_EQ(windows.size(), 1U);
        if (!windows.empty())
            FWatcher->Close(windows.front());
        EXPECT_TRUE(program.waitForFinished(LimitMs));
        output += program.readAll();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << output.constData();
        StopProgramProcess(program, LimitMs);
        return log;
    }

    [[nodiscard]] static QString Encoded(const QString& aAddress) {
        return QString::fromLatin1(QUrl::toPercentEncoding(aAddress));
    }

    int FOrigin = 0;
};

TEST_F(ThirdEngineProgramTest, ATabLoadsOpensItsPopupAndKeepsItsCookiesApartFromChromium) {
    // The third engine: a lasting cookie, then a page whose script opens a window.
    const QString popped = At(QStringLiteral("/popped-third"));
    const QString opener = At(QStringLiteral("/opener?target=") + Encoded(popped));
    const QStringList third =
        Browse(ThirdEngine, At(QStringLiteral("/keep?name=third&next=") + Encoded(opener)),
               QStringLiteral("/popped-third"));
    const QString thirdText = third.join(QLatin1Char('\n'));
    EXPECT_EQ(CookieOf(third, QStringLiteral("/opener?target=") + Encoded(popped)), QStringLiteral("third=1"))
        << thirdText.toStdString();
    // The pop-up browses in its opener's profile, with its do-not-track header.
    EXPECT_EQ(third.filter(QStringLiteral(" /popped-third dnt=1 ")).size(), 1) << thirdText.toStdString();
    EXPECT_EQ(CookieOf(third, QStringLiteral("/popped-third")), QStringLiteral("third=1"))
        << thirdText.toStdString();
    EXPECT_TRUE(
        QFileInfo(QDir(FHome.path()).filePath(QStringLiteral("data/Corvalune/IEWebBrowser"))).isDir());

    // Chromium sees none of it, and sets its own.
    const QStringList chromium = Browse(
        Chromium,
        At(QStringLiteral("/keep?name=chromium&next=") + Encoded(At(QStringLiteral("/seen-chromium")))),
        QStringLiteral("/seen-chromium"));
    const QString chromiumText = chromium.join(QLatin1Char('\n'));
    EXPECT_EQ(CookieOf(chromium, QStringLiteral("/keep?name=chromium&next=") +
                                     Encoded(At(QStringLiteral("/seen-chromium")))),
              QStringLiteral("-"))
        << chromiumText.toStdString();
    EXPECT_EQ(CookieOf(chromium, QStringLiteral("/seen-chromium")), QStringLiteral("chromium=1"))
        << chromiumText.toStdString();

    // The third engine's tab, started again, has its own cookie from its store and not Chromium's.
    const QStringList again =
        Browse(ThirdEngine, At(QStringLiteral("/seen-third")), QStringLiteral("/seen-third"));
    EXPECT_EQ(CookieOf(again, QStringLiteral("/seen-third")), QStringLiteral("third=1"))
        << again.join(QLatin1Char('\n')).toStdString();
}

// A third-engine page's window.open of a page served over https with a certificate of the test CA,
// which the user's NSS database trusts: the pop-up window loads it and shows the padlock.
TEST_F(ThirdEngineProgramTest, APopUpOfAnHttpsPageShowsThePadlock) {
    TTestCertificates certificates;
    const QString made = certificates.Make();
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    const QString nss = QDir(FHome.path()).filePath(QStringLiteral(".pki/nssdb"));
    ASSERT_TRUE(QDir().mkpath(nss));
    for (const QStringList& step :
         {QStringList {QStringLiteral("-N"), QStringLiteral("-d"), QStringLiteral("sql:") + nss,
                       QStringLiteral("--empty-password")},
          QStringList {QStringLiteral("-A"), QStringLiteral("-d"), QStringLiteral("sql:") + nss,
                       QStringLiteral("-n"), QStringLiteral("Corvalune Test CA"), QStringLiteral("-t"),
                       QStringLiteral("C,,"), QStringLiteral("-i"), certificates.CAFile()}}) {
        QProcess certutil;
        certutil.setProcessChannelMode(QProcess::MergedChannels);
        certutil.start(QStringLiteral("certutil"), step);
        ASSERT_TRUE(certutil.waitForFinished(LimitMs) && certutil.exitCode() == 0)
            << certutil.readAll().constData();
    }
    TPeerProcess secure;
    const QString error = secure.Start(TestPath(HTTP_PEER_SCRIPT), certificates.TLSArguments());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString page =
        QStringLiteral("https://127.0.0.1:%1/html?b=secure").arg(secure.Port(QStringLiteral("trusted")));

    ASSERT_TRUE(StoreWebEngine(FHome.path(), ThirdEngine));
    QProcess program;
    PrepareProgramProcess(program, FEnvironment);
    program.start(TestPath(CORVALUNE_EXE), {At(QStringLiteral("/opener?target=") + Encoded(page))});
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U);
    QByteArray output;
    const QByteArray told = ": " + page.toUtf8() + " loaded with the padlock";
    EXPECT_TRUE(ReadOutputUntilText(program, output, told, LimitMs)) << output.constData();
    FWatcher->Close(windows.front());
    EXPECT_TRUE(program.waitForFinished(LimitMs));
    StopProgramProcess(program, LimitMs);
}

} // namespace
