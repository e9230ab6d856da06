#pragma once
// The C functions Lua calls on class tables, instances, enum tables and overloaded names. The
// installer builds each closure with the upvalues listed here.
#include "lua.h"

namespace engine {

class LuaMetamethods {
public:
    // __index of a methods table or of an enum's values: whatever is not there is misspelt.
    // Upvalue: the class (enum) name.
    static int MissingMember(lua_State* L);
    // __index when there are properties. Upvalues: the table to look in first (methods; nil for
    // class tables), the getters, the class name, and whether getters take the object.
    static int IndexMember(lua_State* L);
    // __newindex. Upvalues: the setters (false for a read-only property), the methods (or nil),
    // the class name, and whether setters take the object.
    static int AssignMember(lua_State* L);
    // __newindex of an enum table. Upvalue: the enum name.
    static int ReadOnlyEnum(lua_State* L);
    // __pairs of an enum table. Upvalues: next, the values table.
    static int EnumPairs(lua_State* L);
    // __eq: two userdata for the same object are equal, whatever class they were pushed as.
    static int BoxEquals(lua_State* L);
    // __gc: deletes the objects Lua owns.
    static int BoxCollect(lua_State* L);
    // The global IsNull(x): nil, or an object that was destroyed.
    static int IsNull(lua_State* L);
    // Calls the overload chosen by argument count: the exact count, else the variadic overload
    // with the most fixed arguments that are given. Several of the exact count are told apart by
    // the kinds of the arguments: the first, in registration order, that accepts them all; none
    // raises an error naming the member. The chosen overload runs in place, on this call's stack
    // (no second call through Lua). Upvalues: the leading values not counted (self, class
    // table), the qualified name, the number of overloads, then per overload its shape
    // (arity * 2 + variadic), its argument check and its direct call (light userdata), and its
    // callable's bytes.
    static int DispatchOverload(lua_State* L);
};

}  // namespace engine
