// The event system's raycast over 1,000 graphics on one overlay canvas against a plain loop of
// the same rectangle tests over the same graphics: what the raycaster's candidate checks, the
// canvas group walk and the sort add to the bare geometry.
#include <benchmark/benchmark.h>

#include <vector>

#include "RatioReporter.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

// Builds one scene of 1,000 overlapping images under a single canvas and times two ways of finding
// those under a fixed point. The fixture is shared, so both benchmarks test the same objects at
// the same position. Both must also find something for the ratio to mean anything, which the
// raycast side checks after its loop.
struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        engine::Screen::SetSize(1920, 1080);
        system = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        // A 40 x 25 grid of 60 x 60 cells, 48 pixels apart: the point hits up to four.
        for (int i = 0; i < 1000; ++i) {
            engine::GameObject* object = engine::GameObject::Create("cell");
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetParent(&canvas->rectTransform());
            rect->SetSizeDelta({60, 60});
            // With centred anchors and pivots, columns 19 and 20 lie at 19 * 48 - 936 = -24 and at
            // 24, and a cell reaches 30 to each side, so both cover x = 0. Row 12 lies at 12 * 48
            // - 576 = 0.
            rect->SetAnchoredPosition({static_cast<float>(i % 40 * 48 - 936), static_cast<float>(i / 40 * 48 - 576)});
            graphics.push_back(object->AddComponent<engine::Image>());
        }
        // Neither benchmark runs a frame, so the canvas is brought up to date once here, outside
        // the timed loops.
        engine::Canvas::ForceUpdateCanvases();
        data.position = {960, 540};
    }

    engine::EventSystem* system = nullptr;
    std::vector<engine::Image*> graphics;
    engine::PointerEventData data;
};

// Built on the first call, which both benchmarks make before their timed loop, then kept for all
// repetitions.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

void RaycastAll1000(benchmark::State& state) {
    Fixture& fixture = Shared();
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
        fixture.system->RaycastAll(fixture.data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // A point that misses would time only the rejections, so the run reports an error instead of a
    // figure.
    if (hits.empty()) state.SkipWithError("the point hit nothing");
}
BENCHMARK(RaycastAll1000)->Apply(Repeated);

void RectangleLoop1000(benchmark::State& state) {
    Fixture& fixture = Shared();
    std::vector<engine::Image*> hits;
    for (auto _ : state) {
        // Clearing keeps the capacity, so passes after the first don't pay for allocation.
        hits.clear();
        for (engine::Image* graphic : fixture.graphics) {
            if (engine::RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(),
                                                                           fixture.data.position, nullptr))
                hits.push_back(graphic);
        }
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(RectangleLoop1000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    // The two names must match the functions registered with BENCHMARK.
    reporter.PrintRatio("RaycastAll over 1000 graphics vs the plain rectangle loop", "RaycastAll1000",
                        "RectangleLoop1000", 0.1);
    return 0;
}
