/*
 * Times a hash-sorted resource list against standard containers, once for lookups and once for
 * filling. The lookup pair shares one fixture, built on first use, that holds the same elements in
 * the list and in an unordered map and replays one fixed sequence of hashes on both. The fill pair
 * goes through a common template that makes new elements for each iteration, because filing them
 * moves them into the container. At the end main divides the CPU times of each pair, so a ratio
 * above 1 means the list was slower.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include <QString>

#include "BenchSupport.h"
#include "broker/road/HashedResourceList.h"
#include "resources/ResourceElement.h"

namespace {

constexpr int32_t ElementCount = 10000;
constexpr int32_t LookupCount = 100000;

// A memory list as a busy session fills it: 10,000 addresses across many hosts, each filed where its
// hash keeps the list sorted, and the 100,000 hashes a run of page loads asks for, three in four of
// them hits.
struct TFixture {
    // The list takes over the elements; the map below holds plain pointers to the same ones, so it
    // is only usable as long as the list lives.
    THashedResourceList List;
    std::unordered_map<uint64_t, TResourceElement*> Map;
    std::vector<uint64_t> Lookups;

    TFixture() {
        std::vector<uint64_t> stored;
        stored.reserve(ElementCount);
        for (int32_t i = 0; i < ElementCount; ++i) {
            auto element = std::make_unique<TResourceElement>(static_cast<uint32_t>(i + 1));
            // For example, i = 200 gives host6, page2 and image-200. The image number alone keeps
            // every address distinct.
            element->SetURI(QStringLiteral("https://host%1.example.com/assets/page%2/image-%3.png")
                                .arg(i % 97)
                                .arg(i / 97)
                                .arg(i));
            const uint64_t hash = element->URI().Hash();
            // Find is called for the position it leaves in index, not for its result; Insert then
            // files the element there, which is what keeps the list sorted.
            int32_t index = 0;
            (void)List.Find(hash, index);
            Map.emplace(hash, List.Insert(index, std::move(element)));
            stored.push_back(hash);
        }
        // A fixed seed, so that every run asks for the same sequence of hashes.
        std::mt19937_64 random(20240315);
        std::uniform_int_distribution<int32_t> pick(0, ElementCount - 1);
        Lookups.reserve(LookupCount);
        // Indexes 3, 7, 11 and so on take a random 64-bit value, which almost surely misses:
        // 25,000 of the 100,000. The rest repeat stored hashes.
        for (int32_t i = 0; i < LookupCount; ++i)
            Lookups.push_back(i % 4 == 3 ? random() : stored[static_cast<size_t>(pick(random))]);
    }
};

const TFixture& Fixture() {
    static const TFixture fixture;
    return fixture;
}

void BM_HashedResourceListFind(benchmark::State& aState) {
    // Fetched before the loop, so that building the fixture on the first call stays out of the
    // timing.
    const TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const uint64_t hash : fixture.Lookups) {
            int32_t index = 0;
            // Both the result and the index are kept alive, otherwise the compiler could drop part
            // of the search.
            benchmark::DoNotOptimize(fixture.List.Find(hash, index));
            benchmark::DoNotOptimize(index);
        }
    }
    // One iteration is a whole pass over the lookups, so the count is multiplied to give a rate
    // per lookup.
    aState.SetItemsProcessed(aState.iterations() * LookupCount);
}
BENCHMARK(BM_HashedResourceListFind);

void BM_UnorderedMapFind(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    for (auto _ : aState) {
        for (const uint64_t hash : fixture.Lookups) {
            const auto found = fixture.Map.find(hash);
            // A miss becomes null and a hit reads the stored pointer, so the entry found is really
            // touched.
            benchmark::DoNotOptimize(found == fixture.Map.end() ? nullptr : found->second);
        }
    }
    aState.SetItemsProcessed(aState.iterations() * LookupCount);
}
BENCHMARK(BM_UnorderedMapFind);

// A list filled as a long session fills it: 50,000 addresses, each filed where the hash search puts
// it. Against the same keys filed in a std::multimap, which never moves what it holds.
constexpr int32_t FillCount = 50000;

std::vector<std::unique_ptr<TResourceElement>> FillElements() {
    std::vector<std::unique_ptr<TResourceElement>> elements;
    elements.reserve(FillCount);
    for (int32_t i = 0; i < FillCount; ++i) {
        auto element = std::make_unique<TResourceElement>(static_cast<uint32_t>(i + 1));
        element->SetURI(QStringLiteral("https://host%1.example.com/page%2.html").arg(i % 211).arg(i));
        elements.push_back(std::move(element));
    }
    return elements;
}

// Files fresh elements with aFile into a fresh TContainer; making and freeing them are not timed.
template <typename TContainer, typename TFile> void TimeFill(benchmark::State& aState, TFile aFile) {
    for (auto _ : aState) {
        // Creating 50,000 elements with their addresses would otherwise be counted as part of the
        // fill.
        aState.PauseTiming();
        auto elements = FillElements();
        auto container = std::make_unique<TContainer>();
        aState.ResumeTiming();
        for (auto& element : elements)
            aFile(*container, element);
        // The container now owns the elements, so resetting it frees them while the clock stands.
        // The clock has to run again before the iteration ends, as the benchmark loop expects.
        aState.PauseTiming();
        container.reset();
        aState.ResumeTiming();
    }
    aState.SetItemsProcessed(aState.iterations() * FillCount);
}

void BM_HashedResourceListFill(benchmark::State& aState) {
    TimeFill<THashedResourceList>(
        aState, [](THashedResourceList& aList, std::unique_ptr<TResourceElement>& aElement) {
            // The search is part of the timed work, as every insertion needs its position first.
            // It must come before the move, which leaves aElement empty.
            int32_t index = 0;
            (void)aList.Find(aElement->URI().Hash(), index);
            benchmark::DoNotOptimize(aList.Insert(index, std::move(aElement)));
        });
}
// A fixed count instead of a minimum time: five fills file 250,000 elements in all.
BENCHMARK(BM_HashedResourceListFill)->Iterations(5);

using TMultimap = std::multimap<uint64_t, std::unique_ptr<TResourceElement>>;

void BM_MultimapFill(benchmark::State& aState) {
    TimeFill<TMultimap>(aState, [](TMultimap& aMap, std::unique_ptr<TResourceElement>& aElement) {
        const uint64_t hash = aElement->URI().Hash();
        // A multimap keeps equal hashes side by side, so no element is refused and all of them are
        // filed.
        benchmark::DoNotOptimize(aMap.emplace(hash, std::move(aElement)));
    });
}
BENCHMARK(BM_MultimapFill)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_HashedResourceListFind", "BM_UnorderedMapFind"))
            std::printf("THashedResourceList::Find / std::unordered_map::find time ratio: %.2f\n",
                        times->first / times->second);
        if (const auto times = aReporter.Times("BM_HashedResourceListFill", "BM_MultimapFill"))
            std::printf("THashedResourceList fill of %d / std::multimap fill time ratio: %.2f\n", FillCount,
                        times->first / times->second);
    });
}
