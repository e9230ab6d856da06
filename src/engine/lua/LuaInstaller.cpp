#include "engine/lua/LuaInstaller.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaMetamethods.h"
#include "engine/lua/LuaRegistry.h"
#include "lauxlib.h"

namespace engine {
namespace {

void PushPayload(lua_State* L, const LuaCallable& callable) {
    // At least 8 bytes, as LuaBox::From relies on.
    const std::size_t size = std::max<std::size_t>(callable.payload.size(), 8);
    void* payload = lua_newuserdatauv(L, size, 0);
    std::memset(payload, 0, size);
    std::memcpy(payload, callable.payload.data(), callable.payload.size());
}

// "Qolibs.ResMgr:Load", the name a thunk's errors give.
void PushQualifiedName(lua_State* L, const LuaCallable& callable) {
    if (callable.separator == '\0')
        lua_pushstring(L, callable.className);
    else
        lua_pushfstring(L, "%s%c%s", callable.className, callable.separator, callable.memberName);
}

void PushCallable(lua_State* L, const LuaCallable& callable) {
    PushPayload(L, callable);
    PushQualifiedName(L, callable);
    lua_pushcclosure(L, callable.thunk, 2);
}

void PushOverloads(lua_State* L, const LuaOverloadSet& set, int shift) {
    if (set.overloads.size() == 1) {
        PushCallable(L, set.overloads.front());
        return;
    }
    const int count = static_cast<int>(set.overloads.size());
    auto* overloads = static_cast<LuaOverloads*>(lua_newuserdatauv(L, LuaOverloads::SizeFor(count), 0));
    overloads->shift = shift;
    overloads->count = count;
    std::size_t i = 0;
    for (LuaOverloads::Entry& entry : overloads->entries()) {
        const LuaCallable& callable = set.overloads[i++];
        entry = {callable.arity, callable.variadic, callable.accepts, callable.direct, {}};
        std::memcpy(entry.payload, callable.payload.data(), callable.payload.size());
    }
    overloads->IndexByCount();
    PushQualifiedName(L, set.overloads.front());
    lua_pushcclosure(L, &LuaMetamethods::DispatchOverload, 2);
}

// Sets values at dotted paths below the globals, making namespace tables as needed. The paths of
// one namespace mostly follow each other, so the last namespace's table is kept at hand, in a
// stack slot of its own. A value placed at a namespace's own path (or above it) replaces no table
// kept at hand: its own namespace, above that path, is the one kept from then on.
class PathPlacer {
public:
    explicit PathPlacer(lua_State* L) : L(L) {
        lua_pushnil(L);
        mSlot = lua_gettop(L);
    }

    // Sets the value on top at `path` and pops it. `path` must outlive the placer.
    void Place(std::string_view path) {
        const int value = lua_gettop(L);
        const std::size_t lastDot = path.rfind('.');
        const std::string_view space = lastDot == std::string_view::npos ? std::string_view() : path.substr(0, lastDot);
        if (!mHasSpace || space != mSpace) {
            PushNamespace(path, space);
            lua_replace(L, mSlot);
            mSpace = space;
            mHasSpace = true;
        }
        const std::string_view key = path.substr(space.empty() ? 0 : lastDot + 1);
        lua_pushlstring(L, key.data(), key.size());
        lua_pushvalue(L, value);
        lua_rawset(L, mSlot);
        lua_settop(L, value - 1);
    }

private:
    // Pushes the table at `space` (the globals when empty), made where missing.
    void PushNamespace(std::string_view path, std::string_view space) {
        lua_pushglobaltable(L);
        std::size_t start = 0;
        while (start < space.size()) {
            const std::size_t dot = std::min(space.find('.', start), space.size());
            lua_pushlstring(L, space.data() + start, dot - start);
            const int found = lua_rawget(L, -2);
            if (found == LUA_TNIL) {
                lua_pop(L, 1);
                lua_newtable(L);
                lua_pushlstring(L, space.data() + start, dot - start);
                lua_pushvalue(L, -2);
                lua_rawset(L, -4);
            } else if (found != LUA_TTABLE) {
                luaL_error(L, "cannot register %s: '%s' is not a table", std::string(path).c_str(),
                           lua_tostring(L, -1));
            }
            lua_remove(L, -2);
            start = dot + 1;
        }
    }

