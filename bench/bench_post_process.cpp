// The post-process chain's cost per frame on a 1920 x 1080 scene camera with every feature on
// (bloom pyramid, depth of field, outline, tone curve, colour matrix, LUT, aberration, radial blur,
// distortion, FXAA and the noise overlay with its camera), against the same camera with the
// master switch off (the image copied through), in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "RatioReporter.h"
#include "engine/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPhase.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "render/GetDepthTex.h"
#include "render/PostProcessing.h"

namespace {

using Qolibs::PostProcessing;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// Makes the scene camera and the role depth camera, starts them with one whole frame, and clears
// the scene when it goes.
class SceneCamera {
public:
    explicit SceneCamera(bool everything) {
        engine::Screen::SetSize(1920, 1080);
        for (const char* name : {PostProcessing::kUberShader, PostProcessing::kFXAAShader,
                                 PostProcessing::kNoiseComposeShader, PostProcessing::kNoiseShader}) {
            engine::Shader::RegisterNamed(name);
        }
        engine::GameObject::Create("role depth")
            ->AddComponent<engine::Camera>()
            ->gameObject()
            ->AddComponent<Qolibs::GetDepthTex>();
        auto* object = engine::GameObject::Create("scene camera");
        object->AddComponent<engine::Camera>();
        auto* chain = object->AddComponent<PostProcessing>();
        chain->PostProcessToggle = everything;
        chain->DOFToggle = chain->ToneMapToggle = chain->LUTToggle = chain->ChromaticAberrationToggle = true;
        chain->RadialBlurToggle = chain->ColorPaletteToggle = chain->DistortToggle = true;
        chain->RoleOcclusionOutlineToggle = chain->FXAA3Toggle = true;
        chain->Hue = 30;
        chain->LUTTex = std::make_shared<engine::Texture2D>("lut", 256, 16);
        chain->DistortTex = std::make_shared<engine::Texture2D>("distort", 64, 64);
        engine::Player::SetFixedStep(true);
        engine::Player::RunFrame();
    }
    ~SceneCamera() {
        engine::Scene::DestroyAll();
        engine::Shader::ResetRegistry();
    }
    SceneCamera(const SceneCamera&) = delete;
    SceneCamera& operator=(const SceneCamera&) = delete;
};

void Chain(benchmark::State& state, bool everything) {
    const SceneCamera camera(everything);
    for (auto _ : state) {
        engine::RenderPhase::BeginFrame();
        engine::RenderPhase::Run();
        benchmark::DoNotOptimize(engine::Graphics::frame().size());
    }
}

void ChainEverythingOn(benchmark::State& state) { Chain(state, true); }
BENCHMARK(ChainEverythingOn)->Apply(Repeated);

void ChainPassThrough(benchmark::State& state) { Chain(state, false); }
BENCHMARK(ChainPassThrough)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("post-process chain per frame, every feature on, over pass-through", "ChainEverythingOn",
                        "ChainPassThrough", 12.0);
    return 0;
}
