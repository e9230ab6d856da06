#include "engine/lua/LuaFunction.h"

#include "engine/lua/LuaValue.h"

namespace engine {

LuaArgs LuaFunction::Call(const LuaArgs& args) const {
    LuaArgs results;
    lua_State* L = Acquire("LuaFunction.Call");
    if (!L) return results;
    LuaCallFrame frame(L, static_cast<int>(args.size()) + 1);
    PushAcquired(L);
    LuaStack<LuaArgs>::Push(L, args);
    frame.Call(static_cast<int>(args.size()), LUA_MULTRET);
    LuaStack<LuaArgs>::Get(L, frame.FirstResult(), results);
    return results;
}

}  // namespace engine
