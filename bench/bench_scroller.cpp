// The recycling scroller: one frame of continuous scrolling through a 10,000-item grid (the
// scroll view's report, the range check, cells leaving and entering with their Lua calls)
// against the same frame with the content moving under a scroll view and nothing listening,
// where the same cells' scripts hear the same calls straight through the Lua C interface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
#include "lauxlib.h"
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

constexpr int kColumns = 4;
constexpr int kRows = 2500;
constexpr float kRowHeight = 50;
constexpr float kViewHeight = 400;

// The indices of the items a view whose top lies `y` down the content shows, as the list finds them.
struct Shown {
    int first, last;

    static Shown At(float y) {
        const int lastRow = static_cast<int>(std::ceil(std::min(y + kViewHeight, kRows * kRowHeight) / kRowHeight));
        return {std::max(0, kColumns * static_cast<int>(std::trunc(y / kRowHeight))),
                std::min(kColumns * kRows - 1, kColumns * lastRow - 1)};
    }
    bool Has(int index) const { return index >= first && index <= last; }
};

// The script side of a scroll without a list: as many of the item class's instances as the list
// keeps shown, one per shown item in a ring by index, each told through one protected call what
// the list tells its cell: "setData" with the item's entry and "active" when the item comes into
// view, "deActive" when it leaves.
class BareCells {
public:
    explicit BareCells(lua_State* L) : L(L) {
        lua_getglobal(L, "data");
        mData = luaL_ref(L, LUA_REGISTRYINDEX);
        mCells.resize(static_cast<size_t>(kColumns * (static_cast<int>(std::ceil(kViewHeight / kRowHeight)) + 1)));
        for (int& cell : mCells) {
            lua_getglobal(L, "Item");
            lua_getfield(L, -1, "new");
            lua_call(L, 0, 1);
            cell = luaL_ref(L, LUA_REGISTRYINDEX);
            lua_pop(L, 1);
        }
        Enter({0, -1}, mShown);
    }

    void Show(Shown next) {
        for (int i = mShown.first; i <= mShown.last; ++i) {
            if (!next.Has(i)) Call(i, "deActive", false);
        }
        Enter(mShown, next);
        mShown = next;
    }

private:
    void Enter(Shown before, Shown next) {
        for (int i = next.first; i <= next.last; ++i) {
            if (before.Has(i)) continue;
            Call(i, "setData", true);
            Call(i, "active", false);
        }
    }

    void Call(int index, const char* method, bool withEntry) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, mCells[static_cast<size_t>(index) % mCells.size()]);
        lua_getfield(L, -1, method);
        lua_insert(L, -2);
        if (withEntry) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, mData);
            lua_rawgeti(L, -1, index + 1);
            lua_remove(L, -2);
        }
        if (lua_pcall(L, withEntry ? 2 : 1, 0, 0) != LUA_OK) lua_pop(L, 1);
    }

    lua_State* L;
    int mData;
    std::vector<int> mCells;
    Shown mShown = Shown::At(0);
};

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
        env.emplace();
        env->DoString(kItemClass, "bench");
        if (!withScroller) {
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({0, 1});
            content->SetPivot({0, 1});
            content->SetSizeDelta({500, kRows * kRowHeight});
            cells.emplace(env->State());
            return;
        }
        auto* scroller = root->AddComponent<Qolibs::QoScroller>();
        engine::GameObject* cell = engine::GameObject::Create("Cell");
        cell->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
        cell->AddComponent<Qolibs::ItemRender>();
        cell->SetActive(false);
        scroller->m_item = cell;
        scroller->m_gap = {30, 0};
        scroller->SetItemRender(env->Global().GetTable("Item"));
        scroller->SetDataProvider(env->Global().GetTable("data"));
    }

    // Moves the content on by one step, turning at the ends, and runs the frame.
    void Frame() {
        y += step;
        if (y < 0 || y > kRows * kRowHeight - kViewHeight) {
            step = -step;
            y += 2 * step;
        }
        content->SetAnchoredPosition({0, y});
        engine::Player::RunFrame();
        if (cells) cells->Show(Shown::At(y));
    }

    std::optional<engine::LuaEnv> env;
    std::optional<BareCells> cells;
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
