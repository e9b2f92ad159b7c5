// The background browser and the private contexts on the real runtime, in a probe process under a
// private X server, against the loopback HTTP peer. The close-time cookie policy is checked in the
// profile's store as the next start finds it: a second run of the probe on the same data folder
// asks the peer which cookies a browser sends to each host. Private contexts are checked at the
// peer too: a cookie one private user sets goes with the other private user's request, not with
// the program profile's, nor with a private context made after both have gone.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

// Generous bound for a loaded machine; the run ends on its own long before.
constexpr int RunLimitMs = 180000;

struct TPeers {
    TXServer XServer;
    TPeerProcess Peer;
    QString Error;

    TPeers() {
        if (XServer.Display().isEmpty()) {
            Error = QStringLiteral("Xvfb did not start");
            return;
        }
        Error = Peer.Start(TestPath(HTTP_PEER_SCRIPT));
    }
};

class BkgBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FPeers = new TPeers; }
    static void TearDownTestSuite() {
        delete FPeers;
        FPeers = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(FPeers->Error.isEmpty()) << FPeers->Error.toStdString();
        ASSERT_TRUE(FHome.isValid());
    }

    // Runs the probe's aScenario on this test's data folder; its lines without the scenario's name.
    [[nodiscard]] QStringList Run(const QString& aScenario, const QStringList& aArguments = {}) {
        QStringList lines;
        const QString runtime = FHome.filePath(QStringLiteral("run"));
        EXPECT_TRUE(QDir().mkpath(runtime));
        EXPECT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), FHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), FHome.filePath(QStringLiteral("share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), FHome.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("DISPLAY"), FPeers->XServer.Display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(TestPath(BKG_BROWSER_PROBE_EXE),
                    QStringList {FHome.filePath(QStringLiteral("data")),
                                 QString::number(FPeers->Peer.Port(QStringLiteral("http"))), aScenario} +
                        aArguments);
        EXPECT_TRUE(probe.waitForStarted(RunLimitMs));
        const bool ended = probe.waitForFinished(RunLimitMs);
        if (!ended) {
            probe.kill();
            probe.waitForFinished(RunLimitMs);
        }
        FLog += QString::fromUtf8(probe.readAllStandardOutput()) + QStringLiteral("\n--- stderr\n") +
                QString::fromUtf8(probe.readAllStandardError());
        EXPECT_TRUE(ended) << "the probe did not end" << Log();
        EXPECT_EQ(probe.exitCode(), 0) << Log();
        const QString prefix = aScenario + QLatin1Char(' ');
        for (const QString& line : FLog.split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix))
                lines.append(line.mid(prefix.size()));
        }
        EXPECT_TRUE(lines.contains(QStringLiteral("done"))) << Log();
        return lines;
    }
    [[nodiscard]] std::string Log() const { return FLog.toStdString(); }

    static TPeers* FPeers;
    QTemporaryDir FHome;
    QString FLog;
};

TPeers* BkgBrowserTest::FPeers = nullptr;

struct TPolicyCase {
    const char* Name;
    int32_t Filter;
    // What the next start sends to the host the policy keeps and to the other.
    const char* KeptHost;
    const char* OtherHost;
};

TEST_F(BkgBrowserTest, TheCloseTimeCookiePolicyReachesTheStoreAndTheBrowserClosesCleanly) {
    // One data folder for all rows: each run first reports what the previous run's close left.
    const TPolicyCase cases[] = {
        {.Name = "KeepCookies", .Filter = 0, .KeptHost = "kept=1", .OtherHost = "gone=1"},
        {.Name = "DeleteAllCookies", .Filter = 1, .KeptHost = "-", .OtherHost = "-"},
        {.Name = "DeleteRefusedCookies", .Filter = 2, .KeptHost = "kept=1", .OtherHost = "-"},
    };
    QStringList before = {QStringLiteral("cookie 127.0.0.1 -"), QStringLiteral("cookie localhost -")};
    for (const TPolicyCase& row : cases) {
        SCOPED_TRACE(row.Name);
        FLog.clear();
        const QStringList closing =
            Run(QStringLiteral("close"), {QStringLiteral("0"), QString::number(row.Filter)});
        EXPECT_EQ(closing.mid(0, 2), before) << Log();
        EXPECT_TRUE(closing.contains(QStringLiteral("readiness 1 ready 1"))) << Log();
        // The last pass agreed once Chromium had reported the browser closed.
        EXPECT_TRUE(closing.contains(QStringLiteral("closed finished 1 browser 0"))) << Log();
        before = {QStringLiteral("cookie 127.0.0.1 ") + QString::fromLatin1(row.KeptHost),
                  QStringLiteral("cookie localhost ") + QString::fromLatin1(row.OtherHost)};
    }
    FLog.clear();
    EXPECT_EQ(Run(QStringLiteral("sent")).mid(0, 2), before) << Log();
}

TEST_F(BkgBrowserTest, PrivateUsersShareOneContextApartFromTheProgramProfile) {
    const QStringList lines = Run(QStringLiteral("private"));
    const QStringList expected = {
        QStringLiteral("given 1 1"),
        QStringLiteral("same 1 global 0 memory 1"),
        QStringLiteral("setter shows set"),
        QStringLiteral("private sends p=1"),
        QStringLiteral("normal sends -"),
        QStringLiteral("while destroying 0"),
        QStringLiteral("fresh 1 other 1"),
        QStringLiteral("fresh sends -"),
        QStringLiteral("done"),
    };
    EXPECT_EQ(lines, expected) << Log();
}

TEST_F(BkgBrowserTest, TheCookieViewerListsAndDeletesTheEnginesOwnCookies) {
    const QStringList expected {QStringLiteral("listed a b"), QStringLiteral("after deletion b"),
                                QStringLiteral("store removed 1"), QStringLiteral("listed again b"),
                                QStringLiteral("done")};
    EXPECT_EQ(Run(QStringLiteral("viewer")), expected) << Log();
}

TEST_F(BkgBrowserTest, APageBehindALoginIsAskedForOnceThroughTheHubsLoginManager) {
    const QStringList expected = {
        QStringLiteral("dialog http 127.0.0.1 corvalune remember 1"),
        QStringLiteral("page welcome"),
        QStringLiteral("page welcome"),
        QStringLiteral("done"),
    };
    EXPECT_EQ(Run(QStringLiteral("login")), expected) << Log();
}

} // namespace
