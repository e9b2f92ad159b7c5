// Parsing a 5 MB real-world page to a tree: the engine's parser against libgumbo on the same bytes.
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

// The HTML files of the installed documentation, in name order, concatenated and repeated up to
// 5 MB: real pages with their scripts, tables and character references.
const std::string& Page() {
    static const std::string page = [] {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/doc", error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error)
                break;
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file(error) && (extension == ".html" || extension == ".htm"))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        std::string text;
        while (!files.empty() && text.size() < kPageBytes) {
            for (const auto& file : files) {
                std::ifstream in(file, std::ios::binary);
                text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (text.size() >= kPageBytes)
                    break;
            }
        }
        text.resize(std::min(text.size(), kPageBytes));
        return text;
    }();
    return page;
}

void BM_EngineParse(benchmark::State& aState) {
    const std::string& page = Page();
    for (auto _ : aState) {
        // The engine parses UTF-16: decoding the bytes is part of its work.
        TDocumentProcessor document;
        const bool completed = document.ParseString(QString::fromUtf8(page.data(), qsizetype(page.size())));
        benchmark::DoNotOptimize(completed);
    }
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_EngineParse)->Unit(benchmark::kMillisecond);

void BM_GumboParse(benchmark::State& aState) {
    const std::string& page = Page();
    for (auto _ : aState) {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_GumboParse)->Unit(benchmark::kMillisecond);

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
            }
        });
    FreeGlobalLookupLists();
    return result;
}
