// Small pages from a keep-alive loopback server (the bench's own C++ server, so that neither side
// waits on the server) through the whole hub (pending list, download dispatcher, fetch workers,
// task threads, the document told), against the curl tool fetching the same number of pages from
// the same server with --parallel and as many connections at once as the hub has fetch workers.
// The two run interleaved, round by round, so that other load on the machine falls on both alike;
// each size repeats and the medians are compared: pages per second, and CPU time (user + system)
// per page, the hub's from getrusage of this process, curl's from the child's own rusage, the
// system part also on its own (sockets, waits and wake-ups). Each hub round runs on a fresh hub with
// a fresh data folder, so that rounds do not slow each other.
//
// On a loaded machine the CPU times swing by a tenth from run to run. For a count that load does
// not sway, run --hub-only under callgrind at two sizes and divide the difference of the totals by
// the difference of the sizes: instructions per page, start-up left out.
//
// Options: --repeats=N (5 by default), --sizes=1000,10000,50000, --hub-only (for a profiler).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QStringList>
#include <QTemporaryDir>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubDocument.h"
#include "broker/hub/HubThreads.h"
#include "broker/dispatch/ManagerWorkingThread.h"
#include "BenchSupport.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/FakeHubDocument.h"
#include "support/PeerProcess.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

extern char** environ;

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken run from hanging.
constexpr int LimitMs = 300000;
// The warm-up round: starts the server's threads, fills the file cache and tells the worker count.
constexpr int WarmUpPages = 200;

// The document that asks for every page; it counts the pages it is told about and wakes the
// bench's thread once the last one arrives.
class TCountingDocument final : public TFakeHubDocument {
public:
    explicit TCountingDocument(const QString& aAddress) : TFakeHubDocument(1, aAddress) {}

    bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM, plat::LPARAM aLParam) override {
        if (aMsg != TTextResourceElement::TextCompletedMsg)
            return true;
        bool last = false;
        {
            const std::lock_guard guard(FLock);
            ++FTold;
            if (aLParam != TResourceElement::OK)
                ++FFailed;
            last = FTold == FExpected;
        }
        if (last)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return true;
    }

    void Expect(int aCount) {
        const std::lock_guard guard(FLock);
        FExpected = aCount;
    }
    [[nodiscard]] std::pair<int, int> ToldAndFailed() const {
        const std::lock_guard guard(FLock);
        return {FTold, FFailed};
    }

private:
    mutable std::mutex FLock;
    int FExpected = 0;
    int FTold = 0;
    int FFailed = 0;
};

double Seconds(const timeval& aTime) {
    return static_cast<double>(aTime.tv_sec) + static_cast<double>(aTime.tv_usec) / 1e6;
}

// User and system CPU time.
struct TCPU {
    double User = 0;
    double System = 0;

    [[nodiscard]] double Total() const { return User + System; }
    TCPU operator-(const TCPU& aOther) const { return {User - aOther.User, System - aOther.System}; }
};

TCPU CPUSeconds(const rusage& aUsage) {
    return {Seconds(aUsage.ru_utime), Seconds(aUsage.ru_stime)};
}

