#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Keeps the console output and remembers each benchmark's time per iteration, CPU or wall clock, so
// that a program can print its ratio against the reference after the run. A benchmark run with
// repetitions is remembered by the median of its repetitions.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    enum class TClock { CPU, Wall };

    explicit TRatioReporter(TClock aClock) : FClock(aClock) {}

    void ReportRuns(const std::vector<Run>& aRuns) override {
        for (const Run& run : aRuns) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                FTimes[run.run_name.function_name] =
                    FClock == TClock::CPU ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(aRuns);
    }

    // The times of aOurs and aReference, in the benchmarks' own unit; nothing when either did not
    // run or the reference took no time.
    [[nodiscard]] std::optional<std::pair<double, double>> Times(const std::string& aOurs,
                                                                 const std::string& aReference) const {
        const auto ours = FTimes.find(aOurs);
        const auto reference = FTimes.find(aReference);
        if (ours == FTimes.end() || reference == FTimes.end() || reference->second <= 0)
            return std::nullopt;
        return std::pair {ours->second, reference->second};
    }

private:
    TClock FClock = TClock::CPU;
    std::map<std::string, double> FTimes;
};

// The benchmarks' main: runs the chosen benchmarks with a ratio reporter, then hands it to aPrint.
// Answers the program's exit code.
inline int RunWithRatios(int& aArgc, char** aArgv, TRatioReporter::TClock aClock,
                         const std::function<void(const TRatioReporter&)>& aPrint) {
    benchmark::Initialize(&aArgc, aArgv);
    if (benchmark::ReportUnrecognizedArguments(aArgc, aArgv))
        return 1;
    TRatioReporter reporter(aClock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    aPrint(reporter);
    benchmark::Shutdown();
    return 0;
}
