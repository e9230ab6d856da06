// How many received messages the dispatcher decodes into Lua tables and hands to a script handler
// within its 0.02 s frame budget, against a hand-written loop over the Lua C API doing the same
// work (take the message off a locked queue, build the same tables, call the handler through a
// traceback handler, check the same stopwatch), for 64-byte and 1 KiB bodies.
// Target: the dispatcher handles at least 0.85 times the hand-written loop's messages per budget.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "RawLua.h"
#include "core/runtime/CodeTimeChecker.h"
#include "core/script/LuaModule.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "lauxlib.h"
#include "net/socket/Protocol.h"
#include "net/socket/ProtocolByteBuffer.h"
#include "net/socket/SocketMessageCenter.h"

namespace {

// Measures throughput rather than time: each iteration spends one frame budget, and the result is
// the number of messages the script handler counted in it. Both sides take messages from a queue
// refilled while the timer is paused, build a Lua table from the same bytes and call the same Lua
// function, whose global counter is read and reset after each budget. The reporter keeps the
// median count of each benchmark and message id, then divides the dispatcher's by the hand-written
// loop's.
constexpr float kBudget = 0.02f;
constexpr double kTarget = 0.85;
constexpr std::int32_t kSmallId = 3001;  // 64 bytes: five int32 and a 42-byte name
constexpr std::int32_t kLargeId = 3002;  // 1 KiB: int32, int16 and 127 pairs of int32
// Brings the large body to 1 KiB: 4 + 2 bytes for the two leading fields, 2 for the count and 127
// * 8 = 1016 for the pairs make 1024.
constexpr int kPairs = 127;

// Five ints take 20 bytes, the name's length prefix 2 and the name 42, which makes 64. The write
// order has to match both the "small" schema and RawSmall.
std::string SmallBody() {
    Qolibs::ProtocolByteBuffer out(false);
    for (int i = 0; i < 5; ++i) out.WriteInt(1000 + i);
    out.WriteUTF8String(std::string(42, 'n'));
    return out.ToArray();
}

std::string LargeBody() {
    Qolibs::ProtocolByteBuffer out(false);
    out.WriteInt(7);
    out.WriteShort(3);
    out.WriteShort(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        out.WriteInt(i);
        out.WriteInt(-i);
    }
    return out.ToArray();
}

// Reads four bytes, highest first, and moves the caller's pointer past them, so consecutive calls
// walk the body. The caller must have four bytes left. Bytes 00 00 03 E8 give 1000. The shifts are
// done unsigned so that a set top bit doesn't overflow a signed int.
std::int32_t ReadInt(const unsigned char*& p) {
    const std::uint32_t v = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    p += 4;
    return static_cast<std::int32_t>(v);
}

std::int16_t ReadShort(const unsigned char*& p) {
    const auto v = static_cast<std::uint16_t>((p[0] << 8) | p[1]);
    p += 2;
    return static_cast<std::int16_t>(v);
}

// Leaves one new table on top of the Lua stack, ready to be the handler's argument. The fields
// carry no names in the body, so the order of this list decides which value each one gets.
void RawSmall(lua_State* L, const std::string& body) {
    const auto* p = reinterpret_cast<const unsigned char*>(body.data());
    lua_createtable(L, 0, 6);
    for (const char* field : {"id", "hp", "x", "y", "z"}) {
        lua_pushinteger(L, ReadInt(p));
        lua_setfield(L, -2, field);
    }
    const int length = ReadShort(p);
    // Lua copies the bytes, so the table doesn't depend on the body afterwards.
    lua_pushlstring(L, reinterpret_cast<const char*>(p), length);
    lua_setfield(L, -2, "name");
}

void RawLarge(lua_State* L, const std::string& body) {
    const auto* p = reinterpret_cast<const unsigned char*>(body.data());
    lua_createtable(L, 0, 3);
    lua_pushinteger(L, ReadInt(p));
    lua_setfield(L, -2, "id");
    lua_pushinteger(L, ReadShort(p));
    lua_setfield(L, -2, "flags");
    const int count = ReadShort(p);
    lua_createtable(L, count, 0);
    for (int i = 1; i <= count; ++i) {
        lua_createtable(L, 0, 2);
        lua_pushinteger(L, ReadInt(p));
        lua_setfield(L, -2, "a");
        lua_pushinteger(L, ReadInt(p));
        lua_setfield(L, -2, "b");
        // The pair is on top and the array just below it. Storing pops the pair, so the stack is
        // level again for the next turn; i starts at 1 as Lua arrays do.
        lua_rawseti(L, -2, i);
    }
    lua_setfield(L, -2, "items");
}

// Set up once for all runs, in a fixed order: the Lua module first, then the script that defines
// the handler and the schemas, then the registration that looks those schemas up by name.
struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        Qolibs::LuaModule::Instance().Init();
        env = Qolibs::LuaModule::Instance().Env();
        env->DoString(
            "handled = 0\n"
            "function Count(msg) if msg then handled = handled + 1 end end\n"
            "small = {3001, {'id','int32'}, {'hp','int32'}, {'x','int32'}, {'y','int32'}, {'z','int32'}, {'name','string'}}\n"
            "large = {3002, {'id','int32'}, {'flags','int16'}, {'items', {{'a','int32'}, {'b','int32'}}, nil, true}}",
            "bench");
        auto& protocol = Qolibs::Protocol::Ins();
        protocol.RegisterProtocol(kSmallId, env->Global().GetTable("small"));
        protocol.RegisterProtocol(kLargeId, env->Global().GetTable("large"));
        lua_State* L = env->State();
        lua_getglobal(L, "Count");
        // Pops the function and keeps it under an integer key, so the hand-written loop can fetch
        // it without a lookup by name.
        rawHandler = luaL_ref(L, LUA_REGISTRYINDEX);
        bodies = {{kSmallId, SmallBody()}, {kLargeId, LargeBody()}};
    }

    // Every budget starts from the same collector state: no loop pays for another's garbage.
    void CollectGarbage() { lua_gc(env->State(), LUA_GCCOLLECT); }

    // Returns the count since the previous call and sets it back to zero, so each budget is
    // counted on its own.
    std::int64_t TakeHandled() {
        lua_State* L = env->State();
        lua_getglobal(L, "handled");
        const std::int64_t n = lua_tointeger(L, -1);
        lua_pop(L, 1);
        lua_pushinteger(L, 0);
        lua_setglobal(L, "handled");
        return n;
    }

    // A dispatcher of its own for each run, so that no run inherits another's queue.
    Qolibs::SocketMessageCenter* NewCenter() {
        engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
        auto* center = launch->AddComponent<Qolibs::SocketMessageCenter>();
        const engine::LuaFunction count = env->Global().GetFunction("Count");
        center->AddMessageHandler(kSmallId, count);
        center->AddMessageHandler(kLargeId, count);
        return center;
    }

    engine::LuaEnv* env = nullptr;
    int rawHandler = LUA_NOREF;
    std::map<std::int32_t, std::string> bodies;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// More messages than any budget can take, so every budget is spent in full.
