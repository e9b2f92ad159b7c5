// The real program under a private X server against the loopback privacy peer: the hub's ad
// blocker keeps a listed host's request from being made, its cookie blocker keeps a listed domain's
// cookie out of the browser, the Do-Not-Track setting reaches every request, and the stored proxy
// carries the browser's requests. The peer logs every request it answers; the pages chain to the
// next step once loaded, so the log's last entry tells when a run is through.

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "platform/base/Registry.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;

// The peer's log so far, one request a line; empty when it could not be read.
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
    if (body < 0)
        return {};
    return QString::fromUtf8(answer.mid(body + 4)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList LinesWith(const QStringList& aLog, const QString& aText) {
    return aLog.filter(aText);
}

bool StoreStringSetting(const QString& aHome, const QString& aName, const QString& aValue) {
    plat::TRegistry registry(QDir(aHome).filePath(QStringLiteral("config/Corvalune/registry.ini")));
    return registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
           registry.WriteString(aName, aValue) && registry.Flush();
}

// The settings store's host lists, made before the first start so that its own seeds stay out.
bool StoreHostLists(const QString& aHome, const QString& aAdBlockHost, const QString& aCookieBlockHost) {
    const QString folder = QDir(aHome).filePath(QStringLiteral("data/Corvalune"));
    if (!QDir().mkpath(folder))
        return false;
    sqlite3* db = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("settings.db")).toUtf8();
    if (sqlite3_open(file.constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const QByteArray sql =
        QStringLiteral("CREATE TABLE adblock (id INTEGER PRIMARY KEY,adblck_host TEXT);"
                       "CREATE TABLE cookieblock (id INTEGER PRIMARY KEY,cookieblck_host TEXT);"
                       "INSERT INTO adblock (adblck_host) VALUES ('%1');"
                       "INSERT INTO cookieblock (cookieblck_host) VALUES ('%2');")
            .arg(aAdBlockHost, aCookieBlockHost)
            .toUtf8();
    const bool done = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close(db) == SQLITE_OK && done;
}

class PrivacyProgramTest : public TProgramTestBase {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        FOrigin = FPeer.Port(QStringLiteral("http"));
        FProxy = FPeer.Port(QStringLiteral("proxy"));
    }

    // http://HOST:origin-port/PATH
    [[nodiscard]] QString At(const QString& aHost, const QString& aPath) const {
        return QStringLiteral("http://%1:%2%3").arg(aHost).arg(FOrigin).arg(aPath);
    }

    // Runs the program on aAddress until the peer at aLogPort logged a request holding aLastStep;
    // the log then.
    [[nodiscard]] QStringList Browse(const QString& aAddress, int aLogPort, const QString& aLastStep) {
        QProcess program;
        PrepareProgramProcess(program, FEnvironment);
        program.start(TestPath(CORVALUNE_EXE), {aAddress});
        QByteArray output;
        QStringList log;
        const QDeadlineTimer deadline(LimitMs);
        bool through = false;
        while (!through && !deadline.hasExpired() && program.state() != QProcess::NotRunning) {
            program.waitForReadyRead(250);
            output += program.readAll();
            log = PeerLog(aLogPort);
            through = !LinesWith(log, aLastStep).isEmpty();
        }
        StopProgramProcess(program, LimitMs);
        output += program.readAll();
        EXPECT_TRUE(through) << "the pages never reached " << aLastStep.toStdString() << "\n"
                             << log.join(QLatin1Char('\n')).toStdString() << "\n"
                             << output.constData();
        return log;
    }

    int FOrigin = 0;
    int FProxy = 0;
};

QString Next(const QString& aAddress) {
    return QStringLiteral("next=") + QString::fromLatin1(QUrl::toPercentEncoding(aAddress));
}

TEST_F(PrivacyProgramTest, TheBlockersKeepListedHostsOutAndDoNotTrackReachesEveryRequest) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("UseAdBlocker"), 1));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CookieBlockerStatus"), 1));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFDoNotTrack"), 1));
    ASSERT_TRUE(
        StoreHostLists(FHome.path(), QStringLiteral("ads.localhost"), QStringLiteral("track.localhost")));

    // Ads page, then a cookie from an allowed host, then one from the blocked domain, then the end.
    const QString done = At(QStringLiteral("127.0.0.1"), QStringLiteral("/done"));
    const QString blocked = At(QStringLiteral("track.localhost"), QStringLiteral("/cookie?") + Next(done));
    const QString allowed = At(QStringLiteral("ok.localhost"), QStringLiteral("/cookie?") + Next(blocked));
    const QString images = At(QStringLiteral("ads.localhost"), QStringLiteral("/ad.png")) + QLatin1Char(',') +
                           At(QStringLiteral("127.0.0.1"), QStringLiteral("/shown.png"));
    const QString first =
        At(QStringLiteral("127.0.0.1"), QStringLiteral("/page?img=") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(images)) +
                                            QLatin1Char('&') + Next(allowed));
    const QStringList log = Browse(first, FOrigin, QStringLiteral(" /done "));
    const QString text = log.join(QLatin1Char('\n'));

    EXPECT_EQ(LinesWith(log, QStringLiteral("/shown.png")).size(), 1) << text.toStdString();
    EXPECT_TRUE(LinesWith(log, QStringLiteral("origin ads.localhost")).isEmpty()) << text.toStdString();
    const QStringList allowedProbe =
        LinesWith(log, QStringLiteral("ok.localhost:%1 /probe.png").arg(FOrigin));
    ASSERT_EQ(allowedProbe.size(), 1) << text.toStdString();
    EXPECT_TRUE(allowedProbe.front().endsWith(QStringLiteral("cookie=c=1"))) << text.toStdString();
    const QStringList blockedProbe =
        LinesWith(log, QStringLiteral("track.localhost:%1 /probe.png").arg(FOrigin));
    ASSERT_EQ(blockedProbe.size(), 1) << text.toStdString();
    EXPECT_TRUE(blockedProbe.front().endsWith(QStringLiteral("cookie=-"))) << text.toStdString();
    EXPECT_EQ(LinesWith(log, QStringLiteral(" dnt=1 ")).size(), log.size()) << text.toStdString();
}

TEST_F(PrivacyProgramTest, TheStoredProxyCarriesTheRequestsAndDoNotTrackOffSendsNoHeader) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFProxyType"), 3));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFProxyScheme"), 0));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFProxyPort"), FProxy));
    ASSERT_TRUE(
        StoreStringSetting(FHome.path(), QStringLiteral("CEFProxyServer"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFDoNotTrack"), 0));

    // A name no resolver knows: only the proxy can answer for it.
    const QString done = QStringLiteral("http://origin.peer.test/done");
    const QStringList log =
        Browse(QStringLiteral("http://origin.peer.test/page?img=/shown.png&") + Next(done), FProxy,
               QStringLiteral(" /done "));
    const QString text = log.join(QLatin1Char('\n'));

    EXPECT_EQ(LinesWith(log, QStringLiteral("proxy origin.peer.test /page")).size(), 1) << text.toStdString();
    EXPECT_EQ(LinesWith(log, QStringLiteral("proxy origin.peer.test /shown.png")).size(), 1)
        << text.toStdString();
    EXPECT_TRUE(LinesWith(log, QStringLiteral("dnt=1")).isEmpty()) << text.toStdString();
}

} // namespace
