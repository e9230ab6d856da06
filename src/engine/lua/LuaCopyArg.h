#pragma once
// An argument that crosses into Lua as a copy Lua owns (a vector, a colour), for calls into
// scripts that pass values the script may keep after the call returns.
#include <memory>

#include "engine/lua/LuaThunks.h"

namespace engine {

template <class T>
struct LuaCopyArg {
    T value;
};

template <class T>
struct LuaStack<LuaCopyArg<T>> {
    static void Push(lua_State* L, const LuaCopyArg<T>& arg) { LuaPushResult(L, std::make_unique<T>(arg.value)); }
};

}  // namespace engine
