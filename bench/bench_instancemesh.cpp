// One frame of the instance mesh engine on the CPU executor: an Update over 100,000 instances on
// three levels of 8 mesh types seen by a culling camera, against a plain loop doing the same
// matrix work over an array of structs (local TRS, parent product, inverse, frustum and distance
// test, per-group compaction; target: at most 1.5 times its cost). Beside it, a frame that queues
// 10,240 changes before its Update against the frame without changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "InstanceMeshScene.h"
#include "RatioReporter.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/FrustumRecord.h"
#include "gpu_instancing/engine/InstanceMesh.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using Record = qobench::InstanceMeshScene::Record;

constexpr int kInstances = qobench::InstanceMeshScene::kInstances;
constexpr int kChanges = 10240;
constexpr int kGroups = GPUInstance::maxMeshTypes;
// A newly registered group's levels: the first at ratio 1, the others 0.
constexpr std::array<float, 5> kLevelRatios = {1, 0, 0, 0, 0};

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// The scene after its first frame, which fills every table.
struct Scene : qobench::InstanceMeshScene {
    Scene() { Frame(); }
    int nextChange = 0;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void EngineFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(EngineFrame)->Apply(Repeated);

void EngineFrameWithChanges(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        for (int n = 0; n < kChanges; ++n) {
            Record& r = scene.records[static_cast<std::size_t>(scene.nextChange)];
            scene.nextChange = (scene.nextChange + 1) % kInstances;
            r.position.x += 0.01f;
            r.DirtyFlags = GPUInstance::DirtyFlag::Position;
            scene.mesh.Set(r);
            r.DirtyFlags = 0;
        }
        scene.Frame();
    }
}
BENCHMARK(EngineFrameWithChanges)->Apply(Repeated);

// The same work done plainly over an array of structs.
struct Item {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int parent = -1;  // index into the array, parents first
    int group = 0;
    float radius = 1;
};

struct PlainScene {
    PlainScene() {
        const Scene& scene = TheScene();
        for (std::size_t i = 0; i < scene.records.size(); ++i) {
            const Record& r = scene.records[i];
            items.push_back({r.position, r.rotation, r.scale, r.parentID > 0 ? r.parentID - 1 : -1, r.groupID, r.radius()});
        }
        GPUInstance::instancemesh::camfrustum(*scene.camera, frustum, false);
        eye = scene.camera->transform().position();
        for (int g = 0; g < kGroups; ++g) levelGroups[static_cast<std::size_t>(g)].fill(g);
        worlds.resize(items.size());
        inverses.resize(items.size());
        chosen.resize(items.size());
        ids.resize(items.size());
    }
    std::vector<Item> items;
    GPUInstance::FrustumRecord frustum;
    Vector3 eye;
    std::vector<Matrix4x4> worlds, inverses;
    std::vector<int> chosen, ids;
    std::array<int, kGroups> counts{}, starts{};
    // The group drawn at each level: a registered group draws itself at all five.
    std::vector<std::array<int, 5>> levelGroups = std::vector<std::array<int, 5>>(kGroups);
};

void PlainLoop(benchmark::State& state) {
    static PlainScene plain;
    for (auto _ : state) {
        plain.counts.fill(0);
        for (std::size_t i = 0; i < plain.items.size(); ++i) {
            const Item& item = plain.items[i];
            Matrix4x4 world = Matrix4x4::TRS(item.position, item.rotation, item.scale);
            if (item.parent >= 0) world = plain.worlds[static_cast<std::size_t>(item.parent)] * world;
            plain.worlds[i] = world;
            plain.inverses[i] = world.inverse();
            const Vector3 centre(world(0, 3), world(1, 3), world(2, 3));
            const Vector3 scale = world.lossyScale();
            const float radius = item.radius * std::max({scale.x, scale.y, scale.z});
            bool visible = true;
            for (int p = 0; p < 6 && visible; ++p)
                visible = Vector3::Dot(centre - plain.frustum[static_cast<std::size_t>(2 * p)], plain.frustum[static_cast<std::size_t>(2 * p + 1)]) >= -radius;
            const float size = radius / Vector3::Distance(centre, plain.eye);
            if (visible) visible = size >= 0.00125f;
            int level = 4;
            for (int l = 0; l < 5 && visible; ++l)
                if (size >= kLevelRatios[static_cast<std::size_t>(l)]) {
                    level = l;
                    break;
                }
            const int group = visible ? plain.levelGroups[static_cast<std::size_t>(item.group)][static_cast<std::size_t>(level)] : 0;
            plain.chosen[i] = group;
            if (group > 0) ++plain.counts[static_cast<std::size_t>(group)];
        }
        int running = 0;
        for (int g = 0; g < kGroups; ++g) {
            plain.starts[static_cast<std::size_t>(g)] = running;
            running += plain.counts[static_cast<std::size_t>(g)];
        }
        for (std::size_t i = 0; i < plain.items.size(); ++i)
            if (const int g = plain.chosen[i]; g > 0) plain.ids[static_cast<std::size_t>(plain.starts[static_cast<std::size_t>(g)]++)] = static_cast<int>(i + 1);
        benchmark::DoNotOptimize(plain.ids.data());
    }
}
BENCHMARK(PlainLoop)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintRatio("instancemesh Update over 100,000 instances against a plain loop", "EngineFrame", "PlainLoop", 1.5);
    reporter.PrintRatio("instancemesh frame with 10,240 changes against one without", "EngineFrameWithChanges", "EngineFrame", std::nullopt);
    return 0;
}
