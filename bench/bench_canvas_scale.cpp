// Thousands of images under one overlay canvas: what building and destroying them costs as their
// number grows (each image made and destroyed on its own, the canvas updated after each pass), and
// what a frame where nothing changes costs per image, the canvas update alone and a whole
// Player::RunFrame, against a hand-written loop that reads one flag of each image once: the least
// a frame that looks at every graphic could cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/runtime/Debug.h"
#include "engine/player/Player.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Canvas& SharedCanvas() {
    static engine::Canvas* canvas = [] {
        engine::Debug::SetConsoleEnabled(false);
        engine::Screen::SetSize(1920, 1080);
        engine::Player::SetFixedStep(true);
        return engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }();
    return *canvas;
}

std::vector<engine::Image*> MakeImages(int count) {
    engine::Canvas& canvas = SharedCanvas();
    std::vector<engine::Image*> images;
    images.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("image");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(&canvas.rectTransform());
        rect->SetSizeDelta({20, 20});
        rect->SetAnchoredPosition({static_cast<float>(i % 90 * 21 - 940), static_cast<float>(i / 90 % 50 * 21 - 520)});
        images.push_back(object->AddComponent<engine::Image>());
    }
    engine::Canvas::ForceUpdateCanvases();
    return images;
}

void DestroyImages(const std::vector<engine::Image*>& images) {
    for (engine::Image* image : images) engine::Object::DestroyImmediate(image->gameObject());
    engine::Canvas::ForceUpdateCanvases();
}

void Build(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto images = MakeImages(count);
        state.PauseTiming();
        DestroyImages(images);
        state.ResumeTiming();
    }
}
// One build or teardown is one shot that a page-fault storm or a scheduler hiccup can decide, so
// each size is built and torn down afresh several times and the median shot is the row.
void Sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("images")->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
    bench->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(Build)->Apply(Sizes);

void Destroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto images = MakeImages(count);
        state.ResumeTiming();
        DestroyImages(images);
    }
}
BENCHMARK(Destroy)->Apply(Sizes);

// The idle frames run over one set of 16,000 images, kept for the rest of the run.
const std::vector<engine::Image*>& IdleImages() {
    static const auto images = MakeImages(16000);
    return images;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(5)->ReportAggregatesOnly(true); }

void IdleCanvasUpdate(benchmark::State& state) {
    IdleImages();
    for (auto _ : state) engine::Canvas::ForceUpdateCanvases();
}
BENCHMARK(IdleCanvasUpdate)->Apply(Repeated);

void IdleRunFrame(benchmark::State& state) {
    IdleImages();
    for (auto _ : state) engine::Player::RunFrame();
}
BENCHMARK(IdleRunFrame)->Apply(Repeated);

// The reference: one read of one flag of every image, from the images themselves.
void FlagLoop(benchmark::State& state) {
    const auto& images = IdleImages();
    for (auto _ : state) {
        int raycastTargets = 0;
        for (const engine::Image* image : images) raycastTargets += image->raycastTarget() ? 1 : 0;
        benchmark::DoNotOptimize(raycastTargets);
    }
}
BENCHMARK(FlagLoop)->Apply(Repeated);

class ScaleReporter : public qobench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            // CPU time: on a loaded machine the wall time also counts the waits for a core.
            mTimes[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        }
    }

    // The median CPU time at 16,000 over that at 4,000: 4 when it grows linearly.
    void PrintGrowth(const char* what) const {
        const std::string name = what;
        const auto time = [&](const char* count) {
            const auto found = mTimes.find(name + "/images:" + count);
            return found == mTimes.end() ? 0.0 : found->second;
        };
        const double small = time("4000");
        const double large = time("16000");
        if (small <= 0 || large <= 0) return;
        std::printf("%s of 1000 / 4000 / 16000 images: %.2f / %.2f / %.2f ms; 16000 over 4000: %.2f (target <= 4.50)%s\n",
                    what, time("1000"), small, large, large / small,
                    large / small <= 4.5 ? "" : "  ABOVE TARGET");
    }

private:
    std::map<std::string, double> mTimes;
};

}  // namespace

int main(int argc, char** argv) {
    ScaleReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintGrowth("Build");
    reporter.PrintGrowth("Destroy");
    reporter.PrintRatio("Idle canvas update over 16000 images vs one flag read per image", "IdleCanvasUpdate",
                        "FlagLoop", 3.0);
    reporter.PrintRatio("Idle Player::RunFrame over 16000 images vs one flag read per image", "IdleRunFrame",
                        "FlagLoop", 1.0);
    return 0;
}
