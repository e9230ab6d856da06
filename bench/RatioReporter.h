#pragma once
// A console reporter that keeps each benchmark's median CPU and wall times, so that a program can
// print the ratio of a benchmark against its reference measured in the same run. Wall time is
// the measure when the reference runs in a child process, which CPU time misses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qobench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) continue;
            mCpuTime[run.run_name.function_name] = run.GetAdjustedCPUTime();
            mRealTime[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    // CPU time of `bound` over that of `raw`; at most `target`.
    void PrintRatio(const char* label, const std::string& bound, const std::string& raw, double target) const {
        PrintTimeRatio(mCpuTime, label, bound, raw, target);
    }

    // Wall time of `ours` over that of `reference`; at most `target`.
    void PrintWallRatio(const char* label, const std::string& ours, const std::string& reference, double target) const {
        PrintTimeRatio(mRealTime, label, ours, reference, target);
    }

    // Throughput of `ours` over that of `reference`, both over the same bytes; at least `minimum`.
    void PrintThroughputRatio(const char* label, const std::string& ours, const std::string& reference,
                              double minimum) const {
        const auto o = mRealTime.find(ours);
        const auto r = mRealTime.find(reference);
        if (o == mRealTime.end() || r == mRealTime.end() || o->second <= 0) return;
        const double ratio = r->second / o->second;
        std::printf("%s throughput ratio: %.2f (target >= %.2f)%s\n", label, ratio, minimum,
                    ratio >= minimum ? "" : "  BELOW TARGET");
    }

private:
    using Times = std::map<std::string, double>;

    static void PrintTimeRatio(const Times& times, const char* label, const std::string& ours,
                               const std::string& reference, double target) {
        const auto o = times.find(ours);
        const auto r = times.find(reference);
        if (o == times.end() || r == times.end() || r->second <= 0) return;
        const double ratio = o->second / r->second;
        std::printf("%s ratio: %.2f (target <= %.1f)%s\n", label, ratio, target, ratio <= target ? "" : "  ABOVE TARGET");
    }

    Times mCpuTime;
    Times mRealTime;
};

// Runs every registered benchmark through `reporter`; false (with the complaint printed) when an
// argument was not understood.
inline bool RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace qobench
