// Both interface raycasters over 2,000 graphics on one overlay canvas, each asked directly for the
// hits under the same point, against the plain work underneath: a point-in-rectangle test over
// the graphics' screen rectangles, worked out once beforehand. The raycasters keep such
// rectangles themselves while nothing moves; a cast after one graphic moved, which works them
// all out again, is printed with a target at its own level (about 48x) so it cannot slip.
#include <benchmark/benchmark.h>

#include <vector>

#include "RatioReporter.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "ui/image/AutoRefImage.h"
#include "ui/raycast/QoUIGraphicRaycaster.h"

namespace {

struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        engine::Screen::SetSize(1920, 1080);
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        framework = canvas->gameObject()->AddComponent<Qolibs::QoUIGraphicRaycaster>();
        // The toolkit's raycaster sits on the same canvas; both read the canvas's registry.
        toolkit = canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        // A 50 x 40 grid of 60 x 60 cells, 38 and 26 pixels apart; every other cell a key-loaded image.
        for (int i = 0; i < 2000; ++i) {
            engine::GameObject* object = engine::GameObject::Create("cell");
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetParent(&canvas->rectTransform());
            rect->SetSizeDelta({60, 60});
            rect->SetAnchoredPosition({static_cast<float>(i % 50 * 38 - 931), static_cast<float>(i / 50 * 26 - 507)});
            if (i % 2 == 0)
                object->AddComponent<Qolibs::AutoRefImage>();
            else
                object->AddComponent<engine::Image>();
        }
        engine::Canvas::ForceUpdateCanvases();
        data.position = {960, 540};
        for (engine::Transform* cell = canvas->transform().GetChild(0); cell != nullptr;
             cell = canvas->transform().GetChild(cell->GetSiblingIndex() + 1)) {
            const auto corners = static_cast<engine::RectTransform*>(cell)->GetWorldCorners();
            rectangles.push_back(engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
        }
    }

    Qolibs::QoUIGraphicRaycaster* framework = nullptr;
    engine::GraphicRaycaster* toolkit = nullptr;
    engine::PointerEventData data;
    std::vector<engine::Rect> rectangles;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

template <class Raycaster>
void Cast(benchmark::State& state, Raycaster* raycaster) {
    const Fixture& fixture = Shared();
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        raycaster->Raycast(fixture.data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    if (hits.empty()) state.SkipWithError("the point hit nothing");
}

void QoRaycast2000(benchmark::State& state) { Cast(state, Shared().framework); }
BENCHMARK(QoRaycast2000)->Apply(Repeated);

void ToolkitRaycast2000(benchmark::State& state) { Cast(state, Shared().toolkit); }
BENCHMARK(ToolkitRaycast2000)->Apply(Repeated);

// One graphic nudged back and forth before each cast: every cast rebuilds the kept rectangles.
void QoRaycast2000AfterAMove(benchmark::State& state) {
    Fixture& fixture = Shared();
    auto* moving = static_cast<engine::RectTransform*>(fixture.framework->transform().GetChild(0));
    const engine::Vector2 start = moving->anchoredPosition();
    std::vector<engine::RaycastResult> hits;
    float nudge = 1;
    for (auto _ : state) {
        moving->SetAnchoredPosition({start.x + nudge, start.y});
        nudge = -nudge;
        hits.clear();
        fixture.framework->Raycast(fixture.data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    moving->SetAnchoredPosition(start);
    if (hits.empty()) state.SkipWithError("the point hit nothing");
}
BENCHMARK(QoRaycast2000AfterAMove)->Apply(Repeated);

void CachedRectangles2000(benchmark::State& state) {
    const Fixture& fixture = Shared();
    std::vector<size_t> hits;
    for (auto _ : state) {
        hits.clear();
        for (size_t i = 0; i < fixture.rectangles.size(); ++i) {
            if (fixture.rectangles[i].Contains(fixture.data.position)) hits.push_back(i);
        }
        benchmark::DoNotOptimize(hits.data());
    }
    if (hits.empty()) state.SkipWithError("the point hit nothing");
}
BENCHMARK(CachedRectangles2000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("QoUIGraphicRaycaster.Raycast over 2000 graphics vs a test of their cached rectangles",
                        "QoRaycast2000", "CachedRectangles2000", 5.0);
    reporter.PrintRatio("GraphicRaycaster.Raycast over 2000 graphics vs a test of their cached rectangles",
                        "ToolkitRaycast2000", "CachedRectangles2000", 5.0);
    reporter.PrintRatio("QoUIGraphicRaycaster.Raycast over 2000 graphics, one moved before each cast, vs the same test",
                        "QoRaycast2000AfterAMove", "CachedRectangles2000", 60.0);
    return 0;
}
