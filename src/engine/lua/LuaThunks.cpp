/*
 * Holds the error paths the generated thunks share: wording argument and self errors, and carrying
 * a caught exception's message out of its catch block. LuaKeepPending stores the text, then
 * LuaRaisePending raises it on the same thread.
 */
#include "engine/lua/LuaThunks.h"

#include <exception>
#include <string>

#include "lauxlib.h"

namespace engine {
namespace {

const char* CalleeName(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    return name ? name : "?";
}

const char* TypeName(lua_State* L, int index) {
    if (const LuaBox* box = LuaBox::From(L, index)) return box->type->name.c_str();
    return luaL_typename(L, index);
}

std::string& PendingMessage() {
    static thread_local std::string message;
    return message;
}

}  // namespace

// With self at index 1 and a shift of 1, a bad value at index 2 is reported as argument #1.
void LuaArgError(lua_State* L, int index, int shift, const char* expected) {
    luaL_error(L, "bad argument #%d to '%s' (%s expected, got %s)", index - shift, CalleeName(L), expected,
               TypeName(L, index));
    std::terminate();  // luaL_error does not return
}

void LuaKeepPending(const char* message) { PendingMessage() = message; }

void LuaRaisePending(lua_State* L) {
    std::string& message = PendingMessage();
    // Lua takes its own copy before the clear, which must itself precede lua_error because nothing
    // after that runs.
    lua_pushlstring(L, message.data(), message.size());
    message.clear();
    lua_error(L);
    std::terminate();  // lua_error does not return
}

void* LuaCheckSelf(lua_State* L, const LuaClassInfo& type) {
    const LuaBox* box = LuaBox::From(L, 1);
    void* object = box ? box->Cast(type) : nullptr;
    if (!object)
        luaL_error(L, "bad self for '%s' (%s expected, got %s)", CalleeName(L), type.name.c_str(), TypeName(L, 1));
    // box cannot be null here: that case left object null and raised the error above.
    if (!box->IsAlive()) luaL_error(L, "'%s' called on a destroyed %s", CalleeName(L), box->type->name.c_str());
    return object;
}

}  // namespace engine
