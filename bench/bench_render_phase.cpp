// The render phase's cost per frame for 8 cameras that each run one command buffer (a half-size
// temporary, a copy of the camera's image into it, the temporary bound as a global) and one image
// effect (a copy to the camera's target), against the same 8 cameras with neither, in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "RatioReporter.h"
#include "engine/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderPhase.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kCameras = 8;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

class CopyEffect final : public engine::ImageEffect {
public:
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override {
        engine::Graphics::Blit(source, destination);
    }
};

// Makes the cameras, starts them with one whole frame, and clears the scene when it goes.
class Cameras {
public:
    explicit Cameras(bool withWork) {
        engine::Screen::SetSize(1920, 1080);
        const int grab = engine::Shader::PropertyToID("_BenchGrab");
        for (int i = 0; i < kCameras; ++i) {
            auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
            camera->SetDepth(static_cast<float>(i));
            if (!withWork) continue;
            auto buffer = std::make_shared<engine::CommandBuffer>("bench");
            buffer->GetTemporaryRT(grab, -2, -2);
            buffer->Blit(engine::RenderTargetIdentifier::CameraTarget(), engine::RenderTargetIdentifier::Temporary(grab));
            buffer->SetGlobalTexture(grab, engine::RenderTargetIdentifier::Temporary(grab));
            camera->AddCommandBuffer(engine::CameraEvent::AfterTransparent, buffer);
            camera->gameObject()->AddComponent<CopyEffect>();
        }
        engine::Player::SetFixedStep(true);
        engine::Player::RunFrame();
    }
    ~Cameras() { engine::Scene::DestroyAll(); }
    Cameras(const Cameras&) = delete;
    Cameras& operator=(const Cameras&) = delete;
};

void RenderPhase(benchmark::State& state, bool withWork) {
    const Cameras cameras(withWork);
    for (auto _ : state) {
        engine::RenderPhase::BeginFrame();
        engine::RenderPhase::Run();
        benchmark::DoNotOptimize(engine::Graphics::frame().size());
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}

void RenderPhaseWithBuffersAndEffects(benchmark::State& state) { RenderPhase(state, true); }
BENCHMARK(RenderPhaseWithBuffersAndEffects)->Apply(Repeated);

void RenderPhasePlain(benchmark::State& state) { RenderPhase(state, false); }
BENCHMARK(RenderPhasePlain)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("render phase, 8 cameras with a command buffer and an image effect each, over plain",
                        "RenderPhaseWithBuffersAndEffects", "RenderPhasePlain", 3.3);
    return 0;
}
