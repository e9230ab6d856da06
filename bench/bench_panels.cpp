// The panel framework's per-frame work against plain loops doing the bare part of it:
//   1. one frame of 200 progress bars animating their fill and text, against 200 bare float
//      tweens advanced by one frame;
//   2. the panel manager's per-frame step over 500 closed records (kept: destroy time 999),
//      against a plain loop that tests their close times for destruction.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/lua/wrap_ui.h"
#include "ui/panel/PopPanelManager.h"
#include "ui/progress/ProgressBar.h"

namespace {

constexpr int kBars = 200;
constexpr int kRecords = 500;
constexpr float kFrame = 1.0f / 60;
// Long enough that no animation ends during a run.
constexpr float kSeconds = 1e6f;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// Makes a 200 x 20 child image under the given object. The caller gets a plain pointer and the
// object stays in the scene until it is destroyed there.
engine::Image* Part(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    auto* rect = child->AddComponent<engine::RectTransform>();
    rect->SetParent(&parent->transform());
    rect->SetSizeDelta({200, 20});
    return child->AddComponent<engine::Image>();
}

// The library may call this function several times, to settle the iteration count and for each
// repetition, so every call builds its own bars and clears them again outside the timed loop.
void BarsFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::MainThread::BindCurrentThread();
    for (int i = 0; i < kBars; ++i) {
        engine::GameObject* root = engine::GameObject::Create("bar");
        root->AddComponent<engine::RectTransform>();
        auto* bar = root->AddComponent<Qolibs::ProgressBar>();
        // The background, fill and text are assigned before InitData and SetValue, so the bar has
        // all its parts when the animation is started.
        bar->barBg = Part(root, "bg");
        bar->bar = Part(root, "fill");
        engine::GameObject* label = engine::GameObject::Create("text");
        label->AddComponent<engine::RectTransform>()->SetParent(&root->transform());
        bar->showTxt = label->AddComponent<engine::Text>();
        bar->InitData(2, nullptr);
        bar->SetValue(1000000, 1000000, true, false, false, kSeconds);
    }
    // Each iteration advances 1/60 s, so an animation of 1e6 s would need about 60 million
    // iterations to finish.
    for (auto _ : state) engine::TweenManager::Tick(kFrame, kFrame);
    // Tweens go before the objects they animate. The tween manager is shared, so any left running
    // would also be ticked in the next benchmark and add to its time.
    engine::TweenManager::KillAll();
    engine::Scene::DestroyAll();
}
BENCHMARK(BarsFrame)->Apply(Repeated);

void FloatTweensFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<float> values(kBars);
    for (float& value : values) {
        // Each tween holds the raw address of a vector element, so the vector must not be resized
        // while they run.
        float* held = &value;
        engine::Tweens::To([held] { return *held; }, [held](const float& v) { *held = v; }, 1.0f, kSeconds);
    }
    for (auto _ : state) engine::TweenManager::Tick(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    // Must run before the vector goes out of scope, because the tweens read and write its
    // elements.
    engine::TweenManager::KillAll();
}
BENCHMARK(FloatTweensFrame)->Apply(Repeated);

void ManagerStep(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::MainThread::BindCurrentThread();
    engine::RegisterEngineMathLua();
    Qolibs::RegisterUiLua();
    // The manager's state is static and outlives a call, so it is reset before the setup as well
    // as after the run.
    Qolibs::PopPanelManager::ResetAll();
    auto* manager = engine::GameObject::Create("[LAUNCH]")->AddComponent<Qolibs::PopPanelManager>();
    // The script calls Open and Close without naming a manager, so the instance is set up before
    // any Lua runs.
    Qolibs::PopPanelManager::SetupInstance(manager);
    {
        // The Lua state lives through the timed loop and ends with this block, before the manager
        // is reset and the scene cleared.
        engine::LuaEnv env;
        // The record count is spliced into the script, giving "for i = 1, 500 do". Each panel gets
        // its own name, P1 to P500, and is closed straight after opening, so the timed step meets
        // closed records only.
        env.DoString(R"(
            local M = Qolibs.PopPanelManager
            for i = 1, )" + std::to_string(kRecords) + R"( do
              local p = { panelName = "P" .. i, panelType = 2, escapeClose = 1, destroyTime = 999, m_uicode = 0 }
              M.Open(p); M.Close(p)
            end)",
                     "records");
        for (auto _ : state) manager->Step();
    }
    Qolibs::PopPanelManager::ResetAll();
    engine::Scene::DestroyAll();
}
BENCHMARK(ManagerStep)->Apply(Repeated);

void PlainCloseTimes(benchmark::State& state) {
    std::vector<float> closeTimes(kRecords, 1.0f);
    std::vector<float> delays(kRecords, 999.0f);
    int due = 0;
    for (auto _ : state) {
        const float now = static_cast<float>(engine::Time::unscaledTime());
        for (int i = kRecords - 1; i >= 0; --i) {
            // Until the clock passes 1000 s the first test fails (now - 1 > 999) and the other two
            // are skipped. After that the last test fails, as 999 < 999 is false, so due stays 0
            // and the loop measures the scan alone.
            if (now - closeTimes[i] > delays[i] && closeTimes[i] > 0 && delays[i] < 999) ++due;
        }
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(PlainCloseTimes)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    // A failed run returns 1 before any ratio is printed.
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("one frame of 200 animating bars against 200 float tweens", "BarsFrame", "FloatTweensFrame",
                        3.0);
    reporter.PrintRatio("the panel manager's step over 500 closed records against a loop over their close times",
                        "ManagerStep", "PlainCloseTimes", 3.0);
    return 0;
}
