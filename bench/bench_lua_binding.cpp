// The binding's two hot paths against hand-written Lua C API code doing the same work:
//   1. a registered method called from a Lua loop, against a hand-written lua_CFunction reached
//      through the same methods table (target: at most 1.15 times its cost);
//   2. LuaFunction::Invoke(table) against lua_rawgeti + lua_pcall with a traceback handler on
//      registry references (target: at most 1.1 times).
// Each ratio is the median of pairs of runs, ours and the reference's taken in turn: the machine
// is shared, and its state changes by more than these rows' margins within seconds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "RawLua.h"
#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaRegistry.h"
#include "lauxlib.h"

namespace {

constexpr int kCallsPerLoop = 1000;
// Short runs, so that the two of a pair share the machine's state; many, so that their median
// stands.
constexpr int kPairs = 15;
constexpr double kSecondsPerRun = 0.05;

class BenchCounter {
public:
    void Add(std::int64_t n) { mTotal += n; }

private:
    std::int64_t mTotal = 0;
};

// The reference method: reads the object straight out of the userdata the binding pushed.
int RawAdd(lua_State* L) {
    auto* box = static_cast<engine::LuaBox*>(lua_touserdata(L, 1));
    static_cast<BenchCounter*>(box->object)->Add(luaL_checkinteger(L, 2));
    return 0;
}

struct Bench {
    Bench() {
        engine::LuaRegistry::Instance().Class<BenchCounter>("Bench.Counter").Method("Add", &BenchCounter::Add);
        env = std::make_unique<engine::LuaEnv>();
        env->Global().Set("counter", env->MakeRef(&counter));
        lua_register(env->State(), "RawAdd", &RawAdd);
        env->DoString(
            "getmetatable(counter).__index.RawAdd = RawAdd\n"
            "function BoundLoop(n) local c = counter for i = 1, n do c:Add(i) end end\n"
            "function RawLoop(n) local c = counter for i = 1, n do c:RawAdd(i) end end\n"
            "function TakeTable(t) local x = t end",
            "bench");
        boundLoop = env->Global().GetFunction("BoundLoop");
        rawLoop = env->Global().GetFunction("RawLoop");
        takeTable = env->Global().GetFunction("TakeTable");
        table = env->NewTable();

        lua_State* L = env->State();
        env->Global().Get<engine::LuaFunction>("TakeTable").Push(L);
        rawFunctionRef = luaL_ref(L, LUA_REGISTRYINDEX);
        table.Push(L);
        rawTableRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }

    BenchCounter counter;
    std::unique_ptr<engine::LuaEnv> env;
    engine::LuaFunction boundLoop;
    engine::LuaFunction rawLoop;
    engine::LuaFunction takeTable;
    engine::LuaTable table;
    int rawFunctionRef = LUA_NOREF;
    int rawTableRef = LUA_NOREF;
};

// The shared fixture, its heap just collected: no run pays for garbage an earlier one left.
Bench& Settled() {
    static Bench bench;
    lua_gc(bench.env->State(), LUA_GCCOLLECT);
    return bench;
}

void MemberCallBound(benchmark::State& state) {
    Bench& bench = Settled();
    for (auto _ : state) bench.boundLoop.Invoke(kCallsPerLoop);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void MemberCallRaw(benchmark::State& state) {
    Bench& bench = Settled();
    for (auto _ : state) bench.rawLoop.Invoke(kCallsPerLoop);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void InvokeTableBound(benchmark::State& state) {
    Bench& bench = Settled();
    for (auto _ : state) bench.takeTable.Invoke(bench.table);
}

void InvokeTableRaw(benchmark::State& state) {
    Bench& bench = Settled();
    lua_State* L = bench.env->State();
    for (auto _ : state) {
        if (!qobench::RawPcall(L, bench.rawFunctionRef, bench.rawTableRef)) state.SkipWithError(lua_tostring(L, -1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qobench::RegisterPairs("MemberCallBound", &MemberCallBound, "MemberCallRaw", &MemberCallRaw, kPairs, kSecondsPerRun);
    qobench::RegisterPairs("InvokeTableBound", &InvokeTableBound, "InvokeTableRaw", &InvokeTableRaw, kPairs,
                           kSecondsPerRun);
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintPairedRatio("member call", "MemberCallBound", "MemberCallRaw", 1.15);
    reporter.PrintPairedRatio("invoke table", "InvokeTableBound", "InvokeTableRaw", 1.1);
    return 0;
}
