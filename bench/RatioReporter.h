#pragma once
// A console reporter that keeps each benchmark's median CPU and wall times, so that a program can
// print the ratio of a benchmark against its reference measured in the same run, with the spread
// of both where the benchmarks ran repeatedly. Wall time is the measure when the reference runs in
// a child process, which CPU time misses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qobench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            // The coefficient of variation keeps its fraction of the mean where the times are.
            if (aggregate && run.aggregate_name == "cv") mSpread[run.run_name.function_name] = run.real_accumulated_time;
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                mEachCpuTime[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
            if (aggregate ? run.aggregate_name != "median" : run.run_type != Run::RT_Iteration) continue;
            mCpuTime[run.run_name.function_name] = run.GetAdjustedCPUTime();
            mRealTime[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    // CPU time of `bound` over that of `raw`; at most `target` where there is a target.
    void PrintRatio(const char* label, const std::string& bound, const std::string& raw, std::optional<double> target) const {
        PrintTimeRatio(mCpuTime, label, bound, raw, target);
    }

    // The median over the pairs of runs (the i-th run of `ours` with the i-th of `reference`, in the
    // order they were reported) of their CPU times' ratio; at most `target` where there is a
    // target. Each pair ran within the same few seconds, so a change in the machine's state
    // between pairs, which decides a ratio of medians taken over two blocks of runs, moves none.
    void PrintPairedRatio(const char* label, const std::string& ours, const std::string& reference,
                          std::optional<double> target) const {
        const auto o = mEachCpuTime.find(ours);
        const auto r = mEachCpuTime.find(reference);
        if (o == mEachCpuTime.end() || r == mEachCpuTime.end()) return;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(o->second.size(), r->second.size()); ++i) {
            if (r->second[i] > 0) ratios.push_back(o->second[i] / r->second[i]);
        }
        if (ratios.empty()) return;
        std::sort(ratios.begin(), ratios.end());
        const std::size_t middle = ratios.size() / 2;
        const double median = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
        char range[80];
        std::snprintf(range, sizeof range, ", median of %zu pairs, from %.2f to %.2f", ratios.size(), ratios.front(),
                      ratios.back());
        PrintRatioLine(label, median, target, range);
    }

    // Wall time of `ours` over that of `reference`; at most `target` where there is a target.
    void PrintWallRatio(const char* label, const std::string& ours, const std::string& reference,
                        std::optional<double> target) const {
        PrintTimeRatio(mRealTime, label, ours, reference, target);
    }

    // How many milliseconds the wall time of `ours` lies above that of `reference`, both timed in
    // microseconds; at most `targetMs` where there is a target.
    void PrintWallExcess(const char* label, const std::string& ours, const std::string& reference,
                         std::optional<double> targetMs) const {
        const auto o = mRealTime.find(ours);
        const auto r = mRealTime.find(reference);
        if (o == mRealTime.end() || r == mRealTime.end()) return;
        const double excess = (o->second - r->second) / 1000;
        char target[48] = "for comparison";
        if (targetMs) std::snprintf(target, sizeof target, "target <= %.2f ms", *targetMs);
        std::printf("%s: %.2f ms (%.2f against %.2f; %s)%s%s\n", label, excess, o->second / 1000, r->second / 1000, target,
                    !targetMs || excess <= *targetMs ? "" : "  ABOVE TARGET", Spread(ours, reference).c_str());
    }

    // Throughput of `ours` over that of `reference`, both over the same bytes; at least `minimum`.
    void PrintThroughputRatio(const char* label, const std::string& ours, const std::string& reference,
                              double minimum) const {
        const auto o = mRealTime.find(ours);
        const auto r = mRealTime.find(reference);
        if (o == mRealTime.end() || r == mRealTime.end() || o->second <= 0) return;
        const double ratio = r->second / o->second;
        std::printf("%s throughput ratio: %.2f (target >= %.2f)%s%s\n", label, ratio, minimum,
                    ratio >= minimum ? "" : "  BELOW TARGET", Spread(ours, reference).c_str());
    }

private:
    using Times = std::map<std::string, double>;

    void PrintTimeRatio(const Times& times, const char* label, const std::string& ours, const std::string& reference,
                        std::optional<double> target) const {
        const auto o = times.find(ours);
        const auto r = times.find(reference);
        if (o == times.end() || r == times.end() || r->second <= 0) return;
        PrintRatioLine(label, o->second / r->second, target, Spread(ours, reference));
    }

    static void PrintRatioLine(const char* label, double ratio, std::optional<double> target, const std::string& tail) {
        char goal[32] = "for comparison";
        if (target) std::snprintf(goal, sizeof goal, "target <= %.2f", *target);
        std::printf("%s ratio: %.2f (%s)%s%s\n", label, ratio, goal, !target || ratio <= *target ? "" : "  ABOVE TARGET",
                    tail.c_str());
    }

    // ", spread 1.2% and 0.8%": the wall times' coefficients of variation, where both were kept.
    std::string Spread(const std::string& ours, const std::string& reference) const {
        const auto o = mSpread.find(ours);
        const auto r = mSpread.find(reference);
        if (o == mSpread.end() || r == mSpread.end()) return "";
        char text[64];
        std::snprintf(text, sizeof text, ", spread %.1f%% and %.1f%%", 100 * o->second, 100 * r->second);
        return text;
    }

    Times mCpuTime;
    Times mRealTime;
    Times mSpread;
    std::map<std::string, std::vector<double>> mEachCpuTime;  // every run's, in the order reported
};

// Ends the program with exit status 2 and the line `why` when it cannot measure; a build with
// assertions on (the test tree) cannot: its figures would not be those of a release build.
inline void RefuseUnless(bool ready, const char* why) {
    if (ready) return;
    std::fprintf(stderr, "%s\n", why);
    std::exit(2);
}

inline void RefuseWithAssertions() {
#ifndef NDEBUG
    RefuseUnless(false, "built with assertions on: measure in the benchmark tree (scripts/build --bench)");
#endif
}

// Registers `pairs` runs of `ours` and as many of `reference`, each of at least `seconds`, one of
// ours beside one of the reference's and every other pair the reference first, so that a steady
// drift of the machine favours neither; RatioReporter::PrintPairedRatio reads them.
inline void RegisterPairs(const char* ours, void (*oursFunction)(benchmark::State&), const char* reference,
                          void (*referenceFunction)(benchmark::State&), int pairs, double seconds) {
    for (int pair = 0; pair < pairs; ++pair) {
        const bool oursFirst = pair % 2 == 0;
        benchmark::RegisterBenchmark(oursFirst ? ours : reference, oursFirst ? oursFunction : referenceFunction)
            ->MinTime(seconds);
        benchmark::RegisterBenchmark(oursFirst ? reference : ours, oursFirst ? referenceFunction : oursFunction)
            ->MinTime(seconds);
    }
}

// Runs every registered benchmark through `reporter`; false (with the complaint printed) when an
// argument was not understood. With `interleave` the repetitions of all benchmarks run in a
// random order, so that a change in the machine's load skews each of them alike.
inline bool RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter, bool interleave = false) {
    RefuseWithAssertions();
    std::vector<char*> args(argv, argv + argc);
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    if (interleave) args.insert(args.begin() + 1, flag);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace qobench
