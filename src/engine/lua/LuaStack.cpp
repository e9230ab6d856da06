/*
 * Converts single stack slots to and from LuaValue, and a run of slots to and from LuaArgs by
 * repeating the single conversion. Booleans, numbers and strings are copied out, while tables,
 * functions and the remaining types are held through handles.
 */
#include "engine/lua/LuaStack.h"

#include "engine/lua/LuaValue.h"
#include "lauxlib.h"

namespace engine {

bool LuaStack<LuaValue>::Get(lua_State* L, int index, LuaValue& out) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            out = std::monostate{};
            break;
        case LUA_TBOOLEAN:
            out = static_cast<bool>(lua_toboolean(L, index));
            break;
        case LUA_TNUMBER:
            // Lua's two number forms stay distinct: 3 arrives as an integer and 3.0 as a double.
            if (lua_isinteger(L, index))
                out = static_cast<std::int64_t>(lua_tointeger(L, index));
            else
                out = static_cast<double>(lua_tonumber(L, index));
            break;
        case LUA_TSTRING: {
            std::size_t size = 0;
            const char* data = lua_tolstring(L, index, &size);
            out = std::string(data, size);
            break;
        }
        case LUA_TTABLE:
            out = LuaTable(LuaHandle::FromStack(L, index));
            break;
        case LUA_TFUNCTION:
            out = LuaFunction(LuaHandle::FromStack(L, index));
            break;
        default:
            out = LuaRef(LuaHandle::FromStack(L, index));
            break;
    }
    return true;
}

void LuaStack<LuaValue>::Push(lua_State* L, const LuaValue& value) {
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                lua_pushnil(L);
            else
                LuaStack<V>::Push(L, v);
        },
        value);
}

bool LuaStack<LuaArgs>::Get(lua_State* L, int index, LuaArgs& out) {
    // The index must be absolute, since it is compared with the top: index 2 with top 4 takes
    // three values, and index 5 takes none.
    const int top = lua_gettop(L);
    out.clear();
    if (index > top) return true;
    out.reserve(static_cast<std::size_t>(top - index + 1));
    for (int i = index; i <= top; ++i) LuaStack<LuaValue>::Get(L, i, out.emplace_back());
    return true;
}

void LuaStack<LuaArgs>::Push(lua_State* L, const LuaArgs& values) {
    // Spreading needs one slot per value, which may exceed the free slots Lua guarantees; this
    // grows the stack or raises a Lua error.
    luaL_checkstack(L, static_cast<int>(values.size()), "too many values");
    for (const LuaValue& value : values) LuaStack<LuaValue>::Push(L, value);
}

}  // namespace engine
