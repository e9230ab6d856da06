#include "engine/lua/LuaEnvState.h"

#include "lauxlib.h"

namespace engine {

void LuaEnvState::Attach(lua_State* L) {
    *static_cast<LuaEnvState**>(lua_getextraspace(L)) = this;
    mState.store(L, std::memory_order_release);
}

lua_State* LuaEnvState::Detach() {
    lua_State* L = mState.exchange(nullptr, std::memory_order_acq_rel);
    std::lock_guard lock(mReleasedMutex);
    mReleased.clear();
    return L;
}

void LuaEnvState::Release(int ref) {
    if (!state()) return;
    std::lock_guard lock(mReleasedMutex);
    mReleased.push_back(ref);
}

void LuaEnvState::FreeReleased(lua_State* L) {
    std::vector<int> released;
    {
        std::lock_guard lock(mReleasedMutex);
        if (mReleased.empty()) return;
        released.swap(mReleased);
    }
    if (!state()) return;
    for (int ref : released) luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

}  // namespace engine
