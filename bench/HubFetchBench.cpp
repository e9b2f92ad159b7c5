// Small pages from a loopback server through the whole hub (pending list, download dispatcher, fetch
// workers, task threads, the document told), against the curl tool fetching the same addresses, at
// two sizes: a cost that grows with the pages queued shows as a time per page that grows. Each round
// runs on a fresh hub with a fresh data folder, so that rounds do not slow each other.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "broker/DownloadManager.h"
#include "broker/HubDocument.h"
#include "broker/HubThreads.h"
#include "broker/ManagerWorkingThread.h"
#include "core/DataFolder.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/PeerProcess.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/FakeHubDocument.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<int, 2> PageCounts {1000, 10000};
// Only keeps a broken run from hanging.
constexpr int LimitMs = 120000;

// The document that asks for every page; it counts the pages it is told about.
class TCountingDocument final : public TFakeHubDocument {
public:
    explicit TCountingDocument(const QString& aAddress) : TFakeHubDocument(1, aAddress) {}

    bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM, plat::LPARAM aLParam) override {
        if (aMsg != TTextResourceElement::TextCompletedMsg)
            return true;
        {
            const std::lock_guard guard(FLock);
            ++FTold;
            if (aLParam != TResourceElement::OK)
                ++FFailed;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return true;
    }

    [[nodiscard]] std::pair<int, int> ToldAndFailed() const {
        const std::lock_guard guard(FLock);
        return {FTold, FFailed};
    }
    void Clear() {
        const std::lock_guard guard(FLock);
        FTold = 0;
        FFailed = 0;
    }

private:
    mutable std::mutex FLock;
    int FTold = 0;
    int FFailed = 0;
};

// The loopback server of the whole run, and the rounds' addresses.
struct TBenchRun {
    QTemporaryDir Folder;
    TPeerProcess Server;
    int Port = 0;
    int Round = 0;
    // The fetch workers the download dispatcher of the last hub ended up with; -1 without one.
    int32_t LastWorkerCount = -1;

    [[nodiscard]] QString Start() {
        const QString error = Server.Start(QStringLiteral(HUB_PEER_SCRIPT));
        if (!error.isEmpty())
            return error;
        Port = Server.Port(u"http"_s);
        return Port == 0 ? u"the server named no http port"_s : QString();
    }

    // aCount addresses no earlier round asked for.
    [[nodiscard]] QStringList NextAddresses(int aCount) {
        ++Round;
        QStringList addresses;
        for (int i = 0; i < aCount; ++i)
            addresses << u"http://127.0.0.1:%1/p/%2?r=%3"_s.arg(Port).arg(i).arg(Round);
        return addresses;
    }
};

TBenchRun* Run = nullptr;

// One round's hub, in a data folder of its own, and the document that asks for every page.
struct THubRound {
    QTemporaryDir Folder;
    std::unique_ptr<TDataFolder> DataFolder;
    TSelectedHubThreadFactory* Factory = nullptr;
    TCountingDocument Document {u"http://127.0.0.1/"_s};
    std::unique_ptr<TDownloadManager> Hub;

    [[nodiscard]] QString Start() {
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
            return u"the hub did not become ready"_s;
        return {};
    }

    [[nodiscard]] int32_t WorkerCount() const {
        const auto* dispatcher = Factory != nullptr ? dynamic_cast<const TManagerWorkingThread*>(
                                                          Factory->Created(THubThread::htDownloadDispatcher))
                                                    : nullptr;
        return dispatcher != nullptr ? dispatcher->ChildCount() : -1;
    }
};

// The name under which the benchmark of aCount pages is registered and reported.
std::string BenchName(const char* aWho, int aCount) {
    return std::string(aWho) + std::to_string(aCount);
}

void HubPages(benchmark::State& aState, int aCount) {
    for (auto _ : aState) {
        aState.PauseTiming();
        auto round = std::make_unique<THubRound>();
        const QString error = round->Start();
        if (!error.isEmpty()) {
            aState.SkipWithError(qPrintable(error));
            return;
        }
        const QStringList addresses = Run->NextAddresses(aCount);
        aState.ResumeTiming();
        for (const QString& address : addresses) {
            TResourceElement* element = nullptr;
            if (!round->Hub->LoadText(address, QString(), &round->Document, 2, element, false)) {
                aState.SkipWithError("a page was refused");
                return;
            }
        }
        if (!SpinUntil([&] { return round->Document.ToldAndFailed().first >= aCount; }, LimitMs)) {
            aState.SkipWithError("not every page was told");
            return;
        }
        aState.PauseTiming();
        const int failed = round->Document.ToldAndFailed().second;
        Run->LastWorkerCount = round->WorkerCount();
        round.reset();
        aState.ResumeTiming();
        if (failed != 0) {
            aState.SkipWithError("a page failed");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * aCount);
}

void CurlPages(benchmark::State& aState, int aCount) {
    for (auto _ : aState) {
        aState.PauseTiming();
        QFile config(Run->Folder.filePath(u"curl-%1.cfg"_s.arg(Run->Round)));
        const QStringList addresses = Run->NextAddresses(aCount);
        if (!config.open(QIODevice::WriteOnly)) {
            aState.SkipWithError("cannot write the curl configuration");
            return;
        }
        for (const QString& address : addresses)
            config.write("url = \"" + address.toUtf8() + "\"\noutput = \"/dev/null\"\n");
        config.close();
        QProcess curl;
        aState.ResumeTiming();
        curl.start(FindProgram(u"curl"_s),
                   {u"--silent"_s, u"--fail"_s, u"--parallel"_s, u"--config"_s, config.fileName()});
        if (!curl.waitForFinished(LimitMs) || curl.exitStatus() != QProcess::NormalExit ||
            curl.exitCode() != 0) {
            aState.SkipWithError("curl failed");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * aCount);
}

void RegisterBenchmarks() {
    for (const int count : PageCounts) {
        benchmark::RegisterBenchmark(BenchName("BM_HubPages", count).c_str(), HubPages, count)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark(BenchName("BM_CurlPages", count).c_str(), CurlPages, count)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
}

void PrintRatios(const TRatioReporter& aReporter) {
    for (const int count : PageCounts) {
        const auto times = aReporter.Times(BenchName("BM_HubPages", count), BenchName("BM_CurlPages", count));
        if (!times)
            continue;
        const double hubPerSecond = count / (times->first / 1000.0);
        const double curlPerSecond = count / (times->second / 1000.0);
        std::printf("hub fetch: %d pages, hub %.0f pages/s (%.1f us/page), curl --parallel %.0f pages/s "
                    "(%.1f us/page), hub at %.2fx curl's pages/s\n",
                    count, hubPerSecond, times->first * 1000.0 / count, curlPerSecond,
                    times->second * 1000.0 / count, hubPerSecond / curlPerSecond);
    }
    std::printf("fetch workers of the last hub: %d\n", Run->LastWorkerCount);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    TBenchRun run;
    const QString error = run.Start();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "hub fetch bench: %s\n", qPrintable(error));
        return 1;
    }
    Run = &run;
    RegisterBenchmarks();
    const int result = RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatios);
    Run = nullptr;
    return result;
}
