/*
 * Reads and writes fields of a held table and copies out its pairs. Field access goes through
 * small C functions run by a LuaCallFrame, because lua_gettable and lua_settable can invoke
 * metamethods and raise errors. Pairs uses lua_next, which ignores metamethods.
 */
#include "engine/lua/LuaTable.h"

#include "engine/lua/LuaStackGuard.h"
#include "engine/lua/LuaValue.h"

namespace engine {
namespace {

// Expects the table at 1 and the key on top, which lua_gettable replaces with the result.
int GetFieldProtected(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int SetFieldProtected(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}

void PushKey(lua_State* L, std::string_view key) { lua_pushlstring(L, key.data(), key.size()); }
void PushKey(lua_State* L, std::int64_t index) { lua_pushinteger(L, index); }

}  // namespace

template <class K>
void LuaTable::PushField(LuaCallFrame& frame, K key) const {
    lua_State* L = frame.State();
    lua_pushcfunction(L, &GetFieldProtected);
    PushAcquired(L);
    PushKey(L, key);
    frame.Call(2, 1);
}
// The template's body is visible only here, so each key type used from elsewhere needs its own
// instantiation.
template void LuaTable::PushField(LuaCallFrame&, std::string_view) const;
template void LuaTable::PushField(LuaCallFrame&, std::int64_t) const;

template <class K>
void LuaTable::SetField(K key, const LuaValue& value) const {
    lua_State* L = Acquire("LuaTable.Set");
    if (!L) return;
    // Four slots cover the function, the table, the key and the value.
    LuaCallFrame frame(L, 4);
    lua_pushcfunction(L, &SetFieldProtected);
    PushAcquired(L);
    PushKey(L, key);
    LuaStack<LuaValue>::Push(L, value);
    frame.Call(3, 0);
}

std::string LuaTable::TypeNameAt(lua_State* L, int index) { return lua_typename(L, lua_type(L, index)); }

LuaValue LuaTable::Get(std::string_view key) const { return GetAs<LuaValue>(key); }
LuaValue LuaTable::Get(std::int64_t index) const { return GetAs<LuaValue>(index); }
void LuaTable::Set(std::string_view key, const LuaValue& value) const { SetField(key, value); }
void LuaTable::Set(std::int64_t index, const LuaValue& value) const { SetField(index, value); }

std::vector<std::pair<LuaValue, LuaValue>> LuaTable::Pairs() const {
    std::vector<std::pair<LuaValue, LuaValue>> pairs;
    lua_State* L = Acquire("LuaTable.Pairs");
    if (!L) return pairs;
    // A walk calls nothing, so it needs no call frame: only the stack put back on every way out.
    const LuaStackGuard guard(L, lua_gettop(L));
    PushAcquired(L);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        LuaValue key;
        LuaValue value;
        // Reading the key leaves its slot unchanged, as lua_next requires: the conversion calls
        // lua_tolstring only on real strings, never on number keys.
        LuaStack<LuaValue>::Get(L, -2, key);
        LuaStack<LuaValue>::Get(L, -1, value);
        pairs.emplace_back(std::move(key), std::move(value));
        // Only the value goes; the key stays on top for lua_next to continue from.
        lua_pop(L, 1);
    }
    return pairs;
}

}  // namespace engine
