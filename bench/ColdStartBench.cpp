// Start-up under one private X server, each start on a fresh profile (a new home folder): corvalune
// against falkon (/usr/bin/falkon) until the first window is mapped, and, with a local page given on
// the command line, until the window's title shows that page's title. The starts of both programs
// alternate within each round, so a machine busy with other work slows both alike; the medians of
// the rounds and their ratios are printed. Also corvalune's close from its main window to its end.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "XServer.h"
#include "support/TestPath.h"

namespace {

// Only keeps a broken run from hanging the bench.
constexpr int LimitMs = 120000;
constexpr int DefaultRounds = 5;
const QString CorvaluneTitle = QStringLiteral("Corvalune");
const QString FalkonTitle = QStringLiteral("Falkon");
const QString FalkonProgram = QStringLiteral("/usr/bin/falkon");
const QString PageTitle = QStringLiteral("Start bench page");

struct TDesk {
    [[nodiscard]] bool Usable() const { return Pages.isValid() && Watcher.Connected() && !PageUrl.isEmpty(); }

    TXServer Server;
    // Connected for the whole run: a server that loses its last client resets itself.
    TXWindowWatcher Watcher {Server.Display()};
    QTemporaryDir Pages;
    QString PageUrl;
};

// A fresh home with its environment for one start.
struct TFreshProfile {
    explicit TFreshProfile(const QString& aDisplay) {
        if (!Home.isValid())
            return;
        Environment = ProgramEnvironment(Home.path(), aDisplay);
        // Chromium refuses its sandbox to the root user that CI runs as.
        if (Environment)
            Environment->insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    }
    QTemporaryDir Home;
    std::optional<QProcessEnvironment> Environment;
};

// Waits until aProcess has written aText; false when it ended or the limit passed first.
bool WaitForOutput(QProcess& aProcess, QByteArray& aOutput, const QByteArray& aText) {
    while (!aOutput.contains(aText)) {
        if (aProcess.state() == QProcess::NotRunning || !aProcess.waitForReadyRead(LimitMs))
            return false;
        aOutput += aProcess.readAll();
    }
    return true;
}

void Stop(QProcess& aProcess) {
    aProcess.terminate();
    if (!aProcess.waitForFinished(LimitMs))
        aProcess.kill();
    aProcess.waitForFinished(LimitMs);
}

// One start of aProgram with aArguments on a fresh profile until a window titled aTitle (or
// "<caption> - aTitle") is mapped; its seconds, or nothing when it did not show. aEnd then ends
// the program.
std::optional<double> TimedStart(TDesk& aDesk, const QString& aProgram, const QStringList& aArguments,
                                 const QString& aTitle,
                                 const std::function<void(QProcess&, uint32_t)>& aEnd) {
    TFreshProfile profile(aDesk.Server.Display());
    if (!profile.Environment)
        return std::nullopt;
    QProcess process;
    process.setProcessEnvironment(*profile.Environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(aProgram, aArguments);
    const std::vector<uint32_t> windows = aDesk.Watcher.WaitForMapped(aTitle, 1, LimitMs);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (windows.empty()) {
        Stop(process);
        return std::nullopt;
    }
    aEnd(process, windows.front());
    return seconds;
}

std::vector<double> LastCloseSeconds;

// Corvalune closes from its main window once the hub is ready, as a user would close it.
void CloseCorvalune(TDesk& aDesk, QProcess& aProcess, uint32_t /*aWindow*/) {
    QByteArray output;
    const std::vector<uint32_t> windows = aDesk.Watcher.WaitForMapped(CorvaluneTitle, 1, LimitMs);
    if (!WaitForOutput(aProcess, output, "hub: ready") || windows.empty()) {
        Stop(aProcess);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    aDesk.Watcher.Close(windows.front());
    if (aProcess.waitForFinished(LimitMs))
        LastCloseSeconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    else
        Stop(aProcess);
}

struct TSamples {
    const char* Name;
    std::vector<double> Seconds;
};

double Median(std::vector<double> aValues) {
    if (aValues.empty())
        return 0;
    std::sort(aValues.begin(), aValues.end());
    const size_t middle = aValues.size() / 2;
    return aValues.size() % 2 == 1 ? aValues[middle] : (aValues[middle - 1] + aValues[middle]) / 2;
}

void PrintSamples(const TSamples& aSamples) {
    std::printf("%-28s median %7.0f ms of", aSamples.Name, Median(aSamples.Seconds) * 1000);
    for (const double seconds : aSamples.Seconds)
        std::printf(" %.0f", seconds * 1000);
    std::printf("\n");
}

void PrintRatio(const char* aWhat, const TSamples& aOurs, const TSamples& aReference) {
    const double reference = Median(aReference.Seconds);
    if (aOurs.Seconds.empty() || reference <= 0) {
        std::printf("%s: no ratio (a side did not run)\n", aWhat);
        return;
    }
    std::printf("%s: corvalune / falkon median time ratio %.2f\n", aWhat, Median(aOurs.Seconds) / reference);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The number of rounds: the first argument, else the environment's START_BENCH_ROUNDS.
    int rounds = DefaultRounds;
    // Another build of corvalune to measure, as START_BENCH_CORVALUNE names it; this build's otherwise.
    const QString corvalune = qEnvironmentVariableIsEmpty("START_BENCH_CORVALUNE")
                                  ? TestPath(CORVALUNE_EXE)
                                  : qEnvironmentVariable("START_BENCH_CORVALUNE");
    if (argc > 1)
        rounds = std::max(1, std::atoi(argv[1]));
    else if (const QByteArray value = qgetenv("START_BENCH_ROUNDS"); !value.isEmpty())
        rounds = std::max(1, value.toInt());

    TDesk desk;
    if (desk.Pages.isValid()) {
        const QString path = QDir(desk.Pages.path()).filePath(QStringLiteral("page.html"));
        QFile page(path);
        if (page.open(QIODevice::WriteOnly) &&
            page.write(QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body><p>%1</p>"
                                      "</body></html>")
                           .arg(PageTitle)
                           .toUtf8()) > 0)
            desk.PageUrl = QUrl::fromLocalFile(path).toString();
    }
    if (!desk.Usable()) {
        std::printf("no X server, window watcher or page: nothing measured\n");
        return 1;
    }
    std::printf("corvalune: %s\n", qPrintable(corvalune));
    if (!QFile::exists(FalkonProgram))
        std::printf("%s is missing (the deps script installs it): falkon's side is left out\n",
                    qPrintable(FalkonProgram));

    const auto endCorvalune = [&desk](QProcess& aProcess, uint32_t aWindow) {
        CloseCorvalune(desk, aProcess, aWindow);
    };
    const auto endFalkon = [](QProcess& aProcess, uint32_t) { Stop(aProcess); };
    TSamples corvaluneWindow {"corvalune first window", {}};
    TSamples falkonWindow {"falkon first window", {}};
    TSamples corvalunePage {"corvalune page shown", {}};
    TSamples falkonPage {"falkon page shown", {}};
    const auto add = [](TSamples& aSamples, std::optional<double> aSeconds) {
        if (aSeconds)
            aSamples.Seconds.push_back(*aSeconds);
        else
            std::printf("%s: a start did not show its window\n", aSamples.Name);
    };
    const QString pageWindow = PageTitle;
    for (int round = 0; round < rounds; ++round) {
        // Which program starts first alternates, so neither always finds the caches the other left.
        const bool corvaluneFirst = round % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == corvaluneFirst) {
                add(corvaluneWindow, TimedStart(desk, corvalune, {}, CorvaluneTitle, endCorvalune));
                add(corvalunePage,
                    TimedStart(desk, corvalune, {desk.PageUrl},
                               pageWindow + QStringLiteral(" - ") + CorvaluneTitle, endCorvalune));
            } else if (QFile::exists(FalkonProgram)) {
                add(falkonWindow,
                    TimedStart(desk, FalkonProgram, {QStringLiteral("--no-remote")}, FalkonTitle, endFalkon));
                add(falkonPage, TimedStart(desk, FalkonProgram, {QStringLiteral("--no-remote"), desk.PageUrl},
                                           pageWindow + QStringLiteral(" - ") + FalkonTitle, endFalkon));
            }
        }
    }
    for (const TSamples* samples : {&corvaluneWindow, &falkonWindow, &corvalunePage, &falkonPage})
        PrintSamples(*samples);
    PrintRatio("first window", corvaluneWindow, falkonWindow);
    PrintRatio("page given on the command line shown", corvalunePage, falkonPage);
    std::printf("corvalune's close from its main window to its end: median %.0f ms\n",
                Median(LastCloseSeconds) * 1000);
    return 0;
}
