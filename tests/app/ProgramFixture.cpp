/*
 * Sets up a private home and X display for tests that start the real program, then runs, reads and
 * stops its processes. SetUp builds the shared state in order, and the later helpers lean on it:
 * the window watcher must exist before a process is registered for reading or a peer answer is
 * awaited. Output is taken from the pipe into a QProcess's own buffer during window waits, and
 * moves to the test's byte array only when a read helper asks for it.
 */
#include "ProgramFixture.h"
#include "support/TestPath.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QDir>
#include <QTcpSocket>

TProgramTestBase::TProgramTestBase(TProgramTestSetup aSetup) : FSetup(std::move(aSetup)) {}

void TProgramTestBase::SetUp() {
    ASSERT_TRUE(FHome.isValid());
    ASSERT_FALSE(FXServer.Display().isEmpty()) << "Xvfb did not start";
    if (FSetup.HTTPPeer) {
        const QString peerError = FPeer.Start(TestPath(HTTP_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    }
    FWatcher = std::make_unique<TXWindowWatcher>(FXServer.Display());
    ASSERT_TRUE(FWatcher->Connected());
    const std::optional<QProcessEnvironment> environment =
        ProgramEnvironment(FHome.path(), FXServer.Display(), FSetup.LoggingRules, FSetup.Settings);
    ASSERT_TRUE(environment.has_value());
    FEnvironment = *environment;
    if (FSetup.Screenshots) {
        ASSERT_TRUE(QDir().mkpath(ScreenshotsFolder()));
    }
    if (!FSetup.AskCloseSeveralTabs) {
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("AskCloseSeveralTabs"), 0));
    }
}

QString TProgramTestBase::ScreenshotsFolder() {
    return TestPath(CORVALUNE_BUILD_DIR) + QStringLiteral("/screenshots");
}

// The mask drops alpha, so aColour must be given with a zero alpha byte. Uniting with a null box
// gives the other box: pixels at (3,4) and (10,6) yield x 3, y 4, width 8, height 3.
QRect ColourBox(const QImage& aScreen, const QRect& aArea, QRgb aColour) {
    QRect box;
    const QRect area = aArea.intersected(aScreen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == aColour)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The leading :: picks the free function; the bare name would find this method and recurse.
void TProgramTestBase::PrepareProgramProcess(QProcess& aProcess, const QProcessEnvironment& aEnvironment) {
    ::PrepareProgramProcess(aProcess, aEnvironment);
    KeepReading(aProcess);
}

void TProgramTestBase::KeepReading(QProcess& aProcess) {
    // An entry whose process was destroyed reads as null, so a new process at the same address is
    // still added.
    if (std::find(FReadProcesses.begin(), FReadProcesses.end(), &aProcess) != FReadProcesses.end())
        return;
    FReadProcesses.emplace_back(&aProcess);
    FWatcher->SetIdleWork([this] {
        // Into the process's own buffer, where the test's reads find it; a bounded number of reads
        // so that a program writing without pause does not hold the wait. A wait of 0 ms would
        // not look at the pipe at all.
        for (const QPointer<QProcess>& process : FReadProcesses)
            for (int read = 0; read < 16 && process != nullptr && process->state() != QProcess::NotRunning &&
                               process->waitForReadyRead(1);
                 ++read) {
            }
    });
}

void PrepareProgramProcess(QProcess& aProcess, const QProcessEnvironment& aEnvironment) {
    aProcess.setProcessEnvironment(aEnvironment);
    aProcess.setProcessChannelMode(QProcess::MergedChannels);
}

// The kill gives the program no chance to shut down in order, but output already buffered can
// still be read afterwards.
void StopProgramProcess(QProcess& aProcess, int aLimitMs) {
    if (aProcess.state() != QProcess::NotRunning) {
        aProcess.kill();
        aProcess.waitForFinished(aLimitMs);
    }
}

// The whole collected output is searched each time, so a text split over two reads is found, and
// one collected earlier succeeds at once.
bool ReadOutputUntilText(QProcess& aProcess, QByteArray& aOutput, const QByteArray& aText, int aLimitMs) {
    return ReadOutputUntil(
        aProcess, aOutput, [&] { return aOutput.contains(aText); }, aLimitMs);
}

TProgramRun::TProgramRun(const QProcessEnvironment& aEnvironment, const QStringList& aArguments) {
    PrepareProgramProcess(FProcess, aEnvironment);
    FProcess.start(TestPath(CORVALUNE_EXE), aArguments);
}

TProgramRun::~TProgramRun() {
    StopProgramProcess(FProcess, LimitMs);
}

bool TProgramRun::WaitForOutput(const QByteArray& aText) {
    return ReadOutputUntilText(FProcess, FOutput, aText, LimitMs);
}

int TProgramRun::WaitForExit(int aLimitMs) {
    // waitForFinished also returns false for a process that has already ended, so the state
    // decides whether this was a timeout.
    if (!FProcess.waitForFinished(aLimitMs) && FProcess.state() != QProcess::NotRunning)
        return -1;
    FOutput += FProcess.readAll();
    return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
}

QByteArray TProgramTestBase::WaitForPeerAnswer(const char* aPath, const QByteArray& aText, int aLimitMs) {
    const auto get = [&] {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"),
                             static_cast<quint16>(FPeer.Port(QStringLiteral("http"))));
        if (!socket.waitForConnected(aLimitMs))
            return QByteArray();
        socket.write(QByteArray("GET ") + aPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(aLimitMs) || socket.bytesAvailable() > 0)
            answer += socket.readAll();
        // The body starts after the four-byte blank-line mark: in "HTTP/1.0 200 OK\r\n\r\nhi" the
        // mark is at 15 and the body at 19.
        const qsizetype body = answer.indexOf("\r\n\r\n");
        return body < 0 ? QByteArray() : answer.mid(body + 4);
    };
    const QDeadlineTimer deadline(aLimitMs);
    QByteArray answer;
    // Each look opens a new connection, and the deadline is checked only between looks.
    while (!deadline.hasExpired() && !(answer = get()).contains(aText))
        FWatcher->Drain(250);
    return answer;
}
