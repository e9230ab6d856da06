// The list under every upload queue: SimpleList<instance_delta>.Add of 1,000,000 delta records
// against std::vector::push_back of the same records, both from the default capacity (target: at
// most 1.1 times its cost).
#include <benchmark/benchmark.h>

#include <vector>

#include "RatioReporter.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/SimpleList.h"

namespace {

// Fills an empty list with a million copies of one record, through Add in one benchmark and
// push_back in the other. The record is made before the timed loop, so what is measured is the
// appending, the growth of the storage and its release.
constexpr int kRecords = 1000000;

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

GPUInstance::instance_delta Delta(int i) {
    GPUInstance::instance_delta delta;
    delta.id = i;
    delta.position = {static_cast<float>(i), 0, 0};
    delta.DirtyFlags = -1;
    return delta;
}

void SimpleListAdd(benchmark::State& state) {
    const GPUInstance::instance_delta delta = Delta(1);
    for (auto _ : state) {
        // Created inside the loop so that every iteration grows from the default capacity again; a
        // list kept between iterations would pay for its growth only once.
        GPUInstance::SimpleList<GPUInstance::instance_delta> list;
        for (int i = 0; i < kRecords; ++i) list.Add(delta);
        benchmark::DoNotOptimize(list.Array().data());
    }
}
BENCHMARK(SimpleListAdd)->Apply(Repeated);

void VectorPushBack(benchmark::State& state) {
    const GPUInstance::instance_delta delta = Delta(1);
    for (auto _ : state) {
        std::vector<GPUInstance::instance_delta> list;
        for (int i = 0; i < kRecords; ++i) list.push_back(delta);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(VectorPushBack)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    // The names must match the registered functions; 1.1 is the highest accepted ratio.
    reporter.PrintRatio("SimpleList<instance_delta>.Add", "SimpleListAdd", "VectorPushBack", 1.1);
    return 0;
}