int QueueDepth(std::int32_t id) { return id == kSmallId ? 200000 : 20000; }

// The local count stands in for the dispatcher's queue length. If a budget handles 5,000 of
// 200,000 messages, 195,000 remain and the next pass adds 5,000. This relies on the handler
// counting each dispatched message exactly once.
void Dispatcher(benchmark::State& state) {
    Fixture& f = Shared();
    const auto id = static_cast<std::int32_t>(state.range(0));
    Qolibs::SocketMessageCenter* center = f.NewCenter();
    std::int64_t handled = 0;
    int queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (; queued < QueueDepth(id); ++queued) {
            Qolibs::ProtocolMessage message;
            message.mMessageID = id;
            message.mDataBuffer = f.bodies[id];
            message.mDataLength = static_cast<std::int32_t>(f.bodies[id].size());
            center->EnqueueMessage(std::move(message));
        }
        f.CollectGarbage();
        state.ResumeTiming();
        center->LateUpdate();
        const std::int64_t n = f.TakeHandled();
        handled += n;
        queued -= static_cast<int>(n);
    }
    engine::Object::DestroyImmediate(center->gameObject());
    // Divides the total by the iterations: 100,000 messages over 20 budgets are reported as 5,000.
    state.counters["per_budget"] = benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kAvgIterations);
}

