#include "engine/lua/LuaCallFrame.h"

#include <string>

#include "engine/lua/LuaException.h"
#include "lauxlib.h"

namespace engine {

void LuaCallFrame::ThrowOverflow() { throw LuaException("Lua stack overflow", ""); }

void LuaCallFrame::Load(const char* data, std::size_t size, const char* chunkName) {
    const int status = luaL_loadbufferx(mState, data, size, chunkName, "t");
    mHeight = 2;  // the handler and the chunk or the error
    if (status != LUA_OK) Throw(status);
}

int LuaCallFrame::Traceback(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING && lua_type(L, 1) != LUA_TNUMBER) {
        if (!luaL_callmeta(L, 1, "__tostring") || lua_type(L, -1) != LUA_TSTRING)
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    luaL_traceback(L, L, nullptr, 1);
    lua_rawseti(L, -2, 2);
    return 1;
}

void LuaCallFrame::DropUnfinishedCall() {
    // The topmost handler is this frame's: inner frames are gone, and a value pushed for the call
    // is the handler only when a script fished it out of the debug library. Then the scan stops
    // short and leaves values behind, but never takes one from below the frame.
    for (int index = lua_gettop(mState); index > 0; --index) {
        if (lua_tocfunction(mState, index) == &Traceback) {
            lua_settop(mState, index - 1);
            return;
        }
    }
}

void LuaCallFrame::Throw(int status) {
    std::string message;
    std::string traceback;
    // Only run-time errors pass the handler; syntax and memory errors arrive as plain text.
    if (status == LUA_ERRRUN && lua_istable(mState, -1)) {
        lua_rawgeti(mState, -1, 1);
        lua_rawgeti(mState, -2, 2);
        mHeight += 2;
        if (const char* text = lua_tostring(mState, -2)) message = text;
        if (const char* text = lua_tostring(mState, -1)) traceback = text;
    } else if (const char* text = lua_tostring(mState, -1)) {
        message = text;
    } else {
        message = "(error object is not a string)";
    }
    throw LuaException(std::move(message), std::move(traceback));
}

}  // namespace engine
