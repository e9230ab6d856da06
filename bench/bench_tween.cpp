// The tween pass against plain loops that write the same eased values:
//   1. 10,000 running float tweens advanced by one frame;
//   2. 1,000 sequences of three float tweens each advanced by one frame.
// The tweens loop without end, so every frame of the run does the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "RatioReporter.h"
#include "engine/runtime/Debug.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kSequences = 1000;
constexpr int kSteps = 3;
constexpr float kFrame = 1.0f / 60;
constexpr float kDuration = 2.0f;
constexpr engine::Ease kEase = engine::Ease::OutQuad;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// The state a plain loop keeps per value: where it is in its loop and what it eases between.
struct Plain {
    double position = 0;
    float start = 0;
    float change = 1;
};

void TweenPass(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[i];
        engine::Tweens::To([value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f, kDuration)
            ->SetEase(kEase)
            .SetLoops(-1);
    }
    for (auto _ : state) engine::TweenManager::Tick(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    engine::TweenManager::KillAll();
}
BENCHMARK(TweenPass)->Apply(Repeated);

void PlainPass(benchmark::State& state) {
    std::vector<float> values(kTweens);
    std::vector<Plain> plain(kTweens);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            Plain& p = plain[i];
            p.position += kFrame;
            if (p.position >= kDuration) p.position -= kDuration;
            values[i] = p.start + p.change * engine::EaseValue(kEase, static_cast<float>(p.position / kDuration));
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(PlainPass)->Apply(Repeated);

void SequencePass(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<float> values(kSequences);
    for (int i = 0; i < kSequences; ++i) {
        float* value = &values[i];
        auto sequence = engine::Sequence::Create();
        for (int step = 0; step < kSteps; ++step) {
            sequence->Append(engine::Tweens::To([value] { return *value; }, [value](const float& v) { *value = v; },
                                                static_cast<float>(step + 1), kDuration / kSteps));
        }
        sequence->SetEase(kEase).SetLoops(-1);
    }
    for (auto _ : state) engine::TweenManager::Tick(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    engine::TweenManager::KillAll();
}
BENCHMARK(SequencePass)->Apply(Repeated);

// The same timelines by hand: the eased time picks the step, the step writes its value.
void PlainSequencePass(benchmark::State& state) {
    std::vector<float> values(kSequences);
    std::vector<double> positions(kSequences);
    constexpr double kStep = kDuration / kSteps;
    for (auto _ : state) {
        for (int i = 0; i < kSequences; ++i) {
            double& position = positions[i];
            position += kFrame;
            if (position >= kDuration) position -= kDuration;
            const double time = engine::EaseValue(kEase, static_cast<float>(position / kDuration)) * kDuration;
            const int step = time >= kDuration ? kSteps - 1 : static_cast<int>(time / kStep);
            values[i] = static_cast<float>(step + (time - step * kStep) / kStep);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(PlainSequencePass)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("10,000 float tweens per frame", "TweenPass", "PlainPass", 4.0);
    reporter.PrintRatio("1,000 three-step sequences per frame", "SequencePass", "PlainSequencePass", 5.0);
    return 0;
}
