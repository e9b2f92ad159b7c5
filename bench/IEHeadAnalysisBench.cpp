// The third engine's page analysis on a large real page: the head alone, cut before the body and
// parsed by the engine's parser, against a parse of the whole page by the same parser (what the
// analysis would cost without the cut). Prints the ratio of the medians.
#include <cstdio>
#include <memory>

#include <QFile>
#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"
#include "webtabs/ie/IEPageAnalysis.h"

namespace {

// The largest HTML page of the installed documentation that this bench knows; the first found.
constexpr const char* kPages[] = {"/usr/share/doc/nodejs/api/all.html",
                                  "/usr/share/doc/nettle-dev/nettle.html",
                                  "/usr/share/doc/libjs-underscore/index.html"};
const QString kPageURI = QStringLiteral("https://nodejs.org/api/all.html");

const QString& Page() {
    static const QString page = [] {
        for (const char* name : kPages) {
            QFile file(QString::fromUtf8(name));
            if (file.open(QIODevice::ReadOnly)) {
                std::printf("page: %s, %lld bytes\n", name, static_cast<long long>(file.size()));
                return QString::fromUtf8(file.readAll());
            }
        }
        return QString();
    }();
    return page;
}

void BM_HeadOnlyAnalysis(benchmark::State& aState) {
    if (Page().isEmpty()) {
        aState.SkipWithError("no saved page to read");
        return;
    }
    for (auto _ : aState) {
        const TIEPageAnalysis result = TIEPageAnalysis::Analyse(Page(), kPageURI);
        benchmark::DoNotOptimize(result.HasHead);
    }
}
BENCHMARK(BM_HeadOnlyAnalysis)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_FullParse(benchmark::State& aState) {
    if (Page().isEmpty()) {
        aState.SkipWithError("no saved page to read");
        return;
    }
    for (auto _ : aState) {
        auto document = std::make_unique<TDocumentProcessor>(ElementClasses());
        benchmark::DoNotOptimize(document->ParseString(Page()));
        benchmark::DoNotOptimize(document->HEADNode());
    }
}
BENCHMARK(BM_FullParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            if (const auto times = aReporter.Times("BM_HeadOnlyAnalysis", "BM_FullParse"))
                std::printf(
                    "head-only analysis / full parse median time ratio: %.6f (%.3f ms against %.3f ms)\n",
                    times->first / times->second, times->first, times->second);
        });
    FreeGlobalLookupLists();
    return result;
}
