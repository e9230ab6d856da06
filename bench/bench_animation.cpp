// The animation phase over 1,000 animators (two layers each, one with frame events every few
// frames, each layer with one transition on a parameter that stays unset) against a plain loop
// doing the same work by hand: per animator it advances two layers' clip times, checks each
// layer's transition condition on a parameter, and scans the first layer's event list for the
// times the step crossed, counting each as heard.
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
    // Walk: 1 s, an event every 0.1 s; Blink: 0.5 s on the second layer. Each layer leaves its
    // state for itself on the trigger "Jump", which nothing sets.
    std::string events;
    for (int i = 0; i < 10; ++i) events += std::string(i ? "," : "") + R"({"functionName": "Step", "time": )" + std::to_string(i * 0.1) + "}";
    return engine::AnimatorController::FromJson("bench.controller", R"({
      "clips": [{"name": "Walk", "length": 1, "loop": true, "events": [)" + events + R"(]},
                {"name": "Blink", "length": 0.5, "loop": true}],
      "parameters": [{"name": "Jump", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "Walk"}],
                  "transitions": [{"from": "any", "to": "Walk", "trigger": "Jump"}]},
                 {"name": "Face", "states": [{"name": "Blink", "clip": "Blink"}],
                  "transitions": [{"from": "any", "to": "Blink", "trigger": "Jump"}]}]})");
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

// By hand: two layers per animator, one transition condition, the first clip's events scanned.
struct PlainLayer {
    double time = 0;
    double length = 1;
    int state = 0;
};

struct PlainAnimator {
    PlainLayer layers[2];
    float speed = 0;  // the parameter the transition condition reads
};

void PlainTwoLayerLoop1000(benchmark::State& state) {
    std::vector<PlainAnimator> animators(kAnimators);
    for (PlainAnimator& animator : animators) animator.layers[1].length = 0.5;
    std::vector<double> events;
    for (int i = 0; i < 10; ++i) events.push_back(i * 0.1);
    long heard = 0;
    for (auto _ : state) {
        for (PlainAnimator& animator : animators) {
            for (PlainLayer& layer : animator.layers) {
                // The one transition: leave state 0 once the parameter passes a threshold.
                if (layer.state == 0 && animator.speed > 0.5f) layer.state = 1;
                const double from = layer.time;
                layer.time = from + kStep;
                if (&layer != &animator.layers[0]) continue;
                const double start = std::fmod(from, layer.length);
                const double end = start + kStep;
                for (double at : events) {
                    if ((at >= start && at < end) || (end > layer.length && at < end - layer.length)) ++heard;
                }
            }
        }
        benchmark::DoNotOptimize(animators.data());
    }
    benchmark::DoNotOptimize(heard);
    if (heard == 0) state.SkipWithError("no event was crossed");
}
BENCHMARK(PlainTwoLayerLoop1000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("the animation phase over 1000 two-layer animators vs the same work by hand",
                        "AnimationPhase1000", "PlainTwoLayerLoop1000", 4.0);
    return 0;
}
