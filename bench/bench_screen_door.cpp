// The occluder fading pass of a camera among 10,000 box colliders against a bare RaycastAll of the
// same ray in the same world: what the hit slots, the fade tables and the material writes add to
// the cast itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/ScreenDoorController.h"

namespace {

struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        const auto shader = std::make_shared<engine::Shader>("wall", "");
        // A 100 x 100 grid of unit boxes two units apart on the ground; the camera looks along a
        // row from above its first box, so the ray crosses a few of them.
        for (int i = 0; i < 10000; ++i) {
            engine::GameObject* box = engine::GameObject::Create("box");
            box->transform().SetPosition({static_cast<float>(i % 100) * 2, 0, static_cast<float>(i / 100) * 2});
            box->AddComponent<engine::BoxCollider>();
            box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(shader));
        }
        engine::GameObject* camera = engine::GameObject::Create("camera");
        camera->transform().SetPosition({0, 0, -1.2f});
        door = camera->AddComponent<Qolibs::ScreenDoorController>();
        door->IsDistance = false;
        door->RaycastDistance = 6;
    }

    Qolibs::ScreenDoorController* door = nullptr;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

void ScreenDoorPass10000(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) fixture.door->LateUpdate();
    if (fixture.door->fadeOutTable().empty()) state.SkipWithError("the ray hit nothing");
}
BENCHMARK(ScreenDoorPass10000)->Apply(Repeated);

void BareRaycastAll10000(benchmark::State& state) {
    Fixture& fixture = Shared();
    const engine::Transform& placement = fixture.door->transform();
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto found =
            engine::Physics::RaycastAll(engine::Ray(placement.position(), placement.forward()),
                                        fixture.door->RaycastDistance, fixture.door->CameraCollideLayers);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    if (hits == 0) state.SkipWithError("the ray hit nothing");
}
BENCHMARK(BareRaycastAll10000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("screen-door pass among 10000 colliders vs a bare RaycastAll of its ray", "ScreenDoorPass10000",
                        "BareRaycastAll10000", 1.5);
    return 0;
}