    lua_State* L;
    int mSlot;
    std::string_view mSpace;
    bool mHasSpace = false;
};

// Pushes name -> getter (or setter; false for read-only when `setters`).
void PushAccessors(lua_State* L, const std::vector<const LuaProperty*>& properties, bool setters) {
    lua_createtable(L, 0, static_cast<int>(properties.size()));
    for (const LuaProperty* property : properties) {
        if (!setters)
            PushCallable(L, property->getter);
        else if (property->setter)
            PushCallable(L, *property->setter);
        else
            lua_pushboolean(L, false);
        lua_setfield(L, -2, property->name.data());
    }
}

// Builds the class's metatable, records it in the registry and leaves it on the stack.
void BuildMetatable(lua_State* L, const LuaClassInfo& info) {
    luaL_checkstack(L, 12, "no stack left to build a class metatable");
    // Flattened, so that lookup is one table access.
    const std::vector<const LuaOverloadSet*> methods = info.AllMethods();
    const std::vector<const LuaProperty*> properties = info.AllProperties();

    lua_newtable(L);
    const int metatable = lua_gettop(L);
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, metatable, "__name");

    lua_createtable(L, 0, static_cast<int>(methods.size()));
    const int methodTable = lua_gettop(L);
    for (const LuaOverloadSet* set : methods) {
        PushOverloads(L, *set, 1);
        lua_setfield(L, methodTable, set->name.data());
    }
    if (properties.empty()) {
        // The fast shape: __index is the methods table itself.
        lua_createtable(L, 0, 1);
        lua_pushstring(L, info.name.c_str());
        lua_pushcclosure(L, &LuaMetamethods::MissingMember, 1);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, methodTable);
        lua_pushvalue(L, methodTable);
    } else {
        // A table __index would lose the object on the way to a getter: look methods up first,
        // then properties.
        lua_pushvalue(L, methodTable);
        PushAccessors(L, properties, false);
        lua_pushstring(L, info.name.c_str());
        lua_pushboolean(L, true);
        lua_pushcclosure(L, &LuaMetamethods::IndexMember, 4);
    }
    lua_setfield(L, metatable, "__index");

    PushAccessors(L, properties, true);
    lua_pushvalue(L, methodTable);
    lua_pushstring(L, info.name.c_str());
    lua_pushboolean(L, true);
    lua_pushcclosure(L, &LuaMetamethods::AssignMember, 4);
    lua_setfield(L, metatable, "__newindex");

    lua_pushcfunction(L, &LuaMetamethods::BoxEquals);
    lua_setfield(L, metatable, "__eq");
    lua_pushcfunction(L, &LuaMetamethods::BoxCollect);
    lua_setfield(L, metatable, "__gc");

    lua_pushvalue(L, metatable);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &info);
    lua_settop(L, metatable);
}

// Gives the empty class table at `classTable` its statics and its real metatable: static
// accessors, and the constructor as __call.
void FillClassTable(lua_State* L, int classTable, const LuaClassInfo::TableContents& contents) {
    luaL_checkstack(L, 12, "no stack left to fill a class table");
    std::vector<const LuaProperty*> properties;
    for (const LuaProperty& property : contents.staticProperties) properties.push_back(&property);

    // Off with the stub first, so that the statics are plain fields.
    lua_pushnil(L);
    lua_setmetatable(L, classTable);
    for (const LuaOverloadSet& set : contents.statics) {
        PushOverloads(L, set, 0);
        lua_setfield(L, classTable, set.name.data());
    }

    lua_newtable(L);
    lua_pushnil(L);
    PushAccessors(L, properties, false);
    lua_pushstring(L, contents.name.c_str());
    lua_pushboolean(L, false);
    lua_pushcclosure(L, &LuaMetamethods::IndexMember, 4);
    lua_setfield(L, -2, "__index");

    PushAccessors(L, properties, true);
    lua_pushnil(L);
    lua_pushstring(L, contents.name.c_str());
    lua_pushboolean(L, false);
    lua_pushcclosure(L, &LuaMetamethods::AssignMember, 4);
    lua_setfield(L, -2, "__newindex");

    if (!contents.constructors.empty()) {
        PushOverloads(L, contents.constructors.front(), 1);
        lua_setfield(L, -2, "__call");
    }
    lua_setmetatable(L, classTable);
}

