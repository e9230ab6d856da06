// The recycling scroller: one frame of continuous scrolling through a 10,000-item grid (the
// scroll view's report, the range check, cells leaving and entering with their Lua calls)
// against the same frame with the content moving alone under a scroll view and nothing listening.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "RatioReporter.h"
#include "core/launch/Game.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Debug.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/lua/wrap_ui_events.h"
#include "engine/ui/lua/wrap_ui_widgets.h"
#include "resources/pool/GOPoolMgr.h"
#include "ui/list/ItemRender.h"
#include "ui/list/QoScroller.h"
#include "ui/lua/wrap_ui.h"

namespace {

constexpr const char* kItemClass = R"(
Item = {__cname = "BenchItem"}
Item.__index = Item
function Item.new() return setmetatable({}, Item) end
function Item.setData(t, d) t.data = d end
function Item.onStart(t) end
function Item.active(t) end
function Item.deActive(t) end
local t = {} for i = 1, 10000 do t[i] = i end
data = t
)";

// A view of 500 x 400 over cells of 100 x 50 with a column gap of 30: 4 columns, 2,500 rows.
struct Scene {
    explicit Scene(bool withScroller) {
        engine::GameObject* root = engine::GameObject::Create(withScroller ? "Scroller" : "Plain");
        root->AddComponent<engine::RectTransform>()->SetSizeDelta({500, 400});
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        content = engine::GameObject::Create("Content")->AddComponent<engine::RectTransform>();
        content->SetParent(&root->transform());
        scroll->SetContent(content);
        if (!withScroller) {
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({0, 1});
            content->SetPivot({0, 1});
            content->SetSizeDelta({500, 2500 * 50});
            return;
        }
        auto* scroller = root->AddComponent<Qolibs::QoScroller>();
        engine::GameObject* cell = engine::GameObject::Create("Cell");
        cell->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
        cell->AddComponent<Qolibs::ItemRender>();
        cell->SetActive(false);
        scroller->m_item = cell;
        scroller->m_gap = {30, 0};
        env.emplace();
        env->DoString(kItemClass, "bench");
        scroller->SetItemRender(env->Global().GetTable("Item"));
        scroller->SetDataProvider(env->Global().GetTable("data"));
    }

    // Moves the content on by one step, turning at the ends, and runs the frame.
    void Frame() {
        y += step;
        if (y < 0 || y > 2500 * 50 - 400) {
            step = -step;
            y += 2 * step;
        }
        content->SetAnchoredPosition({0, y});
        engine::Player::RunFrame();
    }

    std::optional<engine::LuaEnv> env;
    engine::RectTransform* content = nullptr;
    float y = 0;
    float step = 37;
};

void Setup() {
    static bool done = [] {
        engine::Debug::SetConsoleEnabled(false);
        engine::Player::SetFixedStep(true);
        engine::LuaGameObject::Register();
        engine::RegisterEngineMathLua();
        engine::RegisterEngineUiLua();
        engine::RegisterUIEventLua();
        engine::RegisterUIWidgetsLua();
        Qolibs::RegisterUiLua();
        Qolibs::Game::SetIsRunning(true);
        return true;
    }();
    (void)done;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// Each run has its scene to itself: the other's objects would take part in its frames.
void Measure(benchmark::State& state, bool withScroller) {
    Setup();
    {
        Scene scene(withScroller);
        for (auto _ : state) scene.Frame();
    }
    engine::Scene::DestroyAll();
}

void ScrollerFrame(benchmark::State& state) { Measure(state, true); }
BENCHMARK(ScrollerFrame)->Apply(Repeated);

void ContentOnlyFrame(benchmark::State& state) { Measure(state, false); }
BENCHMARK(ContentOnlyFrame)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("scrolling frame over 10,000 items", "ScrollerFrame", "ContentOnlyFrame", 3.0);
    return 0;
}
