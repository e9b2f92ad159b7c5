// The Chromium application object on the real runtime, in a browser process of its own under a
// private X server: the runtime starts, a page of the loopback peer loads in a hidden browser with
// the settings' user agent and languages, the profile stays inside the data folder, and no helper
// process outlives the browser.

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <gtest/gtest.h>

#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "Xvfb.h"

namespace {

// Generous bounds for a loaded machine; every wait ends on its event long before.
constexpr int RunLimitMs = 180000;
constexpr int ProcessesGoneLimitMs = 30000;
const QString UserAgent = QStringLiteral("CorvaluneProbe/1.0 (X11; Linux x86_64)");
const QString AcceptLanguage = QStringLiteral("fr-CH,fr;q=0.9,en;q=0.5");

// The processes of session aSession that still run (zombies only wait to be reaped).
QStringList LiveProcessesOfSession(pid_t aSession) {
    QStringList live;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close < 0)
            continue;
        // state, ppid, pgrp, session
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 3 && fields.at(0) != "Z" && fields.at(3).toInt() == aSession)
            live.append(QString::fromLatin1(text.left(close + 1)));
    }
    return live;
}

// Waits, looking now and then, until no process of aSession runs; those that still run.
QStringList WaitForSessionToEnd(pid_t aSession) {
    QTimer tick;
    tick.start(50);
    QStringList live;
    static_cast<void>(SpinUntil(
        [&] {
            live = LiveProcessesOfSession(aSession);
            return live.isEmpty();
        },
        ProcessesGoneLimitMs));
    return live;
}

class CefBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FXServer = new TXvfb;
        FPeer = new TPeerProcess;
        FPeerError = FPeer->Start(TestPath(HTTP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        delete FPeer;
        FPeer = nullptr;
        delete FXServer;
        FXServer = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(FPeerError.isEmpty()) << FPeerError.toStdString();
        ASSERT_FALSE(FXServer->Display().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(FHome.isValid());
        const QString runtime = FHome.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert(QStringLiteral("HOME"), FHome.path());
        FEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        FEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), FHome.filePath(QStringLiteral("data")));
        FEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), FHome.filePath(QStringLiteral("cache")));
        FEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        FEnvironment.insert(QStringLiteral("DISPLAY"), FXServer->Display());
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FEnvironment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    }

    // The data folder where the program keeps it when installed: its own name in the user's data.
    [[nodiscard]] QString DataFolder() const {
        return FHome.filePath(QStringLiteral("data/") + QFileInfo(TestPath(PROBE_EXE)).fileName());
    }

    // Runs the probe in a session of its own, so that its helper processes can be found after it.
    void Run(const QString& aAddress, const QString& aLaterAcceptLanguage = QString()) {
        QProcess probe;
        probe.setProcessEnvironment(FEnvironment);
        probe.setChildProcessModifier([] { static_cast<void>(setsid()); });
        QStringList arguments {aAddress, DataFolder(), UserAgent, AcceptLanguage};
        if (!aLaterAcceptLanguage.isEmpty())
            arguments.append(aLaterAcceptLanguage);
        probe.start(TestPath(PROBE_EXE), arguments);
        ASSERT_TRUE(probe.waitForStarted(RunLimitMs));
        FSession = static_cast<pid_t>(probe.processId());
        ASSERT_TRUE(probe.waitForFinished(RunLimitMs)) << "the probe did not end";
        FOutput = probe.readAllStandardOutput();
        FErrors = probe.readAllStandardError();
        FExitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    }

    [[nodiscard]] bool Said(const QString& aLine) const {
        return FOutput.split('\n').contains(aLine.toUtf8());
    }
    [[nodiscard]] QString Value(const char* aKey) const {
        const QByteArray prefix = QByteArray(aKey) + '=';
        for (const QByteArray& line : FOutput.split('\n')) {
            if (line.startsWith(prefix))
                return QString::fromUtf8(line.mid(prefix.size()));
        }
        return {};
    }
    [[nodiscard]] std::string Log() const { return (FOutput + "\n--- stderr\n" + FErrors).toStdString(); }

    static TXvfb* FXServer;
    static TPeerProcess* FPeer;
    static QString FPeerError;
    QTemporaryDir FHome;
    QProcessEnvironment FEnvironment;
    pid_t FSession {0};
    QByteArray FOutput;
    QByteArray FErrors;
    int FExitCode {-1};
};