// A class table stays empty, under a stub metatable shared by all of them, until a script first
// touches it: a run reaches few of the classes. Each stub metamethod fills the table (and gives it
// its real metatable), then does what the real metatable does. A real metamethod runs in the
// stub's own frame, with the stub's first upvalues set to its own, so that its errors name the
// script's line and the member exactly as when the script reaches it directly.
constexpr int kBorrowedUpvalues = 4;                      // the most a real class-table metamethod has
constexpr int kPendingUpvalue = kBorrowedUpvalues + 1;    // class table -> its LuaClassInfo, until filled
constexpr int kEnvironmentUpvalue = kPendingUpvalue + 1;  // the environment's number
constexpr int kNextUpvalue = kEnvironmentUpvalue + 1;     // a class's __pairs, every enum stub: the next installed

// Fills the class table at index 1, which must be one this environment's stubs await.
void FillOnFirstTouch(lua_State* L) {
    lua_pushvalue(L, 1);
    if (lua_rawget(L, lua_upvalueindex(kPendingUpvalue)) != LUA_TLIGHTUSERDATA)
        luaL_error(L, "a class table's stub metatable used on another table");
    const auto& info = *static_cast<const LuaClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    const auto environment = static_cast<std::uint64_t>(lua_tointeger(L, lua_upvalueindex(kEnvironmentUpvalue)));
    FillClassTable(L, 1, info.TableContentsFor(environment));
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    lua_rawset(L, lua_upvalueindex(kPendingUpvalue));
}

// Runs the real metamethod `event` of the value at `object` (a filled table, or what its real
// metatable reads through) as this C function, on this stack.
int RunRealMetamethod(lua_State* L, int object, const char* event) {
    const int top = lua_gettop(L);
    luaL_getmetafield(L, object, event);
    lua_Debug frame;
    lua_getstack(L, 0, &frame);
    lua_getinfo(L, "f", &frame);  // this stub closure
    for (int i = 1; lua_getupvalue(L, top + 1, i) != nullptr; ++i) lua_setupvalue(L, top + 2, i);
    const lua_CFunction real = lua_tocfunction(L, top + 1);
    lua_settop(L, top);
    return real(L);
}

int StubIndex(lua_State* L) {
    FillOnFirstTouch(L);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, 1) != LUA_TNIL) return 1;
    lua_pop(L, 1);
    return RunRealMetamethod(L, 1, "__index");
}

