#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Keeps the console output and remembers each benchmark's time per iteration (the median when it
// repeats), CPU or wall clock, so that a program can print its ratio against the reference after the
// run.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    enum class TClock { CPU, Wall };

    explicit TRatioReporter(TClock aClock) : FClock(aClock) {}

    void ReportRuns(const std::vector<Run>& aRuns) override {
        // With repetitions the median of the repeats replaces the single runs' times.
        for (const Run& run : aRuns) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && !run.error_occurred) {
                FCPUTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
                FWallTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(aRuns);
    }

    // The times of aOurs and aReference, in the benchmarks' own unit; nothing when either did not
    // run or the reference took no time.
    [[nodiscard]] std::optional<std::pair<double, double>> Times(const std::string& aOurs,
                                                                 const std::string& aReference) const {
        return Times(aOurs, aReference, FClock);
    }
    // The same on the clock given rather than the program's.
    [[nodiscard]] std::optional<std::pair<double, double>>
    Times(const std::string& aOurs, const std::string& aReference, TClock aClock) const {
        const std::map<std::string, double>& times = aClock == TClock::CPU ? FCPUTimes : FWallTimes;
        const auto ours = times.find(aOurs);
        const auto reference = times.find(aReference);
        if (ours == times.end() || reference == times.end() || reference->second <= 0)
            return std::nullopt;
        return std::pair {ours->second, reference->second};
    }

private:
    TClock FClock = TClock::CPU;
    std::map<std::string, double> FCPUTimes;
    std::map<std::string, double> FWallTimes;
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

// Makes the repeats of the benchmarks take turns, so that neither a machine whose load changes during
// the run nor the state a file happens to land in weighs on one side only. Inserted as the first
// argument, so that the caller's own choice, read later, wins; the library reads its environment
// before main, too early for a setting made there.
inline void InterleaveRepetitions(int& aArgc, char**& aArgv) {
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> arguments;
    arguments.assign(aArgv, aArgv + aArgc);
    arguments.insert(arguments.begin() + 1, interleave.data());
    arguments.push_back(nullptr);
    aArgc = static_cast<int>(arguments.size()) - 1;
    aArgv = arguments.data();
}
