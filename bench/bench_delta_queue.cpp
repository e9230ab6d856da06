// The instance delta queue: 100,000 new instances queued and drained into the GPU device through
// command buffers, then a second batch changing each of them, against appending the same records
// to a std::vector and copying each batch once into a device buffer (target: at most 3 times its
// cost). The queue's side includes its live-id list and that list's uploads.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "RatioReporter.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceMeshDeltaBuffer.h"

namespace {

using GPUInstance::instance_delta;

constexpr int kInstances = 100000;
constexpr int kMaxDeltaCount = 16384;

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

instance_delta Delta(int id, int batch) {
    instance_delta delta;
    delta.id = id;
    delta.groupID = 1 + id % 64;
    delta.position = {static_cast<float>(id), static_cast<float>(batch), 0};
    delta.DirtyFlags = batch == 0 ? GPUInstance::DirtyFlag::All : GPUInstance::DirtyFlag::Position;
    return delta;
}

void QueueAndDrain(benchmark::State& state) {
    const auto deltas = std::make_shared<engine::ComputeBuffer>(kMaxDeltaCount, instance_delta::kByteStride);
    const auto indirect = std::make_shared<engine::ComputeBuffer>(kMaxDeltaCount, GPUInstance::IndirectIDDelta::kByteStride);
    for (auto _ : state) {
        GPUInstance::InstanceMeshDeltaBuffer<instance_delta> queue(kInstances, kMaxDeltaCount, 4096, true);
        for (int batch = 0; batch < 2; ++batch) {
            for (int id = 1; id <= kInstances; ++id) queue.UpdateInstance(Delta(id, batch), false, 0);
            for (bool more = true; more;) {
                engine::CommandBuffer cmd("deltas");
                const int n = queue.UpdateComputeBuffer(deltas, cmd) + queue.UpdateIndirectIDComputeBuffer(indirect, cmd);
                engine::Graphics::ExecuteCommandBuffer(cmd);
                engine::Graphics::ClearFrame();
                more = n > 0;
            }
        }
        benchmark::DoNotOptimize(deltas->bytes().data());
    }
}
BENCHMARK(QueueAndDrain)->Apply(Repeated);

void VectorAndCopy(benchmark::State& state) {
    const auto target = std::make_shared<engine::ComputeBuffer>(kInstances, instance_delta::kByteStride);
    for (auto _ : state) {
        for (int batch = 0; batch < 2; ++batch) {
            std::vector<instance_delta> records;
            for (int id = 1; id <= kInstances; ++id) records.push_back(Delta(id, batch));
            target->SetData(std::as_bytes(std::span(records)), 0);
        }
        benchmark::DoNotOptimize(target->bytes().data());
    }
}
BENCHMARK(VectorAndCopy)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintRatio("InstanceMeshDeltaBuffer queue and drain", "QueueAndDrain", "VectorAndCopy", 3);
    return 0;
}
