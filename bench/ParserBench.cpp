// Parsing a 5 MB real-world page to a tree: the engine's parser against libgumbo on the same bytes.
// And a deep tree under many stray end tags against the same tree under text.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gumbo.h>

#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

constexpr std::size_t kPageBytes = 5 * 1024 * 1024;
constexpr const char* kDocFolder = "/usr/share/doc";

// The HTML files of the installed documentation, in name order, concatenated and repeated up to
// 5 MB: real pages with their scripts, tables and character references. Empty when no file there
// could be read.
const std::string& Page() {
    static const std::string page = [] {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(kDocFolder, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error)
                break;
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file(error) && (extension == ".html" || extension == ".htm"))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        // Each file is read once: the repetition below copies what was read, so files that cannot
        // be read or are empty cannot keep it going for ever.
        std::string pages;
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            pages.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (pages.size() >= kPageBytes)
                break;
        }
        std::string text;
        while (!pages.empty() && text.size() < kPageBytes)
            text += pages;
        text.resize(std::min(text.size(), kPageBytes));
        return text;
    }();
    return page;
}

// 5,000 nested DIV elements under 200,000 end tags of an element that is not open (825 KB): each
// such end tag must be dismissed without a walk up the deep tree. aStrayEndTags false gives the
// reference: the same tree under as many bytes of text. (libgumbo is no reference here: it takes
// more than a minute on this input.)
std::string DeepTree(bool aStrayEndTags) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "<div>";
    for (int i = 0; i < 200000; ++i)
        text += aStrayEndTags ? "</x>" : "x x ";
    return text;
}

bool SkipWithoutPage(benchmark::State& aState, const std::string& aPage) {
    if (!aPage.empty())
        return false;
    static const std::string message = std::string("no readable HTML file under ") + kDocFolder;
    aState.SkipWithError(message.c_str());
    return true;
}

void EngineParse(benchmark::State& aState, const std::string& page) {
    for (auto _ : aState) {
        // The engine parses UTF-16: decoding the bytes is part of its work.
        TDocumentProcessor document;
        const bool completed = document.ParseString(QString::fromUtf8(page.data(), qsizetype(page.size())));
        benchmark::DoNotOptimize(completed);
    }
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(page.size()));
}

void GumboParse(benchmark::State& aState, const std::string& page) {
    for (auto _ : aState) {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(page.size()));
}

void BM_EngineParse(benchmark::State& aState) {
    if (!SkipWithoutPage(aState, Page()))
        EngineParse(aState, Page());
}
BENCHMARK(BM_EngineParse)->Unit(benchmark::kMillisecond);

void BM_GumboParse(benchmark::State& aState) {
    if (!SkipWithoutPage(aState, Page()))
        GumboParse(aState, Page());
}
BENCHMARK(BM_GumboParse)->Unit(benchmark::kMillisecond);

void BM_EngineParseDeepStrayEndTags(benchmark::State& aState) {
    EngineParse(aState, DeepTree(true));
}
BENCHMARK(BM_EngineParseDeepStrayEndTags)->Unit(benchmark::kMillisecond);

void BM_EngineParseDeepText(benchmark::State& aState) {
    EngineParse(aState, DeepTree(false));
}
BENCHMARK(BM_EngineParseDeepText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            const double megabytes = double(Page().size()) / (1024.0 * 1024.0);
            if (const auto times = aReporter.Times("BM_EngineParse", "BM_GumboParse")) {
                std::printf("page: %.2f MB\n", megabytes);
                std::printf("MB per second: engine parser %.1f, libgumbo %.1f\n",
                            1e3 * megabytes / times->first, 1e3 * megabytes / times->second);
                std::printf("engine parser / libgumbo time ratio: %.2f\n", times->first / times->second);
            } else if (Page().empty()) {
                std::printf("real pages skipped: no readable HTML file under %s\n", kDocFolder);
            }
            if (const auto times =
                    aReporter.Times("BM_EngineParseDeepStrayEndTags", "BM_EngineParseDeepText"))
                std::printf("deep tree: under stray end tags / under text time ratio: %.2f\n",
                            times->first / times->second);
        });
    FreeGlobalLookupLists();
    return result;
}
