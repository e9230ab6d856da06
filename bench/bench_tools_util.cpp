// The tool library's two costs against their references, measured in the same run:
//   1. the memoised wildcard matcher against plain backtracking recursion, on a pattern of many
//      "*" that the recursion still finishes;
//   2. a static call by reflection (registry lookup, boxing, invoker) against the direct C++ call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "RatioReporter.h"
#include "core/text/Utf8.h"
#include "engine/lua/LuaRegistry.h"
#include "tools/WildcardRecursion.h"
#include "tools/util/StringUtils.h"
#include "tools/util/Utils.h"

namespace {

using ShaderVariantCollector::StringUtils;
using ShaderVariantCollector::Utils;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// No match: every split of the "a"s is tried.
const std::string kSource(40, 'a');
const std::string kPattern = "*a*a*a*a*b";

void WildcardMemoised(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::MatchWildcard(kSource, kPattern, false));
}
BENCHMARK(WildcardMemoised)->Apply(Repeated);

void WildcardRecursion(benchmark::State& state) {
    for (auto _ : state) {
        // Converted inside the loop as the matcher converts its arguments.
        const std::u16string source = Qolibs::ToUtf16(kSource);
        const std::u16string pattern = Qolibs::ToUtf16(kPattern);
        benchmark::DoNotOptimize(tooltest::WildcardRecursion::Match(source, pattern, StringUtils::Char_Equal_Func));
    }
}
BENCHMARK(WildcardRecursion)->Apply(Repeated);

struct Adder {
    static std::int64_t Add(std::int64_t a, std::int64_t b) { return a + b; }
};

ShaderVariantCollector::Type AdderType() {
    static const ShaderVariantCollector::Type type = [] {
        const engine::LuaModuleScope scope("bench_tools");
        engine::LuaRegistry::Instance().Class<Adder>("Bench.Adder").StaticFunction("Add", &Adder::Add);
        return Utils::FindType("Bench.Adder", "bench_tools");
    }();
    return type;
}

void StaticCallReflected(benchmark::State& state) {
    const ShaderVariantCollector::Type type = AdderType();
    const engine::BoxedArgs args{std::int64_t{2}, std::int64_t{3}};
    for (auto _ : state) benchmark::DoNotOptimize(Utils::RflxStaticCall(type, "Add", args));
}
BENCHMARK(StaticCallReflected)->Apply(Repeated);

void StaticCallDirect(benchmark::State& state) {
    std::int64_t a = 2;
    std::int64_t b = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(Adder::Add(a, b));
    }
}
BENCHMARK(StaticCallDirect)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("memoised wildcard against plain recursion", "WildcardMemoised", "WildcardRecursion", 0.05);
    reporter.PrintRatio("reflected static call against a direct call", "StaticCallReflected", "StaticCallDirect",
                        40.0);
    return 0;
}
