/*
 * Times two host lists, one matching exact hosts and one matching domains with their sub-domains,
 * against a hash set probed once for each parent domain. One fixture, built on first use, holds
 * the entries, the host names and the three lookup structures filled from the same entries. Each
 * benchmark runs the whole host array through one structure per iteration and reports hosts per
 * second. After the runs, main counts the hosts on which the domain list and the hash set differ,
 * then prints the time ratios.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <vector>

#include <QString>
#include <QStringList>

#include "BenchSupport.h"
#include "broker/addresses/HostList.h"

namespace {

constexpr int32_t EntryCount = 50000;
constexpr int32_t HostCount = 100000;

// A block list of 50,000 domains of two to four labels and the 100,000 host names of a browsing
// session checked against it: a quarter are listed hosts, a quarter sub-domains of listed hosts and
// the rest hosts of the same sites that are not listed.
struct TFixture {
    QStringList Entries;
    std::vector<QString> Hosts;
    THostList AdBlock {THostList::TMatch::ExactHost};
    THostList Domains {THostList::TMatch::DomainAndSubDomains};
    std::unordered_set<QString> Set;

    TFixture() {
        static const char16_t* const tlds[] = {u"com", u"net", u"org", u"co.uk", u"de", u"io"};
        Entries.reserve(EntryCount);
        // The index i makes each entry unique. Every third one gets the longer form, so i = 3
        // gives ads3.tracker3.co.uk, while i = 1 gives site1.net.
        for (int32_t i = 0; i < EntryCount; ++i) {
            const QString tld = QString::fromUtf16(tlds[i % 6]);
            Entries.append(i % 3 == 0 ? QStringLiteral("ads%1.tracker%2.%3").arg(i).arg(i % 101).arg(tld)
                                      : QStringLiteral("site%1.%2").arg(i).arg(tld));
        }
        // A fixed seed repeats the same picks on each run with the same standard library, so
        // timings of separate runs stay comparable.
        std::mt19937 random(20261214);
        std::uniform_int_distribution<int32_t> pick(0, EntryCount - 1);
        Hosts.reserve(HostCount);
        for (int32_t i = 0; i < HostCount; ++i) {
            const QString& entry = Entries[pick(random)];
            switch (i % 4) {
            case 0:
                Hosts.push_back(entry.toUpper());
                break;
            case 1:
                Hosts.push_back(QStringLiteral("cdn.img.") + entry);
                break;
            case 2:
                Hosts.push_back(QStringLiteral("www.other") + entry);
                break;
            default:
                Hosts.push_back(QStringLiteral("news.example.%1").arg(i % 7 == 0 ? u"com" : u"org"));
                break;
            }
        }
        static_cast<void>(AdBlock.CopyFrom(Entries));
        static_cast<void>(Domains.CopyFrom(Entries));
        for (const QString& entry : Entries)
            Set.insert(entry.toLower());
    }

    // The usual hand-written check: the host and each of its parent domains looked up in a hash set.
    [[nodiscard]] bool SuffixWalk(const QString& aHost) const {
        const QString host = aHost.toLower();
        // Each pass tries the text from start to the end, then moves start just past the next dot.
        // For cdn.img.site1.net the starts are 0, 4 and 8, and the last finds site1.net. When no
        // dot is left, indexOf gives -1 and the loop ends.
        qsizetype start = 0;
        while (start >= 0) {
            if (Set.contains(host.sliced(start)))
                return true;
            start = host.indexOf(u'.', start);
            if (start >= 0)
                ++start;
        }
        return false;
    }
};

TFixture& Fixture() {
    // The benchmarks call this ahead of their timed loops, which keeps the cost of building the
    // lists out of the results.
    static TFixture fixture;
    return fixture;
}

void BM_AdBlockList(benchmark::State& aState) {
    TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const QString& host : fixture.Hosts)
            benchmark::DoNotOptimize(fixture.AdBlock.Holds(host));
    }
    aState.SetItemsProcessed(aState.iterations() * HostCount);
}
BENCHMARK(BM_AdBlockList);

void BM_DomainList(benchmark::State& aState) {
    TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const QString& host : fixture.Hosts)
            benchmark::DoNotOptimize(fixture.Domains.Holds(host));
    }
    aState.SetItemsProcessed(aState.iterations() * HostCount);
}
BENCHMARK(BM_DomainList);

void BM_UnorderedSetSuffixWalk(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const QString& host : fixture.Hosts)
            benchmark::DoNotOptimize(fixture.SuffixWalk(host));
    }
    aState.SetItemsProcessed(aState.iterations() * HostCount);
}
BENCHMARK(BM_UnorderedSetSuffixWalk);

// The domain list and the suffix walk must answer alike, or their times say nothing.
int32_t Disagreements() {
    TFixture& fixture = Fixture();
    int32_t count = 0;
    for (const QString& host : fixture.Hosts)
        count += fixture.Domains.Holds(host) != fixture.SuffixWalk(host) ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        std::printf("Hosts on which the domain list and the suffix walk disagree: %d\n", Disagreements());
        // A ratio below 1 means the list was faster. The exact-host list does not look for parent
        // domains as the walk does, so this line compares times only, not equal answers.
        if (const auto times = aReporter.Times("BM_AdBlockList", "BM_UnorderedSetSuffixWalk"))
            std::printf("Ad-block list (exact host) / std::unordered_set suffix walk time ratio: %.2f\n",
                        times->first / times->second);
        if (const auto times = aReporter.Times("BM_DomainList", "BM_UnorderedSetSuffixWalk"))
            std::printf("Domain list (with sub-domains) / std::unordered_set suffix walk time ratio: %.2f\n",
                        times->first / times->second);
    });
}