TCPU ProcessCPUSeconds() {
    rusage usage {};
    static_cast<void>(getrusage(RUSAGE_SELF, &usage));
    return CPUSeconds(usage);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One round's wall and CPU time.
struct TRound {
    double Wall = 0;
    TCPU CPU;
};

// The loopback server, started from its program, stopped by closing its standard input.
class TLoopbackServer {
public:
    TLoopbackServer() = default;
    ~TLoopbackServer() {
        if (FPid <= 0)
            return;
        ::close(FInput);
        int status = 0;
        static_cast<void>(::waitpid(FPid, &status, 0));
    }
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    // Empty once it listens; otherwise what went wrong.
    [[nodiscard]] std::string Start(const char* aProgram) {
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return "no pipes";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        char* const argv[] = {const_cast<char*>(aProgram), nullptr};
        const int failed = posix_spawn(&FPid, aProgram, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        FInput = input[1];
        if (failed != 0) {
            FPid = 0;
            ::close(output[0]);
            return std::string("cannot start ") + aProgram;
        }
        std::string line;
        char c = 0;
        while (::read(output[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(output[0]);
        if (line.rfind("READY http=", 0) != 0)
            return "the server printed no ready line";
        FPort = std::atoi(line.c_str() + 11);
        return FPort > 0 ? std::string() : "the server named no port";
    }
    [[nodiscard]] int Port() const { return FPort; }

private:
    pid_t FPid = 0;
    int FInput = -1;
    int FPort = 0;
};

// The run's server, scratch folder and round numbers (each round asks for addresses no earlier one
// did, so that no cache answers them).
struct TBenchRun {
    QTemporaryDir Folder;
    TLoopbackServer Server;
    int Round = 0;
    // The hub's fetch workers, as its last round ended; curl gets as many connections at once.
    int Workers = 0;

    [[nodiscard]] QStringList NextAddresses(int aCount) {
        ++Round;
        QStringList addresses;
        addresses.reserve(aCount);
        for (int i = 0; i < aCount; ++i)
            addresses << u"http://127.0.0.1:%1/p/%2?r=%3"_s.arg(Server.Port()).arg(i).arg(Round);
        return addresses;
    }
};

// One round's hub, in a data folder of its own, and the document that asks for every page.
struct THubRound {
    QTemporaryDir Folder;
    std::unique_ptr<TDataFolder> DataFolder;
    TSelectedHubThreadFactory* Factory = nullptr;
    TCountingDocument Document {u"http://127.0.0.1/"_s};
    std::unique_ptr<TDownloadManager> Hub;

    [[nodiscard]] std::string Start() {
        TInstallationEnvironment environment;
        environment.ProgramFolder = Folder.path();
        environment.LocalAppDataFolder = Folder.filePath(u"data"_s);
        DataFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = DataFolder->Mode();
        keys.ProtectionKeyFile = Folder.filePath(u"protection.key"_s);
        // The settings store is left out: its start-up update jobs are no part of fetching pages.
        auto factory = std::make_unique<TSelectedHubThreadFactory>(
            *DataFolder, keys, [](THubThread aThread) { return aThread != THubThread::htSettingsStore; });
        Factory = factory.get();
        Hub = std::make_unique<TDownloadManager>(nullptr, std::move(factory),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) ||
            Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return "the hub did not become ready";
        return {};
    }

    [[nodiscard]] int32_t WorkerCount() const {
        const auto* dispatcher = Factory != nullptr ? dynamic_cast<const TManagerWorkingThread*>(
                                                          Factory->Created(THubThread::htDownloadDispatcher))
                                                    : nullptr;
        return dispatcher != nullptr ? dispatcher->ChildCount() : -1;
    }
};

// Every page through a fresh hub; the time runs from the first request to the last page told.
std::optional<TRound> HubRound(TBenchRun& aRun, int aCount, std::string& aError) {
    auto round = std::make_unique<THubRound>();
    aError = round->Start();
    if (!aError.empty())
        return std::nullopt;
    const QStringList addresses = aRun.NextAddresses(aCount);
    round->Document.Expect(aCount);
    const double wall = WallSeconds();
    const TCPU cpu = ProcessCPUSeconds();
    for (const QString& address : addresses) {
        TResourceElement* element = nullptr;
        if (!round->Hub->LoadText(address, QString(), &round->Document, 2, element, false)) {
            aError = "a page was refused";
            return std::nullopt;
        }
    }
    if (!SpinUntil([&] { return round->Document.ToldAndFailed().first >= aCount; }, LimitMs)) {
        aError = "not every page was told";
        return std::nullopt;
    }
    const TRound result {WallSeconds() - wall, ProcessCPUSeconds() - cpu};
    const int failed = round->Document.ToldAndFailed().second;
    aRun.Workers = round->WorkerCount();
    round.reset();
    if (failed != 0) {
        aError = std::to_string(failed) + " pages failed";
        return std::nullopt;
    }
    return result;
}

// Every page through one curl --parallel; its CPU time is the child's own.
std::optional<TRound> CurlRound(TBenchRun& aRun, int aCount, std::string& aError) {
    QFile config(aRun.Folder.filePath(u"curl-%1.cfg"_s.arg(aRun.Round + 1)));
    const QStringList addresses = aRun.NextAddresses(aCount);
    if (!config.open(QIODevice::WriteOnly)) {
        aError = "cannot write the curl configuration";
        return std::nullopt;
    }
    for (const QString& address : addresses)
        config.write("url = \"" + address.toUtf8() + "\"\noutput = \"/dev/null\"\n");
    config.close();
    const std::string program = FindProgram(u"curl"_s).toStdString();
    const std::string file = config.fileName().toStdString();
    const std::string parallel = std::to_string(std::max(1, aRun.Workers));
    std::vector<const char*> argv {program.c_str(), "--silent",       "--no-progress-meter", "--fail",
                                   "--parallel",    "--parallel-max", parallel.c_str(),      "--config",
                                   file.c_str(),    nullptr};
    const double wall = WallSeconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char* const*>(argv.data()),
                    environ) != 0) {
        aError = "cannot start curl";
        return std::nullopt;
    }
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        aError = "curl failed";
        return std::nullopt;
    }
    const TRound result {WallSeconds() - wall, CPUSeconds(usage)};
    QFile::remove(config.fileName());
    return result;
}

double Median(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    const size_t middle = aValues.size() / 2;
    return aValues.size() % 2 == 1 ? aValues[middle] : (aValues[middle - 1] + aValues[middle]) / 2;
}

struct TOptions {
    int Repeats = 5;
    std::vector<int> Sizes {1000, 10000, 50000};
    bool HubOnly = false;
};

std::optional<TOptions> ReadOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--repeats=", 0) == 0) {
            options.Repeats = std::atoi(argument.c_str() + 10);
        } else if (argument.rfind("--sizes=", 0) == 0) {
            options.Sizes.clear();
            for (const QString& size : QString::fromStdString(argument.substr(8)).split(u','))
                options.Sizes.push_back(size.toInt());
        } else if (argument == "--hub-only") {
            options.HubOnly = true;
        } else {
            return std::nullopt;
        }
    }
    const bool sizesGood =
        std::all_of(options.Sizes.begin(), options.Sizes.end(), [](int s) { return s > 0; });
    if (options.Repeats < 1 || options.Sizes.empty() || !sizesGood)
        return std::nullopt;
    return options;
}

