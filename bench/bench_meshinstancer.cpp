// The front end's cost over the engine: AppendMany of 100,000 live records through MeshInstancer
// (its lock, checks and flag clearing) against the engine's own Set on the same records, one by
// one (target: at most 1.1 times its cost). Both raise the same flag on every record first.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "RatioReporter.h"
#include "engine/runtime/Debug.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace {

using Record = GPUInstance::InstanceData<GPUInstance::InstanceProperties>;

constexpr int kRecords = 100000;

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

struct Scene {
    Scene() {
        engine::Debug::SetConsoleEnabled(false);
        GPUInstance::RegisterInstanceMeshProgram();
        instancer.Initialize(kRecords, 16384, 64, nullptr, nullptr, 3, 32, 4, kRecords, 16384, 64, 64);
        records.assign(kRecords, Record(*instancer.Default(), true));
        for (int i = 0; i < kRecords; ++i) records[static_cast<std::size_t>(i)].position = {static_cast<float>(i % 400), 0, static_cast<float>(i / 400)};
        instancer.InitializeSet(std::span(records));
        instancer.AppendMany(std::span(records));
        instancer.Update(0);
    }
    void Move() {
        for (Record& r : records) {
            r.position.y += 0.01f;
            r.DirtyFlags = GPUInstance::DirtyFlag::Position;
        }
    }

    GPUInstance::MeshInstancer instancer;
    std::vector<Record> records;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void InstancerAppendMany(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.Move();
        scene.instancer.AppendMany(std::span(scene.records));
    }
}
BENCHMARK(InstancerAppendMany)->Apply(Repeated);

void EngineSet(benchmark::State& state) {
    Scene& scene = TheScene();
    GPUInstance::instancemesh& mesh = *scene.instancer.mesh();
    for (auto _ : state) {
        scene.Move();
        for (Record& r : scene.records) {
            mesh.Set(r);
            r.DirtyFlags = 0;
        }
    }
}
BENCHMARK(EngineSet)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintRatio("MeshInstancer AppendMany of 100,000 records against the engine's Set", "InstancerAppendMany", "EngineSet",
                        1.1);
    return 0;
}
