// The animation phase over 1,000 animators (two layers each, one with frame events every few
// frames) against a bare loop that advances the same clip times by the same step: what the
// state machine, the clip lookups and the event delivery add to the arithmetic of time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "RatioReporter.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationPhase.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kAnimators = 1000;
constexpr float kStep = 1.0f / 60;

class Counter : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    bool ReceiveAnimationEvent(const engine::AnimationEvent&) override {
        ++heard;
        return true;
    }
    long heard = 0;
};

std::shared_ptr<engine::AnimatorController> Controller() {
    // Walk: 1 s, an event every 0.1 s; Blink: 0.5 s on the second layer.
    std::string events;
    for (int i = 0; i < 10; ++i) events += std::string(i ? "," : "") + R"({"functionName": "Step", "time": )" + std::to_string(i * 0.1) + "}";
    return engine::AnimatorController::FromJson("bench.controller", R"({
      "clips": [{"name": "Walk", "length": 1, "loop": true, "events": [)" + events + R"(]},
                {"name": "Blink", "length": 0.5, "loop": true}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "Walk"}]},
                 {"name": "Face", "states": [{"name": "Blink", "clip": "Blink"}]}]})");
}

struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        const auto controller = Controller();
        for (int i = 0; i < kAnimators; ++i) {
            auto* object = engine::GameObject::Create("walker");
            counters.push_back(object->AddComponent<Counter>());
            object->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        }
    }
    std::vector<Counter*> counters;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

void AnimationPhase1000(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) engine::AnimationPhase::Run(kStep);
    if (fixture.counters.front()->heard == 0) state.SkipWithError("no event was delivered");
}
BENCHMARK(AnimationPhase1000)->Apply(Repeated);

// The same two clip times per animator and the same event crossings, counted.
void BareClipTimes1000(benchmark::State& state) {
    std::vector<double> walk(kAnimators, 0.0);
    std::vector<double> blink(kAnimators, 0.0);
    long crossed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kAnimators; ++i) {
            const double from = walk[static_cast<std::size_t>(i)];
            const double to = from + kStep;
            crossed += static_cast<long>(std::floor(to * 10) - std::floor(from * 10));
            walk[static_cast<std::size_t>(i)] = to;
            blink[static_cast<std::size_t>(i)] += kStep / 0.5;
        }
        benchmark::DoNotOptimize(walk.data());
        benchmark::DoNotOptimize(blink.data());
    }
    benchmark::DoNotOptimize(crossed);
}
BENCHMARK(BareClipTimes1000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("the animation phase over 1000 two-layer animators vs the bare clip-time loop",
                        "AnimationPhase1000", "BareClipTimes1000", std::nullopt);
    return 0;
}
