// A kept name pushes its own string in whichever environment asks: the one it was made in, another
// live one, and a new one once the first is gone, with no warning for a kept string that lapsed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../core/LogCapture.h"
#include "LuaTestSupport.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaName.h"
#include "lua.h"

namespace luatest {
namespace {

class LuaNameTest : public LuaTest {};

// What the name pushes in that environment, read back there as a Lua value.
std::string PushedIn(engine::LuaName& name, engine::LuaEnv& env) {
    lua_State* L = env.State();
    const int top = lua_gettop(L);
    name.Push(L);
    std::string pushed = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(not a string)";
    lua_settop(L, top);
    return pushed;
}

TEST_F(LuaNameTest, PushesItsStringInEveryEnvironmentThatAsks) {
    qotest::LogCapture log;
    engine::LuaName name("setData");
    auto first = std::make_unique<engine::LuaEnv>();
    engine::LuaEnv second;
    EXPECT_EQ(PushedIn(name, *first), "setData");
    EXPECT_EQ(PushedIn(name, *first), "setData") << "again, from the string it kept";
    EXPECT_EQ(PushedIn(name, second), "setData") << "in another live environment";
    EXPECT_EQ(PushedIn(name, *first), "setData") << "and back";
    first.reset();
    engine::LuaEnv third;
    EXPECT_EQ(PushedIn(name, third), "setData") << "after the environment it kept the string in is gone";
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Lua handle"), 0);
}

}  // namespace
}  // namespace luatest
