// Every way a protected call leaves puts the stack back to the height it found, with what lay
// below untouched: a call frame counts what it holds rather than asking Lua for the top, so a
// miscount would eat a caller's value or leave junk behind.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"

namespace luatest {
// An argument whose push leaves a value behind and throws, as an allocation failing halfway does.
struct HalfPushed {};
}  // namespace luatest

template <>
struct engine::LuaStack<luatest::HalfPushed> {
    static void Push(lua_State* L, const luatest::HalfPushed&) {
        lua_pushboolean(L, 1);
        throw std::runtime_error("half pushed");
    }
};

namespace luatest {
namespace {

using engine::LuaArgs;
using engine::LuaEnv;
using engine::LuaFunction;
using engine::LuaTable;
using engine::LuaValue;

struct Case {
    const char* name;
    std::function<void(LuaEnv&)> run;
    bool throws;
};

LuaValue Run(LuaEnv& env, const std::string& chunk) { return env.DoString(chunk, "case").at(0); }
LuaFunction Function(LuaEnv& env, const std::string& expression) {
    return std::get<LuaFunction>(Run(env, "return " + expression));
}
LuaTable Table(LuaEnv& env, const std::string& expression) {
    return std::get<LuaTable>(Run(env, "return " + expression));
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"invoke", [](LuaEnv& env) { Function(env, "function(a, b) end").Invoke(1, "two"); }, false},
        {"evaluate one of several results",
         [](LuaEnv& env) { EXPECT_EQ(Function(env, "function() return 7, 8, 9 end").Evaluate<int>(), 7); }, false},
        {"evaluate without a result",
         [](LuaEnv& env) { EXPECT_EQ(Function(env, "function() end").Evaluate<int>(), 0); }, false},
        {"call with all results",
         [](LuaEnv& env) {
             const LuaArgs results = Function(env, "function(...) return ... end").Call({std::int64_t{1}, true});
             EXPECT_EQ(results.size(), 2u);
         },
         false},
        {"chunk with results", [](LuaEnv& env) { EXPECT_EQ(env.DoString("return 1, 2, 3", "case").size(), 3u); },
         false},
        {"error text", [](LuaEnv& env) { Function(env, "function() error('no') end").Invoke(); }, true},
        {"error table", [](LuaEnv& env) { Function(env, "function() error({}) end").Evaluate<int>(); }, true},
        {"error nil", [](LuaEnv& env) { Function(env, "function() error() end").Call({}); }, true},
        {"syntax error", [](LuaEnv& env) { env.DoString("return +", "case"); }, true},
        {"strict read of a missing field", [](LuaEnv& env) { Table(env, "{}").GetStrict<int>("missing"); }, true},
        {"field read through a failing __index",
         [](LuaEnv& env) { Table(env, "setmetatable({}, {__index = function() error('no') end})").Get("x"); }, true},
        {"field write", [](LuaEnv& env) { Table(env, "{}").Set("x", std::int64_t{1}); }, false},
        {"walk", [](LuaEnv& env) { EXPECT_EQ(Table(env, "{1, 2, x = 3}").Pairs().size(), 3u); }, false},
        {"argument failing halfway", [](LuaEnv& env) { Function(env, "function() end").Invoke(1, HalfPushed{}); },
         true},
    };
    return cases;
}

// Runs a case; whether it threw.
bool Threw(const Case& c, LuaEnv& env) {
    try {
        c.run(env);
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

class LuaCallFrameTest : public LuaTest {
protected:
    LuaEnv env;
};

TEST_F(LuaCallFrameTest, EveryWayOutKeepsWhatLiesBelow) {
    lua_State* L = env.State();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        lua_pushliteral(L, "below");
        EXPECT_EQ(Threw(c, env), c.throws);
        ASSERT_EQ(lua_gettop(L), 1);
        EXPECT_STREQ(lua_tostring(L, 1), "below");
        lua_settop(L, 0);
    }
}

// The same inside a C function that a script calls: the frames then sit on that function's part
// of the stack, above the script's call, and must leave its argument where it was.
int RunCaseInside(lua_State* L) {
    const auto* c = static_cast<const Case*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* env = static_cast<LuaEnv*>(lua_touserdata(L, lua_upvalueindex(2)));
    const bool threw = Threw(*c, *env);
    const bool argumentKept = lua_gettop(L) == 1 && lua_tointeger(L, 1) == 42;
    lua_pushboolean(L, threw);
    lua_pushboolean(L, argumentKept);
    return 2;
}

TEST_F(LuaCallFrameTest, EveryWayOutInsideAScriptsCallKeepsThatCallsStack) {
    lua_State* L = env.State();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        lua_pushlightuserdata(L, const_cast<Case*>(&c));
        lua_pushlightuserdata(L, &env);
        lua_pushcclosure(L, &RunCaseInside, 2);
        lua_setglobal(L, "runCase");
        const LuaArgs results = env.DoString("return runCase(42)", "outer");
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(std::get<bool>(results[0]), c.throws);
        EXPECT_TRUE(std::get<bool>(results[1]));
        EXPECT_EQ(lua_gettop(L), 0);
    }
}

}  // namespace
}  // namespace luatest
