#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <vector>

#include <QFile>
#include <QString>

#include "BenchSupport.h"
#include "core/CookieRules.h"
#include "core/PublicSuffixRules.h"

namespace {

constexpr int32_t HostCount = 10000;
const char* const SuffixFile = "/usr/share/publicsuffix/public_suffix_list.dat";

// The public-suffix list Debian ships, and 10,000 host names on its real suffixes: the suffix
// itself, a site under it, and a host of that site, in a fixed random order. Each host also comes
// with the domain a cookie of its site would name.
struct TFixture {
    TPublicSuffixRules Rules;
    std::unordered_set<QString> RuleSet;
    std::vector<QString> Hosts;
    std::vector<QString> CookieDomains;

    TFixture() {
        Rules.LoadRules(QString::fromLatin1(SuffixFile));
        QFile file(QString::fromLatin1(SuffixFile));
        std::vector<QString> suffixes;
        if (file.open(QIODevice::ReadOnly)) {
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine()).trimmed();
                if (line.isEmpty() || line.startsWith(u"//"))
                    continue;
                RuleSet.insert(line);
                if (!line.startsWith(u'!') && !line.startsWith(u'*') && line.at(0).unicode() < 0x80)
                    suffixes.push_back(line);
            }
        }
        std::mt19937 random(20261215);
        std::shuffle(suffixes.begin(), suffixes.end(), random);
        for (size_t i = 0; Hosts.size() < HostCount && !suffixes.empty(); ++i) {
            const QString& suffix = suffixes[i % suffixes.size()];
            const QString site = QStringLiteral("site%1.").arg(i) + suffix;
            switch (i % 3) {
            case 0:
                Hosts.push_back(suffix);
                CookieDomains.push_back(suffix);
                break;
            case 1:
                Hosts.push_back(site);
                CookieDomains.push_back(site);
                break;
            default:
                Hosts.push_back(QStringLiteral("www.") + site);
                CookieDomains.push_back(site);
                break;
            }
        }
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

// A received cookie's Domain attribute checked as the cookie jar does it, then the match of a
// request to it: the public-suffix test, the domain-match and the path-match.
void BM_CookieDomainAndScope(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (size_t i = 0; i < fixture.Hosts.size(); ++i) {
            const QString& host = fixture.Hosts[i];
            const QString& domain = fixture.CookieDomains[i];
            benchmark::DoNotOptimize(CookieRules::CheckDomainAttribute(host, domain, fixture.Rules));
            benchmark::DoNotOptimize(CookieRules::DomainMatches(host, domain));
            benchmark::DoNotOptimize(CookieRules::PathMatches(u"/docs/page.html", u"/docs"));
        }
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(fixture.Hosts.size()));
}
BENCHMARK(BM_CookieDomainAndScope);

void BM_PublicSuffixCheck(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const QString& domain : fixture.CookieDomains)
            benchmark::DoNotOptimize(fixture.Rules.CheckDomain(domain));
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(fixture.Hosts.size()));
}
BENCHMARK(BM_PublicSuffixCheck);

// The reference: each domain looked up once in a hash set of the list's lines.
void BM_HashSetLookup(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const QString& domain : fixture.CookieDomains)
            benchmark::DoNotOptimize(fixture.RuleSet.contains(domain));
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(fixture.Hosts.size()));
}
BENCHMARK(BM_HashSetLookup);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        std::printf("Host names: %zu, rules: %d\n", Fixture().Hosts.size(), Fixture().Rules.RuleCount());
        if (const auto times = aReporter.Times("BM_PublicSuffixCheck", "BM_HashSetLookup"))
            std::printf("Public-suffix check / hash set lookup time ratio: %.2f\n",
                        times->first / times->second);
        if (const auto times = aReporter.Times("BM_CookieDomainAndScope", "BM_HashSetLookup"))
            std::printf("Cookie domain and scope checks / hash set lookup time ratio: %.2f\n",
                        times->first / times->second);
    });
}
