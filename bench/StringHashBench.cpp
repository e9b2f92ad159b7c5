/*
 * Times StringHash64 against the standard library's hash of a u16string_view, both over the same
 * fixed list of addresses. Each benchmark hashes the whole list once per iteration and reports
 * single addresses as its items. When the runs are over, main takes both times from the reporter
 * and prints the first divided by the second, so a figure below 1 means that StringHash64 was the
 * quicker.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include <QString>

#include "BenchSupport.h"
#include "core/text/StringHash.h"

namespace {

// Addresses of the kinds the cache and the hub's lists hash all day: pages, scripts, images,
// favicons and long tracking-laden links.
const std::vector<QString>& Addresses() {
    // Built on the first call and kept until exit, so later calls return a reference to the same
    // strings and copy none. The last entry holds letters beyond ASCII; the others are pure ASCII.
    static const std::vector<QString> addresses = {
        QStringLiteral("https://www.example.com/"),
        QStringLiteral("https://www.example.com/favicon.ico"),
        QStringLiteral("http://news.example.org/world/2024/03/15/story-title-with-several-words.html"),
        QStringLiteral("https://cdn.example.net/assets/js/app.min.js?v=3.14.159"),
        QStringLiteral("https://images.example.net/photos/2024/03/IMG_20240315_101010.jpg"),
        QStringLiteral("https://www.example.com/search?q=desktop+internet+suite&hl=en&start=10"),
        QStringLiteral("https://mail.example.com/mail/u/0/#inbox/FMfcgzGxSbwJXvqZkQ"),
        QStringLiteral("https://shop.example.com/products/item-12345?utm_source=newsletter&utm_medium=email&"
                       "utm_campaign=spring_sale&utm_content=banner_top&ref=abcdef0123456789"),
        QStringLiteral("ftp://ftp.example.org/pub/linux/distributions/debian/README"),
        QStringLiteral("https://fonts.example.com/css2?family=Open+Sans:wght@400;700&display=swap"),
        QStringLiteral("https://api.example.com/v1/users/42/repos?per_page=100&page=3"),
        QStringLiteral("https://www.example.de/stra\u00dfe/m\u00fcnchen/caf\u00e9.html"),
    };
    return addresses;
}

void BM_StringHash64(benchmark::State& aState) {
    for (auto _ : aState) {
        for (const QString& address : Addresses()) {
            benchmark::DoNotOptimize(StringHash64(address));
        }
    }
    // One iteration hashes all 12 addresses, so 1,000 iterations count as 12,000 items and the
    // printed rate is per address, not per pass.
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(Addresses().size()));
}
BENCHMARK(BM_StringHash64);

void BM_StdHashU16StringView(benchmark::State& aState) {
    const std::hash<std::u16string_view> hasher;
    for (auto _ : aState) {
        for (const QString& address : Addresses()) {
            // The view only points into the QString, which stays in the static list, so nothing
            // dangles. Both sizes count UTF-16 units, so no conversion is needed.
            const std::u16string_view view(reinterpret_cast<const char16_t*>(address.utf16()),
                                           static_cast<size_t>(address.size()));
            benchmark::DoNotOptimize(hasher(view));
        }
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(Addresses().size()));
}
BENCHMARK(BM_StdHashU16StringView);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        // These strings repeat the names of the registered functions; renaming a function means
        // changing them too.
        if (const auto times = aReporter.Times("BM_StringHash64", "BM_StdHashU16StringView"))
            std::printf("StringHash64 / std::hash<std::u16string_view> time ratio: %.2f\n",
                        times->first / times->second);
    });
}
