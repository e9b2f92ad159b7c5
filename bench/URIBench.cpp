#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QString>
#include <QUrl>

#include "BenchSupport.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"

namespace {

// Each side runs this many times; the ratio compares the medians.
constexpr int kRepetitions = 7;

// Addresses as the address bar, links and the cache see them: plain pages, assets with version
// queries, dot segments, explicit ports, credentials, escapes, fragments and international hosts.
const std::vector<QString>& Addresses() {
    static const std::vector<QString> addresses = {
        QStringLiteral("https://www.example.com/"),
        QStringLiteral("https://www.example.com/favicon.ico"),
        QStringLiteral("http://news.example.org/world/2024/03/15/story-title-with-several-words.html"),
        QStringLiteral("https://cdn.example.net/assets/js/../css/app.min.css?v=3.14.159"),
        QStringLiteral("https://images.example.net/photos/2024/./03/IMG_20240315_101010.jpg"),
        QStringLiteral("https://www.example.com/search?q=desktop+internet+suite&hl=en&start=10"),
        QStringLiteral("https://mail.example.com/mail/u/0/#inbox/FMfcgzGxSbwJXvqZkQ"),
        QStringLiteral("https://shop.example.com/products/item-12345?utm_source=newsletter&utm_medium=email&"
                       "utm_campaign=spring_sale&utm_content=banner_top&ref=abcdef0123456789"),
        QStringLiteral("ftp://anonymous:guest@ftp.example.org:2121/pub/linux/debian/README"),
        QStringLiteral("https://fonts.example.com/css2?family=Open+Sans:wght@400;700&display=swap"),
        QStringLiteral("HTTP://API.Example.COM:8080/v1/users/42/repos?per_page=100&page=3"),
        QStringLiteral("https://www.example.de/stra%C3%9Fe/m%C3%BCnchen/caf%C3%A9.html"),
        QStringLiteral("https://m\u00fcnchen.example/wiki/Stadt"),
        QStringLiteral("http://192.168.1.1/admin/settings.cgi?section=wifi"),
        QStringLiteral("https://docs.example.org/guide/chapter%203/section%204.2.html#figure-7"),
        QStringLiteral("http://[::1]:8443/status"),
    };
    return addresses;
}

// Both sides do the same work on each address: a fresh address value reads and normalises the text,
// and the normalised text gets a 64-bit hash and its SHA-256 digest as hexadecimal text.
void BM_TURI(benchmark::State& aState) {
    for (auto _ : aState) {
        for (const QString& address : Addresses()) {
            TURI uri;
            uri.SetURI(address);
            benchmark::DoNotOptimize(uri.Hash());
            benchmark::DoNotOptimize(uri.SHA256Hash().constData());
        }
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(Addresses().size()));
}
BENCHMARK(BM_TURI)->Repetitions(kRepetitions);

void BM_QUrl(benchmark::State& aState) {
    for (auto _ : aState) {
        for (const QString& address : Addresses()) {
            const QUrl url(address);
            const QString text = url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
            benchmark::DoNotOptimize(qHash(text));
            const QByteArray digest =
                QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper();
            benchmark::DoNotOptimize(digest.constData());
        }
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(Addresses().size()));
}
BENCHMARK(BM_QUrl)->Repetitions(kRepetitions);

} // namespace

int main(int argc, char** argv) {
    // Scheme names are looked up in the global table, as in the program.
    CreateGlobalLookupLists(QString());
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            if (const auto times = aReporter.Times("BM_TURI", "BM_QUrl"))
                std::printf("TURI / QUrl (each: parse, normalise, 64-bit hash, SHA-256 as hexadecimal text) "
                            "median time ratio: %.2f\n",
                            times->first / times->second);
        });
    FreeGlobalLookupLists();
    return result;
}
