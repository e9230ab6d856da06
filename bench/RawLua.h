#pragma once
// Hand-written Lua C API calls, the references the binding's own calls are measured against.
#include "lauxlib.h"
#include "lua.h"

namespace qobench {

inline int RawTraceback(lua_State* L) {
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// Calls the function behind registry reference `function` with the value behind `argument`,
// protected by a traceback handler, as the binding calls a script's function; false on an error,
// whose message is then on top of the stack.
inline bool RawPcall(lua_State* L, int function, int argument) {
    lua_pushcfunction(L, &RawTraceback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    lua_rawgeti(L, LUA_REGISTRYINDEX, argument);
    const bool ok = lua_pcall(L, 1, 0, -3) == LUA_OK;
    if (ok) lua_settop(L, 0);
    return ok;
}

}  // namespace qobench
