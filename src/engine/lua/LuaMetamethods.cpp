/*
 * Resolves what a script does with bound names and objects: reading and assigning members,
 * comparing, collecting, testing for null and choosing overloads. The member functions take their
 * tables and names from upvalues, look keys up raw so that no further metamethod runs, and end in
 * a Lua error when nothing matches. Overload choice rests on ChooseByCount, which IndexByCount
 * runs ahead of time for small counts and DispatchOverload runs again when that index gives no
 * single entry.
 */
#include "engine/lua/LuaMetamethods.h"

#include "engine/lua/LuaBox.h"
#include "lauxlib.h"

namespace engine {
namespace {

int RaiseNoMember(lua_State* L, int nameUpvalue, int keyIndex) {
    // luaL_tolstring pushes a converted copy, so a key that is not a string can be named too and
    // the original stays unchanged.
    const char* key = luaL_tolstring(L, keyIndex, nullptr);
    return luaL_error(L, "%s has no member '%s'", lua_tostring(L, lua_upvalueindex(nameUpvalue)), key);
}

// The exact count, else the variadic overload with the most fixed arguments given; `exact`
// counts the entries of the exact count (more than one: the kinds of the arguments decide).
const LuaOverloads::Entry* ChooseByCount(std::span<const LuaOverloads::Entry> entries, int given, int& exact) {
    const LuaOverloads::Entry* chosen = nullptr;
    int bestVariadic = -1;
    for (const LuaOverloads::Entry& entry : entries) {
        if (!entry.variadic && entry.arity == given) {
            ++exact;
            // The first exact entry replaces a variadic one found earlier; later exact ones only
            // raise the count. Given 2 arguments, a variadic entry of arity 1 followed by a fixed
            // one of arity 2 ends with the fixed one.
            if (!chosen || exact == 1) chosen = &entry;
        } else if (entry.variadic && entry.arity <= given && entry.arity > bestVariadic && exact == 0) {
            // The strict comparison leaves the earlier of two variadic entries with equal arity in
            // place.
            bestVariadic = entry.arity;
            chosen = &entry;
        }
    }
    return chosen;
}

}  // namespace

int LuaMetamethods::MissingMember(lua_State* L) { return RaiseNoMember(L, 1, 2); }

int LuaMetamethods::IndexMember(lua_State* L) {
    if (lua_istable(L, lua_upvalueindex(1))) {
        lua_pushvalue(L, 2);
        if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
        lua_pop(L, 1);
    }
    // Getters come second, so a method hides a property of the same name.
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TFUNCTION) {
        const bool withObject = lua_toboolean(L, lua_upvalueindex(4));
        if (withObject) lua_pushvalue(L, 1);
        lua_call(L, withObject ? 1 : 0, 1);
        return 1;
    }
    return RaiseNoMember(L, 3, 2);
}

int LuaMetamethods::AssignMember(lua_State* L) {
    lua_pushvalue(L, 2);
    const int setter = lua_rawget(L, lua_upvalueindex(1));
    // A function is a setter to call; a boolean marks a property that exists but cannot be
    // written; anything else means there is no such property.
    if (setter == LUA_TFUNCTION) {
        const bool withObject = lua_toboolean(L, lua_upvalueindex(4));
        if (withObject) lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, withObject ? 2 : 1, 0);
        return 0;
    }
    const char* name = lua_tostring(L, lua_upvalueindex(3));
    const char* key = luaL_tolstring(L, 2, nullptr);
    if (setter == LUA_TBOOLEAN) return luaL_error(L, "%s.%s is read-only", name, key);
    // Only chooses the clearer error: a key that names a method is told apart from an unknown one.
    if (lua_istable(L, lua_upvalueindex(2))) {
        lua_pushvalue(L, 2);
        if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL)
            return luaL_error(L, "%s:%s is a method and cannot be assigned", name, key);
    }
    return RaiseNoMember(L, 3, 2);
}

int LuaMetamethods::ReadOnlyEnum(lua_State* L) {
    return luaL_error(L, "%s is read-only", lua_tostring(L, lua_upvalueindex(1)));
}

