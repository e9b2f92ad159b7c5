#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
#include <mutex>
#include <thread>

#include "BenchSupport.h"
#include "core/CriticalSectionLock.h"
#include "core/CriticalSectionWrapper.h"

namespace {

// One uncontended enter and leave per iteration, as the program's list locks are mostly taken.
void BM_CriticalSectionEnterLeave(benchmark::State& aState) {
    TCriticalSectionWrapper section;
    for (auto _ : aState) {
        const TCriticalSectionLock lock(section);
        benchmark::DoNotOptimize(lock.Owned());
    }
}
BENCHMARK(BM_CriticalSectionEnterLeave)->Repetitions(7);

void BM_RecursiveMutexLockUnlock(benchmark::State& aState) {
    std::recursive_mutex mutex;
    for (auto _ : aState) {
        const std::lock_guard lock(mutex);
        benchmark::DoNotOptimize(&lock);
    }
}
BENCHMARK(BM_RecursiveMutexLockUnlock)->Repetitions(7);

// The same, re-entered once inside: the nesting the stores' list locks see.
void BM_CriticalSectionNested(benchmark::State& aState) {
    TCriticalSectionWrapper section;
    for (auto _ : aState) {
        const TCriticalSectionLock outer(section);
        const TCriticalSectionLock inner(section);
        benchmark::DoNotOptimize(inner.Owned());
    }
}
BENCHMARK(BM_CriticalSectionNested)->Repetitions(7);

void BM_RecursiveMutexNested(benchmark::State& aState) {
    std::recursive_mutex mutex;
    for (auto _ : aState) {
        const std::lock_guard outer(mutex);
        const std::lock_guard inner(mutex);
        benchmark::DoNotOptimize(&inner);
    }
}
BENCHMARK(BM_RecursiveMutexNested)->Repetitions(7);

// A lock made, taken once and destroyed: what each page of the hub and each cache element pays for
// every lock it holds.
void BM_CriticalSectionLifetime(benchmark::State& aState) {
    for (auto _ : aState) {
        TCriticalSectionWrapper section;
        const TCriticalSectionLock lock(section);
        benchmark::DoNotOptimize(lock.Owned());
    }
}
BENCHMARK(BM_CriticalSectionLifetime)->Repetitions(7);

void BM_RecursiveMutexLifetime(benchmark::State& aState) {
    for (auto _ : aState) {
        std::recursive_mutex mutex;
        const std::lock_guard lock(mutex);
        benchmark::DoNotOptimize(&lock);
    }
}
BENCHMARK(BM_RecursiveMutexLifetime)->Repetitions(7);

void PrintRatio(const TRatioReporter& aReporter, const char* aLabel, const std::string& aOurs,
                const std::string& aReference) {
    const auto times = aReporter.Times(aOurs, aReference);
    if (!times)
        return;
    std::printf(
        "%s: TCriticalSectionWrapper %.2f ns, std::recursive_mutex %.2f ns, time ratio %.2f (medians)\n",
        aLabel, times->first, times->second, times->first / times->second);
}

} // namespace

int main(int argc, char** argv) {
    // The program always runs several threads. In a process with one thread the C library takes a
    // mutex without atomic instructions, which would time a case the program never meets; a parked
    // second thread makes both sides pay their atomics.
    std::promise<void> finished;
    std::thread parked([done = finished.get_future()]() mutable { done.wait(); });
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            PrintRatio(aReporter, "uncontended enter and leave", "BM_CriticalSectionEnterLeave",
                       "BM_RecursiveMutexLockUnlock");
            PrintRatio(aReporter, "enter twice, leave twice", "BM_CriticalSectionNested",
                       "BM_RecursiveMutexNested");
            PrintRatio(aReporter, "made, entered, left and destroyed", "BM_CriticalSectionLifetime",
                       "BM_RecursiveMutexLifetime");
        });
    finished.set_value();
    parked.join();
    return result;
}
