// Start-up, each program started afresh under a private X server on a profile
// made by a first run: corvalune until its hub is ready and the loader gives
// way to the tabs, against falkon started with a blank page until its window
// shows that page. Also the time from closing corvalune's main window to the
// end of the program.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "XServer.h"

namespace {

// Only keeps a broken run from hanging the bench.
constexpr int LimitMs = 60000;
const QString CorvaluneTitle = QStringLiteral("Corvalune");
const QString FalkonTitle = QStringLiteral("Empty Page - Falkon (Private Browsing)");

// A private X server and home folder for the whole run.
struct TDesk {
    TDesk() {
        const QString runtime = Home.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("HOME"), Home.path());
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home.filePath(QStringLiteral("config")));
        Environment.insert(QStringLiteral("XDG_DATA_HOME"), Home.filePath(QStringLiteral("data")));
        Environment.insert(QStringLiteral("XDG_CACHE_HOME"), Home.filePath(QStringLiteral("cache")));
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        Environment.insert(QStringLiteral("DISPLAY"), Server.Display());
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("corvalune.app.debug=true"));
        // Chromium refuses its sandbox to the root user that CI runs as.
        Environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    }
    [[nodiscard]] bool Usable() const { return Home.isValid() && Watcher.Connected(); }

    QTemporaryDir Home;
    TXServer Server;
    // Connected for the whole run: a server that loses its last client resets itself.
    TXWindowWatcher Watcher {Server.Display()};
    QProcessEnvironment Environment;
};

TDesk& Desk() {
    static TDesk desk;
    return desk;
}

// Waits until aProcess has written aText; false when it ended or the limit
// passed first.
bool WaitForOutput(QProcess& aProcess, QByteArray& aOutput, const QByteArray& aText) {
    while (!aOutput.contains(aText)) {
        if (aProcess.state() == QProcess::NotRunning || !aProcess.waitForReadyRead(LimitMs))
            return false;
        aOutput += aProcess.readAll();
    }
    return true;
}

// One start of corvalune until the loader gives way; the close to its end in
// aCloseSeconds.
bool RunCorvalune(double& aStartSeconds, double& aCloseSeconds) {
    TXWindowWatcher& watcher = Desk().Watcher;
    QProcess process;
    process.setProcessEnvironment(Desk().Environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(CORVALUNE_EXE), {});
    if (!WaitForOutput(process, output, "hub: ready"))
        return false;
    aStartSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const std::vector<uint32_t> windows = watcher.WaitForMapped(CorvaluneTitle, 1, LimitMs);
    if (windows.empty())
        return false;
    clock.restart();
    watcher.Close(windows.front());
    const bool ended = process.waitForFinished(LimitMs) && process.exitCode() == 0;
    aCloseSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return ended;
}

bool RunFalkon(double& aStartSeconds) {
    TXWindowWatcher& watcher = Desk().Watcher;
    QProcess process;
    process.setProcessEnvironment(Desk().Environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(
        QStringLiteral("falkon"),
        {QStringLiteral("--no-remote"), QStringLiteral("--private-browsing"), QStringLiteral("about:blank")});
    const bool shown = !watcher.WaitForMapped(FalkonTitle, 1, LimitMs).empty();
    aStartSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    process.terminate();
    if (!process.waitForFinished(LimitMs))
        process.kill();
    process.waitForFinished(LimitMs);
    return shown;
}

double LastCloseSeconds = 0;

void BM_CorvaluneToTabs(benchmark::State& aState) {
    double start = 0;
    double close = 0;
    // The first run makes the profile; the measured ones start on it.
    if (!Desk().Usable() || !RunCorvalune(start, close)) {
        aState.SkipWithError("corvalune did not start");
        return;
    }
    for (auto _ : aState) {
        if (!RunCorvalune(start, close)) {
            aState.SkipWithError("corvalune did not start");
            return;
        }
        aState.SetIterationTime(start);
        LastCloseSeconds = close;
    }
}

void BM_FalkonToBlankPage(benchmark::State& aState) {
    double start = 0;
    if (!Desk().Usable() || !RunFalkon(start)) {
        aState.SkipWithError("falkon did not start (the deps script installs it)");
        return;
    }
    for (auto _ : aState) {
        if (!RunFalkon(start)) {
            aState.SkipWithError("falkon did not start");
            return;
        }
        aState.SetIterationTime(start);
    }
}

BENCHMARK(BM_CorvaluneToTabs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FalkonToBlankPage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        const auto times = aReporter.Times("BM_CorvaluneToTabs", "BM_FalkonToBlankPage");
        if (!times)
            return;
        std::printf("start until the tabs show: corvalune %.0f ms, falkon with "
                    "a blank page %.0f ms, time ratio "
                    "%.2f; corvalune's last close to its end %.0f ms\n",
                    times->first, times->second, times->first / times->second, LastCloseSeconds * 1000.0);
    });
}
