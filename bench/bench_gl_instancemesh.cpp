// One instance mesh Update over 100,000 instances on three levels of 8 mesh types seen by a
// culling camera, on the OpenGL device against the same Update on the CPU executor, in wall time
// up to glFinish (target: at most half of it), and the GL device's first frame, every kernel
// compiled in it, against a steady one. Mesa's software renderer unless the environment names
// another driver, with its shader cache off, so the first frame compiles every kernel and nothing
// is written into the home folder. Without a GL context it exits with status 2 and the reason.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "InstanceMeshScene.h"
#include "RatioReporter.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/gl/GlDevice.h"
#include "engine/render/Graphics.h"
#include "gpu_instancing/gl/InstanceMeshGlProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// The scene on the GL device, with the wall time of its first frame up to glFinish.
struct GlScene {
    GlScene() : device(engine::GpuDevice::Gl()) {
        const auto start = Clock::now();
        scene.mesh.Update(0);
        device->gl().Finish();
        firstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        // A frame whose kernels failed would time nothing: its draws must show the culled crowd.
        std::uint64_t drawn = 0;
        for (const auto& entry : engine::Graphics::frame())
            if (entry.kind == engine::FrameEntryKind::Draw) drawn += entry.draw().args[1];
        qobench::RefuseUnless(drawn > 0, "the GL device's first frame drew no instance: its kernels did not run");
        engine::Graphics::ClearFrame();
    }
    void Frame() {
        scene.mesh.Update(0);
        device->gl().Finish();
        engine::Graphics::ClearFrame();
    }

    std::shared_ptr<engine::gl::GlDevice> device;
    qobench::InstanceMeshScene scene;
    double firstFrameSeconds = 0;
};

// Each scene is made on its own device: a GPU object keeps the device current when it is made.
GlScene& TheGlScene() {
    static GlScene* scene = [] {
        engine::GpuDevice::Choose(engine::GpuDeviceChoice::Gl);
        GPUInstance::RegisterInstanceMeshGlProgram();
        return new GlScene();
    }();
    return *scene;
}

qobench::InstanceMeshScene& TheCpuScene() {
    static qobench::InstanceMeshScene* scene = [] {
        engine::GpuDevice::Choose(engine::GpuDeviceChoice::Cpu);
        auto* made = new qobench::InstanceMeshScene();
        made->Frame();
        return made;
    }();
    return *scene;
}

void GlFrame(benchmark::State& state) {
    GlScene& scene = TheGlScene();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(GlFrame)->Apply(Repeated);

void CpuFrame(benchmark::State& state) {
    qobench::InstanceMeshScene& scene = TheCpuScene();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(CpuFrame)->Apply(Repeated);

// The first frame happens once per device; it is timed when the scene is made and reported here.
void GlFirstFrame(benchmark::State& state) {
    const double seconds = TheGlScene().firstFrameSeconds;
    for (auto _ : state) state.SetIterationTime(seconds);
}
BENCHMARK(GlFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    engine::GpuDevice::Choose(engine::GpuDeviceChoice::Gl);
    // Current() resolves the choice, and with it the reason a context did not open.
    const bool opened = engine::GpuDevice::Current() == engine::GpuDeviceKind::Gl;
    const std::string noContext = std::string("no GL context: ").append(engine::GpuDevice::openError());
    qobench::RefuseUnless(opened, noContext.c_str());
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintWallRatio("instancemesh Update over 100,000 instances on the GL device against the CPU executor", "GlFrame",
                            "CpuFrame", 0.5);
    reporter.PrintWallRatio("instancemesh first frame on the GL device (kernels compiled) against a steady one", "GlFirstFrame",
                            "GlFrame", std::nullopt);
    return 0;
}