void HandWritten(benchmark::State& state) {
    Fixture& f = Shared();
    const auto id = static_cast<std::int32_t>(state.range(0));
    lua_State* L = f.env->State();
    std::mutex lock;
    std::deque<Qolibs::ProtocolMessage> queue;
    std::int64_t handled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (static_cast<int>(queue.size()) < QueueDepth(id)) {
            Qolibs::ProtocolMessage message;
            message.mMessageID = id;
            message.mDataBuffer = f.bodies[id];
            message.mDataLength = static_cast<std::int32_t>(f.bodies[id].size());
            queue.push_back(std::move(message));
        }
        f.CollectGarbage();
        state.ResumeTiming();
        // Taken once per budget, inside the timed part, and held until the iteration ends.
        std::lock_guard guard(lock);
        Qolibs::CodeTimeChecker budget;
        budget.StartTime();
        while (!queue.empty()) {
            // Moved out before the slot is popped; the local keeps the bytes alive while the table
            // is built from them.
            const Qolibs::ProtocolMessage message = std::move(queue.front());
            queue.pop_front();
            lua_pushcfunction(L, &qobench::RawTraceback);
            lua_rawgeti(L, LUA_REGISTRYINDEX, f.rawHandler);
            if (id == kSmallId) {
                RawSmall(L, *message.mDataBuffer);
            } else {
                RawLarge(L, *message.mDataBuffer);
            }
            // The stack holds the traceback function, the handler and the table, so -3 is the
            // traceback. The call removes the other two, and clearing the stack drops the
            // traceback and any error message.
            lua_pcall(L, 1, 0, -3);
            lua_settop(L, 0);
            // Checked after the message, so even a spent budget handles at least one.
            if (budget.CheckTime(kBudget)) break;
        }
        handled += f.TakeHandled();
    }
    state.counters["per_budget"] = benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kAvgIterations);
}

// The iteration count is fixed because an iteration's length is set by the budget, not by the
// speed of the code; 20 of them take about 0.4 s.
BENCHMARK(Dispatcher)->Arg(kSmallId)->Arg(kLargeId)->Iterations(20)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(HandWritten)->Arg(kSmallId)->Arg(kLargeId)->Iterations(20)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the median messages per budget of each run and prints the dispatcher's share.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const auto counter = run.counters.find("per_budget");
            // Keyed by function and argument only, such as "Dispatcher/3001", since the full run
            // name also carries the iteration and repetition settings.
            if (counter != run.counters.end()) mPerBudget[run.run_name.function_name + "/" + run.run_name.args] = counter->second;
        }
    }

    void PrintRatios() const {
        for (const auto& [label, id] : {std::pair{"64-byte", kSmallId}, std::pair{"1 KiB", kLargeId}}) {
            const auto ours = mPerBudget.find("Dispatcher/" + std::to_string(id));
            const auto raw = mPerBudget.find("HandWritten/" + std::to_string(id));
            // Skips a size when either side has no result, as when a filter left it out, and
            // avoids dividing by zero.
            if (ours == mPerBudget.end() || raw == mPerBudget.end() || raw->second <= 0) continue;
            const double ratio = ours->second / raw->second;
            std::printf("%s messages per 0.02 s budget: dispatcher %.0f, hand-written %.0f, ratio %.2f (target >= %.2f)%s\n",
                        label, static_cast<double>(ours->second), static_cast<double>(raw->second), ratio, kTarget,
                        ratio >= kTarget ? "" : "  BELOW TARGET");
        }
    }

private:
    std::map<std::string, double> mPerBudget;
};

}  // namespace

int main(int argc, char** argv) {
    BudgetReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintRatios();
    // Scene objects can hold Lua functions, so they go before the Lua module is closed.
    engine::Scene::DestroyAll();
    Qolibs::LuaModule::Instance().Close();
    return 0;
}