int StubNewIndex(lua_State* L) {
    FillOnFirstTouch(L);
    lua_pushvalue(L, 2);
    const bool present = lua_rawget(L, 1) != LUA_TNIL;
    lua_pop(L, 1);
    if (!present) return RunRealMetamethod(L, 1, "__newindex");
    // Replacing a static is a plain assignment, as on any field.
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

int StubCall(lua_State* L) {
    FillOnFirstTouch(L);
    return RunRealMetamethod(L, 1, "__call");
}

// What pairs gives for a table without __pairs, which the filled table is.
int StubPairs(lua_State* L) {
    FillOnFirstTouch(L);
    lua_pushvalue(L, lua_upvalueindex(kNextUpvalue));
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

// With the upvalues every stub has, then the `extraUpvalues` values on top of the stack.
void PushStub(lua_State* L, lua_CFunction stub, int pending, int extraUpvalues) {
    for (int i = 0; i < kBorrowedUpvalues; ++i) lua_pushnil(L);
    lua_pushvalue(L, pending);
    lua_pushvalue(L, pending + 1);
    lua_rotate(L, -kEnvironmentUpvalue - extraUpvalues, -extraUpvalues);
    lua_pushcclosure(L, stub, kEnvironmentUpvalue + extraUpvalues);
}

// Pushes a table of `count` tables awaiting their first touch (weak keys: a table a script
// dropped need not be kept), then the environment's number; answers the table's index.
int PushPending(lua_State* L, std::uint64_t environment, int count) {
    lua_createtable(L, 0, count);
    const int pending = lua_gettop(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, pending);
    lua_pushinteger(L, static_cast<lua_Integer>(environment));
    return pending;
}

// Places an empty table under the stub metatable at `stub` at `path`, awaiting its first touch
// as the description `info`, in the pending table at `pending`.
void PlaceAwaiting(lua_State* L, int stub, int pending, const void* info, std::string_view path, PathPlacer& placer) {
    lua_createtable(L, 0, 0);
    lua_pushvalue(L, stub);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_pushlightuserdata(L, const_cast<void*>(info));
    lua_rawset(L, pending);
    placer.Place(path);
}

// Pushes the environment's table of class tables awaiting their first touch, its number, then
// the two stub metatables: for classes with a constructor, then for those without, whose tables
// cannot be called.
void PushStubs(lua_State* L, std::uint64_t environment, int classes) {
    const int pending = PushPending(L, environment, classes);

    lua_createtable(L, 0, 4);
    const int withCall = lua_gettop(L);
    PushStub(L, &StubIndex, pending, 0);
    lua_setfield(L, withCall, "__index");
    PushStub(L, &StubNewIndex, pending, 0);
    lua_setfield(L, withCall, "__newindex");
    lua_getglobal(L, "next");
    PushStub(L, &StubPairs, pending, 1);
    lua_setfield(L, withCall, "__pairs");

    lua_createtable(L, 0, 3);
    for (const char* event : {"__index", "__newindex", "__pairs"}) {
        lua_getfield(L, withCall, event);
        lua_setfield(L, -2, event);
    }
    PushStub(L, &StubCall, pending, 0);
    lua_setfield(L, withCall, "__call");
}

// Places the class's empty table, awaiting its first touch, at its path. Stack: what PushStubs
// pushed, the two stubs at `stubs` and `stubs` + 1.
void InstallClassTable(lua_State* L, LuaClassInfo& info, std::uint64_t environment, int stubs, PathPlacer& placer) {
    info.PlacedInEnvironment(environment);
    PlaceAwaiting(L, info.HasConstructor() ? stubs : stubs + 1, stubs - 2, &info, info.name, placer);
}

// Gives the enum proxy at `proxy` its values and its real metatable, from the enum as the
// environment was made with: reads go to the values (a misspelt name raises), writes raise, pairs
// walks the values with `next` (on the stack's top, popped).
void FillEnumProxy(lua_State* L, int proxy, const LuaEnumInfo::Contents& info) {
    const int next = lua_gettop(L);
    lua_createtable(L, 0, static_cast<int>(info.values.size()));
    const int values = lua_gettop(L);
    for (const auto& [name, value] : info.values) {
        lua_pushinteger(L, value);
        lua_setfield(L, values, name.c_str());
    }
    lua_createtable(L, 0, 1);
    lua_pushstring(L, info.name.c_str());
    lua_pushcclosure(L, &LuaMetamethods::MissingMember, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, values);

    // Scripts see an empty proxy, so that no write reaches the values.
    lua_createtable(L, 0, 3);
    lua_pushvalue(L, values);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, info.name.c_str());
    lua_pushcclosure(L, &LuaMetamethods::ReadOnlyEnum, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, next);
    lua_pushvalue(L, values);
    lua_pushcclosure(L, &LuaMetamethods::EnumPairs, 2);
    lua_setfield(L, -2, "__pairs");
    lua_setmetatable(L, proxy);
    lua_settop(L, next - 1);
}

// An enum's proxy waits for its first touch as a class table does, under one stub metatable of
// the environment's (upvalues: kBorrowedUpvalues, the enums awaiting it, the environment's number,
// the base library's next as installed).
void FillEnumOnFirstTouch(lua_State* L) {
    lua_pushvalue(L, 1);
    if (lua_rawget(L, lua_upvalueindex(kPendingUpvalue)) != LUA_TLIGHTUSERDATA)
        luaL_error(L, "an enum table's stub metatable used on another table");
    const auto& info = *static_cast<const LuaEnumInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    const auto environment = static_cast<std::uint64_t>(lua_tointeger(L, lua_upvalueindex(kEnvironmentUpvalue)));
    lua_pushvalue(L, lua_upvalueindex(kNextUpvalue));
    FillEnumProxy(L, 1, info.ContentsFor(environment));
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    lua_rawset(L, lua_upvalueindex(kPendingUpvalue));
}

int StubEnumIndex(lua_State* L) {
    FillEnumOnFirstTouch(L);
    lua_settop(L, 2);
    luaL_getmetafield(L, 1, "__index");  // the values
    lua_pushvalue(L, 2);
    if (lua_rawget(L, 3) != LUA_TNIL) return 1;
    lua_pop(L, 1);
    return RunRealMetamethod(L, 3, "__index");
}

int StubEnumNewIndex(lua_State* L) {
    FillEnumOnFirstTouch(L);
    return RunRealMetamethod(L, 1, "__newindex");
}

int StubEnumPairs(lua_State* L) {
    FillEnumOnFirstTouch(L);
    return RunRealMetamethod(L, 1, "__pairs");
}

// Pushes the environment's table of enum proxies awaiting their first touch, its number, then
// the enums' stub metatable.
void PushEnumStubs(lua_State* L, std::uint64_t environment, int enums) {
    const int pending = PushPending(L, environment, enums);

    lua_createtable(L, 0, 3);
    const int stub = lua_gettop(L);
    const std::pair<const char*, lua_CFunction> events[] = {
        {"__index", &StubEnumIndex}, {"__newindex", &StubEnumNewIndex}, {"__pairs", &StubEnumPairs}};
    for (const auto& [event, function] : events) {
        lua_getglobal(L, "next");
        PushStub(L, function, pending, 1);
        lua_setfield(L, stub, event);
    }
}

// Places the enum's empty proxy, awaiting its first touch, at its path. Stack: what
// PushEnumStubs pushed, the stub metatable at `stub`.
void InstallEnum(lua_State* L, LuaEnumInfo& info, std::uint64_t environment, int stub, PathPlacer& placer) {
    info.lastEnvironment = environment;
    PlaceAwaiting(L, stub, stub - 2, &info, info.name, placer);
}

// The Lua registry's key of how many of the registry's classes the environment was made with.
const char kInstalledClasses = 0;

}  // namespace

