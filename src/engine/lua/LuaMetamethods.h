#pragma once
// The C functions Lua calls on class tables, instances, enum tables and overloaded names. The
// installer builds each closure with the upvalues listed here.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/lua/LuaClassInfo.h"
#include "lua.h"

namespace engine {

// What an overload dispatcher reads in one go from its first upvalue, a userdata: how many
// leading values it does not count, then per overload its shape, its argument check, its direct
// call and a copy of its callable's bytes (a copy, so that registering more later moves nothing
// the closure points at).
struct LuaOverloads {
    struct Entry {
        int arity;
        bool variadic;
        LuaCallable::Accepts accepts;
        LuaCallable::Direct direct;
        alignas(8) std::byte payload[LuaCallable::kMaxPayload];
    };

    static std::size_t SizeFor(int count) {
        return sizeof(LuaOverloads) + sizeof(Entry) * static_cast<std::size_t>(count);
    }
    // The entries follow the header in the same block.
    std::span<Entry> entries() { return {reinterpret_cast<Entry*>(this + 1), static_cast<std::size_t>(count)}; }

    // Per argument count below kIndexedCounts, the entry DispatchOverload would choose by count
    // alone, worked out once when the set is installed: a call then finds its overload without a
    // scan. kByKinds marks a count several entries take (told apart per call by their argument
    // checks), kNoEntry one none takes.
    static constexpr int kIndexedCounts = 8;
    static constexpr std::int16_t kNoEntry = -1;
    static constexpr std::int16_t kByKinds = -2;
    // Fills byCount from the entries; call after the entries are in place.
    void IndexByCount();

    // Small values that LuaBox::From, reading the first 8 bytes of any userdata, never takes
    // for its magic.
    alignas(Entry) int shift;
    int count;
    std::int16_t byCount[kIndexedCounts];
};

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
    // (no second call through Lua). Upvalues: the LuaOverloads (its shift counts self or the
    // class table) and the qualified name, which argument errors name.
    static int DispatchOverload(lua_State* L);
};

}  // namespace engine
