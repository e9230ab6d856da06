// The tick list's hot paths:
//   1. LuaLoopTick's per-frame call of the scripts' "update" against a raw lua_pcall on registry
//      references with a traceback handler (target: at most 1.1 times its cost);
//   2. a pass over 1,000 entries, which must allocate nothing.
#include <benchmark/benchmark.h>

// The counting operator new below pairs malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CountingNew.h"
#include "RatioReporter.h"
#include "RawLua.h"
#include "core/lua/wrap_core.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/script/LuaLoopTick.h"
#include "core/script/LuaModule.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "lauxlib.h"

namespace {

using qobench::gAllocations;

struct NoOpTick : Qolibs::ILoopIns {
    void Tick(float) override { benchmark::DoNotOptimize(this); }
};

struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        Qolibs::RegisterCoreLua();
        engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
        Qolibs::LoopBehaviour::SetupInstance(launch->AddComponent<Qolibs::LoopBehaviour>());
        Qolibs::LuaModule& lua = Qolibs::LuaModule::Instance();
        lua.Init();
        lua.Env()->DoString("tick = { frames = 0 } function tick:update() self.frames = self.frames + 1 end", "bench");
        engine::LuaTable table = lua.GetLuaTable("tick");
        Qolibs::LuaLoopTick::Instance()->SetLuaTable(table);

        lua_State* L = lua.Env()->State();
        table.GetFunction("update").Push(L);
        rawFunction = luaL_ref(L, LUA_REGISTRYINDEX);
        table.Push(L);
        rawTable = luaL_ref(L, LUA_REGISTRYINDEX);

        passLaunch = engine::GameObject::Create("[PASS]");
        pass = passLaunch->AddComponent<Qolibs::LoopBehaviour>();
        entries.resize(1000);
        for (NoOpTick& entry : entries) pass->AddLoopIns(&entry);
    }

    int rawFunction = LUA_NOREF;
    int rawTable = LUA_NOREF;
    engine::GameObject* passLaunch = nullptr;
    Qolibs::LoopBehaviour* pass = nullptr;
    std::vector<NoOpTick> entries;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

void LuaLoopTickCall(benchmark::State& state) {
    Shared();
    Qolibs::LuaLoopTick* tick = Qolibs::LuaLoopTick::Instance();
    for (auto _ : state) tick->Tick(0.016f);
}

void RawPcallCall(benchmark::State& state) {
    Fixture& fixture = Shared();
    lua_State* L = Qolibs::LuaModule::Instance().Env()->State();
    for (auto _ : state) {
        if (!qobench::RawPcall(L, fixture.rawFunction, fixture.rawTable)) state.SkipWithError(lua_tostring(L, -1));
    }
}

void TickPass1000(benchmark::State& state) {
    Fixture& fixture = Shared();
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        fixture.pass->Update();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("the pass allocated");
}
BENCHMARK(TickPass1000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    // Ours and the reference's runs taken in turn, so a change of machine state between two blocks of
    // runs cannot decide the ratio.
    qobench::RegisterPairs("LuaLoopTickCall", &LuaLoopTickCall, "RawPcallCall", &RawPcallCall, 15, 0.05);
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintPairedRatio("LuaLoopTick call", "LuaLoopTickCall", "RawPcallCall", 1.1);
    const long before = gAllocations.load();
    Shared().pass->Update();
    std::printf("tick pass over 1000 entries: %ld allocations (target 0)\n", gAllocations.load() - before);
    return 0;
}
