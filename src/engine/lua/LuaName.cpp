/*
 * Pushes the kept string while it belongs to L's environment, else makes one by length, since a
 * string_view need not be terminated, and keeps that.
 */
#include "engine/lua/LuaName.h"

namespace engine {

void LuaName::Push(lua_State* L) {
    if (mKept.BelongsTo(L)) {
        mKept.Push(L);
        return;
    }
    lua_pushlstring(L, mName.data(), mName.size());
    mKept = LuaHandle::FromStack(L, -1);
}

}  // namespace engine
