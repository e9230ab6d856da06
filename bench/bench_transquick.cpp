// The transform toolbox's two costs against plain code doing the same work:
//   1. TransQuick.Ins:Pos(t, x, y, z) called from a Lua loop, against a hand-written
//      lua_CFunction reached through the same methods table that makes the same write; the run
//      also counts heap allocations per call, which should be none;
//   2. GetRotationY over 10,000 transforms eight levels deep, against a plain glm loop composing
//      the same local rotations and reading the same angle.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "CountingNew.h"
#include "RatioReporter.h"
#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/GameObject.h"
#include "lauxlib.h"
#include "scene/TransQuick.h"
#include "scene/lua/wrap_scene.h"

namespace {

using qobench::gAllocations;

constexpr int kCallsPerLoop = 1000;
constexpr int kLeaves = 10000;
constexpr int kDepth = 8;

// The reference: the transform straight out of the wrapper's box, the numbers off the stack.
int RawPos(lua_State* L) {
    auto* box = static_cast<engine::LuaBox*>(lua_touserdata(L, 2));
    auto* ref = static_cast<engine::LuaComponentRef<engine::Transform>*>(box->object);
    ref->get()->SetPosition({static_cast<float>(luaL_checknumber(L, 3)), static_cast<float>(luaL_checknumber(L, 4)),
                             static_cast<float>(luaL_checknumber(L, 5))});
    return 0;
}

// Lua's own allocations (userdata, tables, strings) count too.
void* CountingLuaAlloc(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* original = static_cast<std::pair<lua_Alloc, void*>*>(ud);
    if (newSize > oldSize || block == nullptr) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return original->first(original->second, block, oldSize, newSize);
}

struct LuaBench {
    LuaBench() {
        engine::LuaGameObject::Register();
        Qolibs::RegisterSceneLua();
        env = std::make_unique<engine::LuaEnv>();
        lua_State* L = env->State();
        luaAlloc.first = lua_getallocf(L, &luaAlloc.second);
        lua_setallocf(L, &CountingLuaAlloc, &luaAlloc);
        target = &engine::GameObject::Create("target")->transform();
        env->Global().Set("t", env->MakeOwnedRef(std::make_unique<engine::LuaComponentRef<engine::Transform>>(target)));
        // RawPos joins the instance's methods table (the first upvalue of its __index), so both
        // loops find their function the same way.
        env->DoString("Q = Qolibs.TransQuick.Ins", "bench");
        lua_getglobal(L, "Q");
        lua_getmetatable(L, -1);
        lua_getfield(L, -1, "__index");
        lua_getupvalue(L, -1, 1);
        lua_pushcfunction(L, &RawPos);
        lua_setfield(L, -2, "RawPos");
        lua_settop(L, 0);
        env->DoString(
            "function BoundLoop(n) local q, t = Q, t for i = 1, n do q:Pos(t, i, 2, 3) end end\n"
            "function RawLoop(n) local q, t = Q, t for i = 1, n do q:RawPos(t, i, 2, 3) end end",
            "bench");
        boundLoop = env->Global().GetFunction("BoundLoop");
        rawLoop = env->Global().GetFunction("RawLoop");
    }

    std::pair<lua_Alloc, void*> luaAlloc;
    std::unique_ptr<engine::LuaEnv> env;
    engine::Transform* target = nullptr;
    engine::LuaFunction boundLoop;
    engine::LuaFunction rawLoop;
};

LuaBench& SharedLua() {
    static LuaBench bench;
    return bench;
}

void PosFromLuaBound(benchmark::State& state) {
    LuaBench& bench = SharedLua();
    bench.boundLoop.Invoke(kCallsPerLoop);  // warm: the first call may grow the stack
    const long before = gAllocations.load();
    long loops = 0;
    for (auto _ : state) {
        bench.boundLoop.Invoke(kCallsPerLoop);
        ++loops;
    }
    state.counters["allocs/call"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(loops * kCallsPerLoop);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void PosFromLuaRaw(benchmark::State& state) {
    LuaBench& bench = SharedLua();
    for (auto _ : state) bench.rawLoop.Invoke(kCallsPerLoop);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

// 10,000 leaves, each the eighth level below one of 16 chains of seven turned ancestors; the
// same local rotations as glm quaternions, root first, for the reference.
struct TreeBench {
    TreeBench() {
        std::vector<engine::Transform*> chainEnds;
        std::vector<std::vector<glm::quat>> chains;
        for (int c = 0; c < 16; ++c) {
            engine::Transform* parent = nullptr;
            std::vector<glm::quat> chain;
            for (int level = 0; level < kDepth - 1; ++level) {
                engine::Transform& node = engine::GameObject::Create("node")->transform();
                node.SetParent(parent, false);
                node.SetLocalEulerAngles({static_cast<float>(3 * level + c), static_cast<float>(11 * level), 7.0f});
                chain.push_back(node.localRotation().glm());
                parent = &node;
            }
            chainEnds.push_back(parent);
            chains.push_back(chain);
        }
        for (int i = 0; i < kLeaves; ++i) {
            engine::Transform& leaf = engine::GameObject::Create("leaf")->transform();
            leaf.SetParent(chainEnds[i % 16], false);
            leaf.SetLocalEulerAngles({0, static_cast<float>(i % 360), 0});
            leaves.push_back(&leaf);
            std::vector<glm::quat> path = chains[i % 16];
            path.push_back(leaf.localRotation().glm());
            paths.insert(paths.end(), path.begin(), path.end());
        }
    }

    std::vector<engine::Transform*> leaves;
    std::vector<glm::quat> paths;  // kDepth per leaf
};

TreeBench& SharedTree() {
    static TreeBench bench;
    return bench;
}

void RotationYBound(benchmark::State& state) {
    TreeBench& bench = SharedTree();
    Qolibs::TransQuick& q = Qolibs::TransQuick::Ins();
    for (auto _ : state) {
        float sum = 0;
        for (engine::Transform* leaf : bench.leaves) sum += q.GetRotationY(*leaf);
        benchmark::DoNotOptimize(sum);
    }
}

void RotationYGlm(benchmark::State& state) {
    TreeBench& bench = SharedTree();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kLeaves; ++i) {
            glm::quat world(1, 0, 0, 0);
            for (int level = 0; level < kDepth; ++level) world = world * bench.paths[i * kDepth + level];
            float yaw = 0, pitch = 0, roll = 0;
            glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(world)), yaw, pitch, roll);
            float degrees = std::fmod(glm::degrees(yaw), 360.0f);
            if (degrees < 0) degrees += 360.0f;
            sum += degrees;
        }
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Ours and the reference's runs taken in turn, so a change of machine state between two blocks of
    // runs cannot decide a ratio.
    qobench::RegisterPairs("PosFromLuaBound", &PosFromLuaBound, "PosFromLuaRaw", &PosFromLuaRaw, 15, 0.05);
    qobench::RegisterPairs("RotationYBound", &RotationYBound, "RotationYGlm", &RotationYGlm, 15, 0.05);
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintPairedRatio("Pos from Lua", "PosFromLuaBound", "PosFromLuaRaw", 1.3);
    reporter.PrintPairedRatio("GetRotationY over a deep tree", "RotationYBound", "RotationYGlm", 1.2);
    return 0;
}
