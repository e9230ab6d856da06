#pragma once
// Puts a Lua stack back to a height on whatever path leaves the scope: a thrown exception or a
// Lua error (itself a C++ throw in this build) as well as a return. Keep() lets what was pushed
// stay, for a builder that succeeded. Thread and ownership are the stack's: the guard only
// remembers the height; a null state guards nothing.
#include "lua.h"

namespace engine {

class LuaStackGuard {
public:
    LuaStackGuard(lua_State* L, int top) : mState(L), mTop(top) {}
    ~LuaStackGuard() {
        if (mState) lua_settop(mState, mTop);
    }
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

    void Keep() { mState = nullptr; }

private:
    lua_State* mState;
    int mTop;
};

}  // namespace engine
