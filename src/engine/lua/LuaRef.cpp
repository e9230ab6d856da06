/*
 * Turns a held Lua value into a typed object pointer by pushing it, reading its box and popping
 * it.
 */
#include "engine/lua/LuaRef.h"

#include "engine/lua/LuaBox.h"

namespace engine {

void* LuaRef::AsClass(const LuaClassInfo& type) const {
    lua_State* L = Acquire("LuaRef.As");
    if (!L) return nullptr;
    PushAcquired(L);
    const LuaBox* box = LuaBox::From(L, -1);
    void* object = box && box->IsAlive() ? box->Cast(type) : nullptr;
    lua_pop(L, 1);
    return object;
}

}  // namespace engine
