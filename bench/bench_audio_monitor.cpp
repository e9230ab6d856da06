// The audio monitor's analysis of one frame (a frame of the player with a monitor on a playing
// voice: the source's windowed 512-point spectrum, the peak scan, the interval step and its log
// line) against a bare 512-point kiss_fftr of the same samples, measured in the same run.
#include <benchmark/benchmark.h>
#include <kiss_fftr.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "RatioReporter.h"
#include "engine/audio/AudioSource.h"
#include "engine/player/Player.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "story/lipsync/AudioMonitor.h"

namespace {

// One benchmark times whole player frames while a monitor listens to a looping voice, and the
// other times a single transform per iteration over the same generated samples. Both take their
// input from the same function, so the signal is equal on both sides. The reporter collects the
// two results during the run, and the ratio is printed only after both have finished.
constexpr int kRate = 48000;

std::vector<float> Voice() {
    // Four seconds make 192,000 samples. Both tones complete whole cycles in that time (880 and
    // 7,200), so the looped clip has no jump where it wraps.
    std::vector<float> samples(kRate * 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 220 * t) + 0.2 * std::sin(2 * std::numbers::pi * 1800 * t));
    }
    return samples;
}

void MonitorFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Player::SetFixedStep(true);
    const std::vector<float> samples = Voice();
    auto clip = engine::AudioClip::Create("voice", static_cast<int>(samples.size()), 1, kRate, false);
    clip->SetData(samples, 0);
    auto* source = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    auto* monitor = engine::GameObject::Create("Monitor")->AddComponent<AudioMonitor>();
    monitor->ExportAudioSpectumInfo(source, nullptr);
    // One frame runs before the timed loop, which keeps first-frame work out of the measurement.
    engine::Player::RunFrame();
    for (auto _ : state) {
        engine::Player::RunFrame();
        benchmark::DoNotOptimize(monitor->spectrum.data());
    }
    // The function body runs anew for each repetition and creates its own objects, so these must
    // go first or later frames would carry them too.
    engine::Scene::DestroyAll();
}
BENCHMARK(MonitorFrame)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BareKissFftr(benchmark::State& state) {
    const std::vector<float> samples = Voice();
    kiss_fftr_cfg config = kiss_fftr_alloc(512, 0, nullptr, nullptr);
    // A real transform of 512 samples yields 512 / 2 + 1 = 257 bins.
    std::array<kiss_fft_cpx, 257> out{};
    std::size_t at = 0;
    for (auto _ : state) {
        kiss_fftr(config, samples.data() + at, out.data());
        benchmark::DoNotOptimize(out.data());
        // The modulus keeps the whole window inside the samples: at stays below 191,488, so the
        // last index read is at most 191,998. From 191,200 the next step gives 192,000 % 191,488 =
        // 512.
        at = (at + 800) % (samples.size() - 512);
    }
    kiss_fftr_free(config);
}
BENCHMARK(BareKissFftr)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("audio monitor, one frame's analysis, over a bare 512-point kiss_fftr", "MonitorFrame",
                        "BareKissFftr", 2.6);
    return 0;
}
