#include "engine/lua/LuaHandle.h"

#include <string>

#include "engine/runtime/Debug.h"
#include "lauxlib.h"

namespace engine {

LuaHandle LuaHandle::FromStack(lua_State* L, int index) {
    LuaEnvState& env = LuaEnvState::Of(L);
    env.FreeReleased(L);
    luaL_checkstack(L, 1, "no room for a handle");
    lua_pushvalue(L, index);
    LuaHandle handle;
    handle.mSlot = std::make_shared<Slot>(env.shared_from_this(), luaL_ref(L, LUA_REGISTRYINDEX));
    return handle;
}

bool LuaHandle::PushNil(lua_State* L) const {
    if (mSlot)
        WarnOnce(mSlot->env->state() ? "belongs to another Lua environment" : "outlived its Lua environment",
                 "pushed to Lua");
    lua_pushnil(L);
    return false;
}

bool LuaHandle::operator==(const LuaHandle& other) const {
    if (mSlot == other.mSlot) return true;
    if (!IsValid() || !other.IsValid() || mSlot->env != other.mSlot->env) return false;
    lua_State* L = mSlot->env->state();
    PushAcquired(L);
    other.PushAcquired(L);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

lua_State* LuaHandle::Unavailable(const char* use) const {
    if (mSlot) WarnOnce("outlived its Lua environment", use);
    return nullptr;
}

void LuaHandle::WarnOnce(const char* problem, const char* use) const {
    if (mSlot->warned.exchange(true)) return;
    Debug::LogWarning(std::string("Lua handle ") + problem + ", ignored: " + use);
}

}  // namespace engine