// Runs every size, hub and curl interleaved (which goes first alternates by repeat), and prints
// each round and then the medians. False when a round failed.
bool RunSizes(TBenchRun& aRun, const TOptions& aOptions) {
    std::string error;
    for (const int count : aOptions.Sizes) {
        std::vector<double> hubWall, hubCPU, hubSystem, curlWall, curlCPU, curlSystem;
        for (int repeat = 0; repeat < aOptions.Repeats; ++repeat) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool hub = (turn == 0) == (repeat % 2 == 0);
                if (!hub && aOptions.HubOnly)
                    continue;
                const auto round = hub ? HubRound(aRun, count, error) : CurlRound(aRun, count, error);
                if (!round) {
                    std::fprintf(stderr, "hub fetch bench: %s, %d pages: %s\n", hub ? "hub" : "curl", count,
                                 error.c_str());
                    return false;
                }
                (hub ? hubWall : curlWall).push_back(round->Wall);
                (hub ? hubCPU : curlCPU).push_back(round->CPU.Total());
                (hub ? hubSystem : curlSystem).push_back(round->CPU.System);
                std::printf("  %-4s %6d pages: %8.1f ms, %7.1f us CPU/page (%5.1f system)\n",
                            hub ? "hub" : "curl", count, round->Wall * 1e3, round->CPU.Total() * 1e6 / count,
                            round->CPU.System * 1e6 / count);
                std::fflush(stdout);
            }
        }
        const double hubRate = count / Median(hubWall);
        const double hubCPUPerPage = Median(hubCPU) * 1e6 / count;
        const double hubSystemPerPage = Median(hubSystem) * 1e6 / count;
        if (aOptions.HubOnly) {
            std::printf(
                "hub fetch: %d pages, median of %d: hub %.0f pages/s, %.1f us CPU/page (%.1f system)\n",
                count, aOptions.Repeats, hubRate, hubCPUPerPage, hubSystemPerPage);
            continue;
        }
        const double curlRate = count / Median(curlWall);
        const double curlCPUPerPage = Median(curlCPU) * 1e6 / count;
        const double curlSystemPerPage = Median(curlSystem) * 1e6 / count;
        std::printf(
            "hub fetch: %d pages, median of %d: hub %.0f pages/s, %.1f us CPU/page (%.1f system); curl %.0f "
            "pages/s, %.1f us CPU/page (%.1f system); hub at %.2fx curl's rate, %.2fx curl's CPU per page\n",
            count, aOptions.Repeats, hubRate, hubCPUPerPage, hubSystemPerPage, curlRate, curlCPUPerPage,
            curlSystemPerPage, hubRate / curlRate, hubCPUPerPage / curlCPUPerPage);
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<TOptions> options = ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--repeats=N] [--sizes=1000,10000,50000] [--hub-only]\n", argv[0]);
        return 2;
    }
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    TBenchRun run;
    const std::string error = run.Server.Start(TestPath(LOOPBACK_HTTP_SERVER).toStdString().c_str());
    if (!error.empty()) {
        std::fprintf(stderr, "hub fetch bench: %s\n", error.c_str());
        return 1;
    }
    // The warm-up round also tells how many fetch workers the hub runs with.
    std::string warmUpError;
    if (!HubRound(run, WarmUpPages, warmUpError) ||
        (!options->HubOnly && !CurlRound(run, WarmUpPages, warmUpError))) {
        std::fprintf(stderr, "hub fetch bench: warm-up: %s\n", warmUpError.c_str());
        return 1;
    }
    std::printf("hub fetch: the hub ran %d fetch workers; curl --parallel --parallel-max %d\n", run.Workers,
                run.Workers);
    return RunSizes(run, *options) ? 0 : 1;
}
