// Thousands of images under one overlay canvas: what building and destroying them costs as their
// number grows (each image made and destroyed on its own, the canvas updated after each pass), and
// what a frame where nothing changes costs per image, the canvas update alone and a whole
// Player::RunFrame, against a hand-written loop that reads one flag of each image once: the least
// a frame that looks at every graphic could cost. Beside the growth of ours, the same heap blocks
// made and freed by plain code show how this machine's allocator and caches grow with that much
// memory: where they grow past linear too, so must anything that holds its images on the heap.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// An image's long-lived heap blocks, as a heap profile of the build finds them: its object, the
// object's lifelines, its rectangle, the image, its renderer, made in that order when the image is
// made; the mesh's vertices and indices, made when the canvas update first builds it.
constexpr std::array<std::size_t, 5> kMadeBlocks{216, 168, 488, 488, 192};
constexpr std::array<std::size_t, 2> kMeshBlocks{432, 24};
// The plain transform an object is made with, which its rectangle replaces.
constexpr std::size_t kReplacedTransform = 360;

using PlainImage = std::array<void*, kMadeBlocks.size() + kMeshBlocks.size()>;

void* Written(std::size_t size) {
    void* block = std::malloc(size);
    std::memset(block, 1, size);
    return block;
}

std::vector<PlainImage> MakePlainImages(int count) {
    std::vector<PlainImage> images(static_cast<size_t>(count));
    for (PlainImage& image : images) {
        // The transform goes once the rectangle that replaces it is made, as an object's does.
        void* transform = nullptr;
        for (size_t i = 0; i < kMadeBlocks.size(); ++i) {
            image[i] = Written(kMadeBlocks[i]);
            if (i == 1) transform = Written(kReplacedTransform);
            if (i == 2) std::free(transform);
        }
    }
    // The update's pass: it reads each image and gives it its mesh.
    long read = 0;
    for (PlainImage& image : images) {
        for (size_t i = 0; i < kMadeBlocks.size(); ++i) read += *static_cast<const char*>(image[i]);
        for (size_t i = 0; i < kMeshBlocks.size(); ++i) image[kMadeBlocks.size() + i] = Written(kMeshBlocks[i]);
    }
    benchmark::DoNotOptimize(read);
    return images;
}

void DestroyPlainImages(std::vector<PlainImage>& images) {
    long read = 0;
    for (PlainImage& image : images) {
        for (void* block : image) {
            read += *static_cast<const char*>(block);
            std::free(block);
        }
    }
    benchmark::DoNotOptimize(read);
}

void PlainBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto images = MakePlainImages(static_cast<int>(state.range(0)));
        state.PauseTiming();
        DestroyPlainImages(images);
        state.ResumeTiming();
    }
}
BENCHMARK(PlainBuild)->Apply(Sizes);

void PlainDestroy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto images = MakePlainImages(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        DestroyPlainImages(images);
    }
}
BENCHMARK(PlainDestroy)->Apply(Sizes);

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

    // The median CPU time at 16,000 over that at 4,000: 4 when it grows linearly; and the same of
    // the plain blocks' run.
    void PrintGrowth(const char* what, const char* plain) const {
        const auto time = [&](const std::string& name, const char* count) {
            const auto found = mTimes.find(name + "/images:" + count);
            return found == mTimes.end() ? 0.0 : found->second;
        };
        const double small = time(what, "4000");
        const double large = time(what, "16000");
        if (small <= 0 || large <= 0) return;
        std::printf(
            "%s of 1000 / 4000 / 16000 images: %.2f / %.2f / %.2f ms; 16000 over 4000: %.2f (target <= 4.50)%s\n", what,
            time(what, "1000"), small, large, large / small, large / small <= 4.5 ? "" : "  ABOVE TARGET");
        const double plainSmall = time(plain, "4000");
        const double plainLarge = time(plain, "16000");
        if (plainSmall <= 0 || plainLarge <= 0) return;
        std::printf(
            "  the same heap blocks, plainly: %.2f / %.2f / %.2f ms; 16000 over 4000: %.2f (this machine's own)\n",
            time(plain, "1000"), plainSmall, plainLarge, plainLarge / plainSmall);
    }

private:
    std::map<std::string, double> mTimes;
};

}  // namespace

int main(int argc, char** argv) {
    ScaleReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintGrowth("Build", "PlainBuild");
    reporter.PrintGrowth("Destroy", "PlainDestroy");
    reporter.PrintRatio("Idle canvas update over 16000 images vs one flag read per image", "IdleCanvasUpdate",
                        "FlagLoop", 3.0);
    reporter.PrintRatio("Idle Player::RunFrame over 16000 images vs one flag read per image", "IdleRunFrame",
                        "FlagLoop", 1.0);
    return 0;
}