TXvfb* CefBrowserTest::FXServer = nullptr;
TPeerProcess* CefBrowserTest::FPeer = nullptr;
QString CefBrowserTest::FPeerError;

TEST_F(CefBrowserTest, LoadsAPageWithTheSettingsHeadersKeepsItsFilesInTheDataFolderAndLeavesNoHelper) {
    ASSERT_NO_FATAL_FAILURE(
        Run(QStringLiteral("http://127.0.0.1:%1/echo").arg(FPeer->Port(QStringLiteral("http")))));
    ASSERT_EQ(FExitCode, 0) << Log();
    EXPECT_TRUE(Said(QStringLiteral("started=1"))) << Log();
    EXPECT_EQ(Value("version"), QString::fromLatin1(qWebEngineChromiumVersion()));
    EXPECT_TRUE(Said(QStringLiteral("context=initialized"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("posted=1"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("task=ui"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("loaded=1"))) << Log();
    // The peer's echo of the request it received.
    EXPECT_TRUE(Said(QStringLiteral("page: User-Agent: ") + UserAgent)) << Log();
    EXPECT_TRUE(Said(QStringLiteral("page: Accept-Language: ") + AcceptLanguage)) << Log();
    // The runtime's helpers ran as children of the browser until it shut down.
    EXPECT_GT(Value("children").toInt(), 0) << Log();
    EXPECT_GT(Value("memory").toULongLong(), 0U) << Log();
    // Initialised (2) before, shutting down (3) after.
    EXPECT_TRUE(Said(QStringLiteral("status=2"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("status=3"))) << Log();

    const QString cache = DataFolder() + QStringLiteral("/cache");
    EXPECT_EQ(QDir::cleanPath(Value("storage")), cache);
    EXPECT_EQ(QDir::cleanPath(Value("cache")), cache);
    EXPECT_TRUE(QFileInfo(cache + QStringLiteral("/Cookies")).isFile()) << Log();
    // Nothing of the profile anywhere else in the home folder.
    QDirIterator walk(FHome.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (path.startsWith(DataFolder() + QLatin1Char('/')))
            continue;
        const QString name = walk.fileName();
        EXPECT_FALSE(name == QStringLiteral("Cookies") || name == QStringLiteral("QtWebEngine") ||
                     name == QStringLiteral("Local Storage") || name == QStringLiteral("Cache_Data"))
            << path.toStdString();
    }

    EXPECT_EQ(WaitForSessionToEnd(FSession), QStringList());
}

TEST_F(CefBrowserTest, ALanguageListSetAfterTheStartIsWhatThePeerSees) {
    // The program's languages come from the hub's settings, read after the runtime has started.
    const QString later = QStringLiteral("de-DE,de;q=0.8");
    ASSERT_NO_FATAL_FAILURE(
        Run(QStringLiteral("http://127.0.0.1:%1/echo").arg(FPeer->Port(QStringLiteral("http"))), later));
    ASSERT_EQ(FExitCode, 0) << Log();
    EXPECT_TRUE(Said(QStringLiteral("page: Accept-Language: ") + later)) << Log();
    EXPECT_EQ(WaitForSessionToEnd(FSession), QStringList());
}

TEST_F(CefBrowserTest, WithoutItsHelperTheRuntimeIsNotStartedAndTheReasonIsGiven) {
    const QString helper = FHome.filePath(QStringLiteral("empty/QtWebEngineProcess"));
    ASSERT_TRUE(QDir().mkpath(FHome.filePath(QStringLiteral("empty"))));
    FEnvironment.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), helper);
    ASSERT_NO_FATAL_FAILURE(
        Run(QStringLiteral("http://127.0.0.1:%1/echo").arg(FPeer->Port(QStringLiteral("http")))));
    EXPECT_EQ(FExitCode, 3) << Log();
    EXPECT_TRUE(Said(QStringLiteral("started=0"))) << Log();
    // asErrorMissingFiles: the checks are on by default and find the helper missing.
    EXPECT_TRUE(Said(QStringLiteral("status=5"))) << Log();
    EXPECT_TRUE(Value("error").contains(helper)) << Log();
    EXPECT_TRUE(FErrors.contains(helper.toUtf8())) << "not in the log: " << Log();
    EXPECT_EQ(WaitForSessionToEnd(FSession), QStringList());
}

} // namespace
