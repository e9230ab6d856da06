#pragma once
// A console reporter that keeps each benchmark's median CPU time, so that a program can print
// the ratio of a benchmark against its reference measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qobench {

// Prints as usual and keeps each benchmark's median CPU time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                mCpuTime[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatio(const char* label, const std::string& bound, const std::string& raw, double target) const {
        const auto b = mCpuTime.find(bound);
        const auto r = mCpuTime.find(raw);
        if (b == mCpuTime.end() || r == mCpuTime.end() || r->second <= 0) return;
        const double ratio = b->second / r->second;
        std::printf("%s ratio: %.2f (target <= %.1f)%s\n", label, ratio, target,
                    ratio <= target ? "" : "  ABOVE TARGET");
    }

private:
    std::map<std::string, double> mCpuTime;
};

}  // namespace qobench
