// The browser component's cost over Qt WebEngine's own page: 100 small pages of a loopback server
// loaded one after the other, timed from LoadURL to the load-end event of the component, against
// QWebEnginePage::load to loadFinished on a plain page of the same profile in the same run. Needs a
// display (run it under xvfb-run, as the tests do with Xvfb).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include "BenchSupport.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/ChromiumCore.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int PageCount = 100;
// Only keeps a broken run from hanging.
constexpr int LimitMs = 120000;

struct TBenchRun {
    TPeerProcess Server;
    int Port = 0;
    int Round = 0;

    // An address no earlier page asked for, so that no cache answers it.
    [[nodiscard]] QUrl NextAddress() {
        ++Round;
        return QUrl(u"http://127.0.0.1:%1/html?b=page%2"_s.arg(Port).arg(Round));
    }
};

TBenchRun* Run = nullptr;

void ComponentPages(benchmark::State& aState) {
    plat::TChromiumCore core;
    int loads = 0;
    core.OnLoadEnd = [&](plat::TChromiumCore*, const plat::ICefBrowser&, const plat::ICefFrame&, int32_t) {
        ++loads;
    };
    if (!core.CreateBrowser(plat::TCefWindowInfo {}) ||
        !SpinUntil([&] { return core.Initialized() && loads > 0; }, LimitMs)) {
        aState.SkipWithError("the browser was not made");
        return;
    }
    for (auto _ : aState) {
        for (int page = 0; page < PageCount; ++page) {
            const int before = loads;
            core.LoadURL(Run->NextAddress().toString());
            if (!SpinUntil([&] { return loads > before; }, LimitMs)) {
                aState.SkipWithError("a page did not load");
                return;
            }
        }
    }
    core.CloseBrowser(true);
    SpinUntil([&] { return !core.HasBrowser(); }, LimitMs);
    aState.SetItemsProcessed(aState.iterations() * PageCount);
}

void QtPages(benchmark::State& aState) {
    auto page = std::make_unique<QWebEnginePage>(plat::GlobalCEFApp()->Profile());
    int loads = 0;
    QObject::connect(page.get(), &QWebEnginePage::loadFinished, page.get(), [&](bool) { ++loads; });
    for (auto _ : aState) {
        for (int i = 0; i < PageCount; ++i) {
            const int before = loads;
            page->load(Run->NextAddress());
            if (!SpinUntil([&] { return loads > before; }, LimitMs)) {
                aState.SkipWithError("a page did not load");
                return;
            }
        }
    }
    aState.SetItemsProcessed(aState.iterations() * PageCount);
}

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_ChromiumCoreLoadURL", "BM_QWebEnginePageLoad");
    if (!times)
        return;
    std::printf("chromium load: %d pages, component %.2f ms/page, QWebEnginePage %.2f ms/page, component at "
                "%.2fx the page's time\n",
                PageCount, times->first / PageCount, times->second / PageCount, times->first / times->second);
}

} // namespace

int main(int argc, char** argv) {
    plat::TCefApplicationCore::PrepareProcess();
    QApplication qtApp(argc, argv);
    QTemporaryDir folder;
    plat::TCefApplicationCore app(plat::TCefProcessType::ptBrowser);
    app.Settings().RootCache = folder.path();
    app.Settings().Cache = folder.filePath(u"cache"_s);
    if (!app.StartMainProcess() || !SpinUntil([&] { return app.GlobalContextInitialized(); }, LimitMs)) {
        std::fprintf(stderr, "chromium load bench: the runtime did not start: %s\n",
                     qPrintable(app.StartError()));
        return 1;
    }
    TBenchRun run;
    const QString error = run.Server.Start(TestPath(HTTP_PEER_SCRIPT));
    run.Port = run.Server.Port(u"http"_s);
    if (!error.isEmpty() || run.Port == 0) {
        std::fprintf(stderr, "chromium load bench: %s\n", qPrintable(error));
        return 1;
    }
    Run = &run;
    benchmark::RegisterBenchmark("BM_ChromiumCoreLoadURL", ComponentPages)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_QWebEnginePageLoad", QtPages)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    const int result = RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatio);
    Run = nullptr;
    // Pages go before their profile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.ShutDown();
    return result;
}
