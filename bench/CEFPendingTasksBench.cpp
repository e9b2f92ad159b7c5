/*
 * Compares collecting a burst of browser events in TCEFPendingTasks with posting a window message
 * for each one. In both benchmarks the messages go to a TMessageReceiver on the same thread and
 * are delivered by sendPostedEvents inside the timed loop, so the times cover raising and handling
 * alike. main creates the QCoreApplication before any benchmark runs, then prints the drain count
 * and the CPU time ratio.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QCoreApplication>

#include "BenchSupport.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "webtabs/CEFPendingTasks.h"

namespace {

constexpr int BurstEvents = 1000;

// The events of a page load as Chromium reports them, in a burst before the window thread runs.
void RaiseEvent(TCEFPendingTasks& aTasks, int aIndex) {
    // The index picks the kind in turn, so a burst of 1000 holds 200 of each; progress climbs from
    // 0 to 0.995 at index 995.
    switch (aIndex % 5) {
    case 0:
        aTasks.PendingTaskProgress(float(aIndex) / BurstEvents);
        break;
    case 1:
        aTasks.PendingTaskStatus(true, false);
        break;
    case 2:
        aTasks.PendingTaskURI();
        break;
    case 3:
        aTasks.PendingTaskTitle();
        break;
    default:
        aTasks.PendingTaskStatusBar(QStringLiteral("status"));
        break;
    }
}

// Carries the drain count of the latest burst out to main, which prints it after the benchmark's
// own variables are gone.
int LastDrains = 0;

// The tab's way: the burst raises bits, the first posts one drain, which takes them all.
void BM_PendingTaskBurst(benchmark::State& aState) {
    TCEFPendingTasks tasks {QString()};
    int drains = 0;
    // Declared after tasks and drains, which its handler uses by reference, so it is destroyed
    // before them.
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg == TCEFPendingTasks::DrainMessage) {
            ++drains;
            benchmark::DoNotOptimize(tasks.Take());
        }
        return plat::LRESULT(0);
    });
    tasks.SetWindow(window.Handle());
    for (auto _ : aState) {
        // Reset for each burst, so that the count reported is per burst and not a total over the
        // iterations.
        drains = 0;
        for (int i = 0; i < BurstEvents; ++i)
            RaiseEvent(tasks, i);
        QCoreApplication::sendPostedEvents();
        LastDrains = drains;
    }
    aState.counters["drains"] = LastDrains;
    aState.SetItemsProcessed(aState.iterations() * BurstEvents);
}
BENCHMARK(BM_PendingTaskBurst);

// The reference: one posted message per event, each handled on its own.
void BM_MessagePerEvent(benchmark::State& aState) {
    int handled = 0;
    // Counts without calling Take, so this side pays for the messages alone.
    plat::TMessageReceiver window([&](plat::UINT, plat::WPARAM, plat::LPARAM) {
        ++handled;
        return plat::LRESULT(0);
    });
    for (auto _ : aState) {
        for (int i = 0; i < BurstEvents; ++i)
            (void)plat::PostMessage(window.Handle(), TCEFPendingTasks::DrainMessage, 0, 0);
        QCoreApplication::sendPostedEvents();
    }
    benchmark::DoNotOptimize(handled);
    aState.SetItemsProcessed(aState.iterations() * BurstEvents);
}
BENCHMARK(BM_MessagePerEvent);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        std::printf("a burst of %d engine events gave %d drain(s)\n", BurstEvents, LastDrains);
        if (const auto times = aReporter.Times("BM_PendingTaskBurst", "BM_MessagePerEvent"))
            std::printf("pending-task word / one message per event time ratio: %.2f\n",
                        times->first / times->second);
    });
}
