// 1,000 objects following looping Catmull-Rom paths, one frame of the tween pass per iteration,
// against a plain loop that evaluates the same curve for 1,000 objects and sets their positions
// through the same setter: what the components, the path tweens and their arc-length lookup add
// to the curve arithmetic and the writes into the scene that both do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/math/CatmullRom.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "scene/path/PathManager.h"
#include "scene/path/PathMoveComponent.h"

namespace {

constexpr int kMovers = 1000;
constexpr float kStep = 1.0f / 60;
const std::vector<engine::Vector3> kRoute{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {-5, 0, 5}};

struct Movers {
    Movers() {
        engine::Debug::SetConsoleEnabled(false);
        auto* path = engine::GameObject::Create("route")->AddComponent<PathLibTools::PathManager>();
        std::vector<engine::Transform*> points;
        for (const engine::Vector3& at : kRoute) {
            auto* point = engine::GameObject::Create("point");
            point->transform().SetPosition(at);
            points.push_back(&point->transform());
        }
        path->CreateChild(points, true);
        for (int i = 0; i < kMovers; ++i) {
            auto* mover = engine::GameObject::Create("mover")->AddComponent<PathLibTools::PathMoveComponent>();
            mover->PathManager = path;
            mover->LoopType = PathLibTools::LoopType::Loop;
            mover->Speed = 3 + static_cast<float>(i % 7);
            mover->StartMove();
            movers.push_back(mover);
        }
    }
    std::vector<PathLibTools::PathMoveComponent*> movers;
};

void FollowPaths1000(benchmark::State& state) {
    static Movers movers;
    for (auto _ : state) engine::TweenManager::Tick(kStep, kStep);
    if (movers.movers.front()->transform().position() == kRoute.front()) state.SkipWithError("nothing moved");
}
BENCHMARK(FollowPaths1000)->Repetitions(7)->ReportAggregatesOnly(true);

// The same curve evaluated at each object's own advancing parameter and set as its position.
void PlainCurve1000(benchmark::State& state) {
    std::vector<float> along(kMovers, 0.0f);
    static const std::vector<engine::Transform*> targets = [] {
        std::vector<engine::Transform*> made;
        for (int i = 0; i < kMovers; ++i) made.push_back(&engine::GameObject::Create("plain")->transform());
        return made;
    }();
    const auto segments = static_cast<float>(kRoute.size() - 1);
    for (auto _ : state) {
        for (int i = 0; i < kMovers; ++i) {
            float& u = along[static_cast<std::size_t>(i)];
            u = std::fmod(u + kStep * 0.3f, segments);
            const auto a = static_cast<std::size_t>(u);
            const std::size_t last = kRoute.size() - 1;
            const engine::Vector3& p0 = kRoute[a > 0 ? a - 1 : 0];
            const engine::Vector3& p3 = kRoute[a + 2 <= last ? a + 2 : last];
            targets[static_cast<std::size_t>(i)]->SetPosition(
                engine::CatmullRom(p0, kRoute[a], kRoute[a + 1], p3, u - static_cast<float>(a)));
        }
    }
}
BENCHMARK(PlainCurve1000)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("1000 objects following Catmull-Rom paths vs a plain loop evaluating the curve",
                        "FollowPaths1000", "PlainCurve1000", 3.0);
    return 0;
}