int LuaMetamethods::EnumPairs(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushnil(L);
    return 3;
}

int LuaMetamethods::BoxEquals(lua_State* L) {
    const LuaBox* a = LuaBox::From(L, 1);
    const LuaBox* b = LuaBox::From(L, 2);
    bool same = false;
    if (a && b && a->object && b->object) {
        // The boxes may hold one object under different classes, where the pointers can differ, so
        // each is cast to the other's type; one match is enough. Empty boxes never match here.
        same = a->type->CastTo(a->object, *b->type) == b->object || b->type->CastTo(b->object, *a->type) == a->object;
    }
    lua_pushboolean(L, same);
    return 1;
}

int LuaMetamethods::BoxCollect(lua_State* L) {
    LuaBox* box = LuaBox::From(L, 1);
    // The lifeline is released whether or not Lua owns the object; the object itself goes only
    // when the box has a destroy function.
    if (box && box->lifeline) {
        delete box->lifeline;
        box->lifeline = nullptr;
    }
    if (box && box->destroy && box->object) {
        void* object = box->object;
        // Cleared before destroy runs, so that a second collection, or code destroy reaches, finds
        // an empty box and does not destroy twice.
        box->object = nullptr;
        box->destroy(object);
    }
    return 0;
}

int LuaMetamethods::IsNull(lua_State* L) {
    const LuaBox* box = LuaBox::From(L, 1);
    // A value that is no box, such as a number or a plain table, gives false.
    lua_pushboolean(L, lua_isnoneornil(L, 1) || (box && !box->IsAlive()));
    return 1;
}

int LuaMetamethods::DispatchOverload(lua_State* L) {
    auto& overloads = *static_cast<LuaOverloads*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::span<LuaOverloads::Entry> entries = overloads.entries();
    // With self on the stack shift is 1: obj:f(1, 2) has a top of 3 and gives 2. Too few values
    // make this negative, hence the lower bound below.
    const int given = lua_gettop(L) - overloads.shift;
    if (given >= 0 && given < LuaOverloads::kIndexedCounts) {
        const int slot = overloads.byCount[given];
        // Both markers are negative, so kByKinds and kNoEntry fall through to the scan, as do
        // counts from kIndexedCounts up.
        if (slot >= 0) {
            const LuaOverloads::Entry& entry = entries[static_cast<std::size_t>(slot)];
            return entry.direct(L, entry.payload);
        }
    }
    int exact = 0;
    const LuaOverloads::Entry* chosen = ChooseByCount(entries, given, exact);
    // One of the count is called as it is: its own conversions name the argument that is wrong.
    if (exact > 1) {
        chosen = nullptr;
        for (const LuaOverloads::Entry& entry : entries) {
            // Checking starts just past the values that shift leaves out. The first entry that
            // accepts wins, so registration order settles overlaps.
            if (!entry.variadic && entry.arity == given && entry.accepts(L, overloads.shift + 1)) {
                chosen = &entry;
                break;
            }
        }
        if (!chosen)
            return luaL_error(L, "no overload of '%s' takes these %d argument(s)", lua_tostring(L, lua_upvalueindex(2)),
                              given);
    }
    if (!chosen)
        return luaL_error(L, "no overload of '%s' takes %d argument(s)", lua_tostring(L, lua_upvalueindex(2)), given);
    return chosen->direct(L, chosen->payload);
}

void LuaOverloads::IndexByCount() {
    const std::span<Entry> all = entries();
    for (int given = 0; given < kIndexedCounts; ++given) {
        int exact = 0;
        const Entry* chosen = ChooseByCount(all, given, exact);
        // Fixed arities 1, 2, 2 and then a variadic entry of arity 0 give slot 3 for no arguments,
        // 0 for one, kByKinds for two and 3 from three up.
        byCount[given] = exact > 1           ? kByKinds
                         : chosen == nullptr ? kNoEntry
                                             : static_cast<std::int16_t>(chosen - all.data());
    }
}

}  // namespace engine
