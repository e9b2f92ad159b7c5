// Reading the declaration blocks of 1 MB of real style sheets (the sheets of the installed
// documentation): the engine's declaration reader against litehtml's on the same blocks.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QString>

#include "BenchSupport.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/CSSOwnerDocument.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/dom/EngineLookupLists.h"

#ifdef CORVALUNE_HAVE_LITEHTML
#include <litehtml/litehtml.h>
#endif

namespace {

// An upper limit: Sheets() cuts its text to this size.
constexpr std::size_t kSheetBytes = 1024 * 1024;

// The .css files under /usr/share/doc, in name order, concatenated and repeated up to 1 MB.
const std::string& Sheets() {
    static const std::string sheets = [] {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // The error_code overloads keep a missing folder from throwing: the iterator then equals
        // the end, the list stays empty, and main stops on the empty Blocks().
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/doc", error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error)
                break;
            if (it->is_regular_file(error) && it->path().extension() == ".css")
                files.push_back(it->path());
        }
        // Directory order is unspecified; sorting gives the same text on each run over the same
        // files.
        std::sort(files.begin(), files.end());
        std::string text;
        // Goes over the whole list again until the text is long enough: 300 KB of sheets are read
        // in full three times and cut during the fourth. The test for an empty list keeps the loop
        // from running forever.
        while (!files.empty() && text.size() < kSheetBytes) {
            for (const auto& file : files) {
                std::ifstream in(file, std::ios::binary);
                text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                // Keeps the end of one file apart from the start of the next, and makes the text
                // grow even when a file is empty or cannot be read.
                text += '\n';
                if (text.size() >= kSheetBytes)
                    break;
            }
        }
        // The last file usually overshoots the limit. The cut may fall inside a block, which
        // Blocks() then drops for want of a closing brace.
        text.resize(std::min(text.size(), kSheetBytes));
        return text;
    }();
    return sheets;
}

// The text of every innermost "{ ... }" block of the sheets, comments removed: what a style sheet
// reader hands to the declaration reader.
const std::vector<QString>& Blocks() {
    static const std::vector<QString> blocks = [] {
        const QString text = StripCSSComments(QString::fromUtf8(Sheets().data(), qsizetype(Sheets().size())));
        std::vector<QString> result;
        // Position of the latest opening brace not yet closed, or -1. In "@media x { a { b } }"
        // the second brace replaces the first, " b " is taken, and the final brace finds -1 and is
        // skipped.
        qsizetype open = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'{') {
                open = i;
            } else if (text[i] == u'}' && open >= 0) {
                // Both braces are left out: with them at 10 and 15, four characters from 11 are
                // taken. An empty block gives an empty string and is kept.
                result.push_back(text.mid(open + 1, i - open - 1));
                open = -1;
            }
        }
        return result;
    }();
    return blocks;
}

// litehtml reads char strings, so the blocks are converted ahead of time; main calls this before
// the run to keep the conversion out of the timings.
const std::vector<std::string>& Utf8Blocks() {
    static const std::vector<std::string> blocks = [] {
        std::vector<std::string> result;
        for (const QString& block : Blocks())
            result.push_back(block.toStdString());
        return result;
    }();
    return blocks;
}

void BM_EngineDeclarations(benchmark::State& aState) {
    TURI base;
    base.SetURI(QStringLiteral("file:///usr/share/doc/index.html"));
    // A fixed colour callback and fixed font names stand in for the desktop's settings, so these
    // do not vary between machines.
    const TCSSOwnerDocument document(
        false, TSystemColorSnapshot([](int32_t) { return 0u; }),
        TDocumentFontNames({QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")},
                           QStringLiteral("DejaVu Serif"), {}));
    int64_t declarations = 0;
    for (auto _ : aState) {
        for (const QString& block : Blocks()) {
            // A new list for each block, so that declarations do not pile up from one to the next;
            // the litehtml side likewise makes a new style each time.
            TCSSStylePropertiesManager list;
            list.ReadProperties(block, &base, 0, document);
            declarations += int64_t(list.PropList.size());
        }
    }
    benchmark::DoNotOptimize(declarations);
    // Counts the whole sheet text, selectors and comments included, not just the blocks. Both
    // sides use this figure, so their rates can be compared with each other.
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(Sheets().size()));
}
BENCHMARK(BM_EngineDeclarations)->Unit(benchmark::kMillisecond);

#ifdef CORVALUNE_HAVE_LITEHTML
void BM_LitehtmlDeclarations(benchmark::State& aState) {
    for (auto _ : aState) {
        for (const std::string& block : Utf8Blocks()) {
            litehtml::style style;
            style.add(block.c_str(), "file:///usr/share/doc/index.html", nullptr);
            benchmark::DoNotOptimize(style);
        }
    }
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(Sheets().size()));
}
// Registered only when litehtml is built in; otherwise Times() finds no reference and main prints
// the line without a ratio.
BENCHMARK(BM_LitehtmlDeclarations)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    // This first call also loads and splits the sheets, which keeps file reading out of the timed
    // loops.
    if (Blocks().empty()) {
        std::printf("no style sheets under /usr/share/doc: nothing to read\n");
        FreeGlobalLookupLists();
        return 0;
    }
    (void)Utf8Blocks();
    // The exit code is held back so that the lookup lists are freed only after the benchmarks and
    // the printing are done.
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            std::printf("sheets: %.2f MB, %zu declaration blocks\n",
                        double(Sheets().size()) / (1024.0 * 1024.0), Blocks().size());
            if (const auto times = aReporter.Times("BM_EngineDeclarations", "BM_LitehtmlDeclarations"))
                std::printf("engine / litehtml time ratio: %.2f\n", times->first / times->second);
            else
                std::printf("litehtml is not installed (liblitehtml-dev): no ratio\n");
        });
    FreeGlobalLookupLists();
    return result;
}