void LuaInstaller::Install(lua_State* L, const LuaRegistry& registry) {
    // Everything made here stays reachable: collecting in between would only mark it early.
    lua_gc(L, LUA_GCSTOP);
    const int base = lua_gettop(L);
    for (LuaClassInfo* info : registry.Classes()) info->checksAlive = info->HasAliveCheck();
    // A class's metatable is built when the first object of the class arrives, since a run reaches
    // few of the classes and scripts see a metatable only through an object.
    lua_pushinteger(L, static_cast<lua_Integer>(registry.Classes().size()));
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kInstalledClasses);
    // Counted on the main thread, as registration.
    static std::uint64_t environments = 0;
    const std::uint64_t environment = ++environments;
    PathPlacer placer(L);
    PushStubs(L, environment, static_cast<int>(registry.Classes().size()));
    const int stubs = lua_gettop(L) - 1;
    for (LuaClassInfo* info : registry.Classes()) {
        if (info->exposed) InstallClassTable(L, *info, environment, stubs, placer);
    }
    lua_settop(L, stubs - 3);
    PushEnumStubs(L, environment, static_cast<int>(registry.Enums().size()));
    const int enumStub = lua_gettop(L);
    for (LuaEnumInfo* info : registry.Enums()) InstallEnum(L, *info, environment, enumStub, placer);
    lua_settop(L, base);
    lua_register(L, "IsNull", &LuaMetamethods::IsNull);
    lua_gc(L, LUA_GCRESTART);
}

bool LuaInstaller::PushMetatable(lua_State* L, const LuaClassInfo& info) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &info) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kInstalledClasses);
    const lua_Integer installed = lua_tointeger(L, -1);
    lua_pop(L, 1);
    if (info.registered == 0 || static_cast<lua_Integer>(info.registered) > installed) return false;
    BuildMetatable(L, info);
    return true;
}

}  // namespace engine
