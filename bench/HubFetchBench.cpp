// Small pages from a loopback server through the whole hub (pending list, download dispatcher, fetch
// workers, task threads, the document told), against the curl tool fetching the same addresses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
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

constexpr int PageCount = 1000;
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

// The loopback server, the hub and the document of the whole run.
struct TBenchRun {
    QTemporaryDir Folder;
    TPeerProcess Server;
    int Port = 0;
    std::unique_ptr<TDataFolder> DataFolder;
    TSelectedHubThreadFactory* Factory = nullptr;
    TCountingDocument Document {u"http://127.0.0.1/"_s};
    std::unique_ptr<TDownloadManager> Hub;
    int Round = 0;

    [[nodiscard]] QString Start() {
        const QString error = Server.Start(QStringLiteral(HUB_PEER_SCRIPT));
        if (!error.isEmpty())
            return error;
        Port = Server.Port(u"http"_s);
        if (Port == 0)
            return u"the server named no http port"_s;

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

    // The hub goes before the server it fetches from.
    ~TBenchRun() { Hub.reset(); }

    // Addresses no earlier round asked for, so that nothing is answered from memory.
    [[nodiscard]] QStringList NextAddresses() {
        ++Round;
        QStringList addresses;
        for (int i = 0; i < PageCount; ++i)
            addresses << u"http://127.0.0.1:%1/p/%2?r=%3"_s.arg(Port).arg(i).arg(Round);
        return addresses;
    }
};

TBenchRun* Run = nullptr;

// The fetch workers the download dispatcher ended up with; -1 without a dispatcher.
int32_t WorkerCount(const TBenchRun& aRun) {
    const auto* dispatcher = aRun.Factory != nullptr
                                 ? dynamic_cast<const TManagerWorkingThread*>(
                                       aRun.Factory->Created(THubThread::htDownloadDispatcher))
                                 : nullptr;
    return dispatcher != nullptr ? dispatcher->ChildCount() : -1;
}

void BM_HubPages(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        const QStringList addresses = Run->NextAddresses();
        Run->Document.Clear();
        aState.ResumeTiming();
        for (const QString& address : addresses) {
            TResourceElement* element = nullptr;
            if (!Run->Hub->LoadText(address, QString(), &Run->Document, 2, element, false)) {
                aState.SkipWithError("a page was refused");
                return;
            }
        }
        if (!SpinUntil([&] { return Run->Document.ToldAndFailed().first >= PageCount; }, LimitMs)) {
            aState.SkipWithError("not every page was told");
            return;
        }
        if (Run->Document.ToldAndFailed().second != 0) {
            aState.SkipWithError("a page failed");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * PageCount);
}
BENCHMARK(BM_HubPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CurlPages(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        QFile config(Run->Folder.filePath(u"curl-%1.cfg"_s.arg(Run->Round)));
        const QStringList addresses = Run->NextAddresses();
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
    aState.SetItemsProcessed(aState.iterations() * PageCount);
}
BENCHMARK(BM_CurlPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [&](const TRatioReporter& aReporter) {
            const auto times = aReporter.Times("BM_HubPages", "BM_CurlPages");
            if (!times)
                return;
            const double hubPerSecond = PageCount / (times->first / 1000.0);
            const double curlPerSecond = PageCount / (times->second / 1000.0);
            std::printf(
                "hub fetch: %d pages, hub %.0f pages/s, curl --parallel %.0f pages/s, time ratio %.2f; "
                "fetch workers %d\n",
                PageCount, hubPerSecond, curlPerSecond, times->first / times->second, WorkerCount(run));
        });
    Run = nullptr;
    return result;
}
