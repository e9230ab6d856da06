// One player frame of a crowd: 10,000 camera-facing flip-book billboards in one group of the
// crowd component, each on its standing path, against the same 10,000 quads in a group without
// paths or flip-book (target: at most 2 times its cost). Each crowd lives on its own component;
// the other is disabled while one is measured, so the frame runs only the measured engine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "engine/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/ContentTypes.h"
#include "gpu_instancing/SpriteGrid.h"
#include "gpu_instancing/crowd/MeshInstanceManager.h"

namespace {

using GPUInstanceManager::InstanceConfig;
using GPUInstanceManager::MeshInstanceManager;

constexpr int kBillboards = 10000;

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// A 100 x 100 field in front of the camera.
InstanceConfig Placed(int k) {
    InstanceConfig config;
    config.position = {static_cast<float>(k % 100) - 50, 0, static_cast<float>(k / 100)};
    return config;
}

struct Crowds {
    Crowds() {
        engine::Debug::SetConsoleEnabled(false);
        GPUInstance::ContentTypes::Register();
        engine::Player::SetFixedStep(true);
        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>()->SetFarClipPlane(500);
        eye->transform().SetPosition({0, 5, -60});

        flipBooks = engine::GameObject::Create("FlipBooks")->AddComponent<MeshInstanceManager>();
        const auto sheet = std::make_shared<engine::Texture2D>("sheet", 256, 256);
        const int animated = flipBooks->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder()
                                                            .SetMaterial(GPUInstance::BaseMaterialLibrary::CreateDefault())
                                                            .SetSprites(GPUInstance::checks::SpriteGrid(sheet, 2, 2)));
        for (int k = 0; k < kBillboards; ++k) {
            InstanceConfig config = Placed(k);
            config.isTextureAnimation = true;
            flipBooks->CreateInstance(animated, config);
        }

        quads = engine::GameObject::Create("Quads")->AddComponent<MeshInstanceManager>();
        const int plain = quads->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder()
                                                     .SetMaterial(GPUInstance::BaseMaterialLibrary::CreateDefault())
                                                     .SetUseTextureAnimation(false));
        for (int k = 0; k < kBillboards; ++k) quads->CreateInstanceBase(plain, Placed(k));
        // The first frame uploads every record.
        Frame();
    }
    static void Frame() {
        engine::Player::RunFrame();
        engine::Graphics::ClearFrame();
    }
    void Measure(MeshInstanceManager* measured) {
        flipBooks->SetEnabled(measured == flipBooks);
        quads->SetEnabled(measured == quads);
    }

    MeshInstanceManager* flipBooks = nullptr;
    MeshInstanceManager* quads = nullptr;
};

Crowds& TheCrowds() {
    static Crowds crowds;
    return crowds;
}

void FlipBookCrowdFrame(benchmark::State& state) {
    Crowds& crowds = TheCrowds();
    crowds.Measure(crowds.flipBooks);
    for (auto _ : state) Crowds::Frame();
}
BENCHMARK(FlipBookCrowdFrame)->Apply(Repeated);

void PlainQuadsFrame(benchmark::State& state) {
    Crowds& crowds = TheCrowds();
    crowds.Measure(crowds.quads);
    for (auto _ : state) Crowds::Frame();
}
BENCHMARK(PlainQuadsFrame)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintRatio("a frame of 10,000 flip-book billboards on paths against the same quads without", "FlipBookCrowdFrame",
                        "PlainQuadsFrame", 2.0);
    return 0;
}
