#include "engine/lua/LuaBox.h"

namespace engine {

void LuaBox::Push(lua_State* L, void* object, const LuaClassInfo& type, Destroy destroy) {
    *static_cast<LuaBox*>(lua_newuserdatauv(L, sizeof(LuaBox), 0)) = LuaBox{kMagic, object, &type, destroy};
    // A class that was never registered has no metatable: the box still converts and tests for
    // IsNull, but offers no members.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &type) == LUA_TTABLE)
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

}  // namespace engine
