#include "engine/lua/LuaInstaller.h"

#include <algorithm>
#include <cstring>
#include <string>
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

void PushCallable(lua_State* L, const LuaCallable& callable) {
    PushPayload(L, callable);
    lua_pushlstring(L, callable.qualifiedName.data(), callable.qualifiedName.size());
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
    const std::string_view name = set.overloads.front().qualifiedName;
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, &LuaMetamethods::DispatchOverload, 2);
}

// Sets the value on top at a dotted path below the globals, making namespace tables as needed.
void PlaceAtPath(lua_State* L, const std::string& path) {
    const int value = lua_gettop(L);
    lua_pushglobaltable(L);
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        lua_pushlstring(L, path.data() + start, dot - start);
        const int found = lua_rawget(L, -2);
        if (found == LUA_TNIL) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, path.data() + start, dot - start);
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        } else if (found != LUA_TTABLE) {
            luaL_error(L, "cannot register %s: '%s' is not a table", path.c_str(), lua_tostring(L, -1));
        }
        lua_remove(L, -2);
        start = dot + 1;
    }
    lua_pushstring(L, path.c_str() + start);
    lua_pushvalue(L, value);
    lua_rawset(L, -3);
    lua_settop(L, value - 1);
}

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
        lua_setfield(L, -2, property->name.c_str());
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
        lua_setfield(L, methodTable, set->name.c_str());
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

void InstallClassTable(lua_State* L, const LuaClassInfo& info) {
    std::vector<const LuaProperty*> properties;
    for (const LuaProperty& property : info.staticProperties) properties.push_back(&property);

    lua_newtable(L);
    const int classTable = lua_gettop(L);
    for (const LuaOverloadSet& set : info.statics) {
        PushOverloads(L, set, 0);
        lua_setfield(L, classTable, set.name.c_str());
    }

    lua_newtable(L);
    lua_pushnil(L);
    PushAccessors(L, properties, false);
    lua_pushstring(L, info.name.c_str());
    lua_pushboolean(L, false);
    lua_pushcclosure(L, &LuaMetamethods::IndexMember, 4);
    lua_setfield(L, -2, "__index");

    PushAccessors(L, properties, true);
    lua_pushnil(L);
    lua_pushstring(L, info.name.c_str());
    lua_pushboolean(L, false);
    lua_pushcclosure(L, &LuaMetamethods::AssignMember, 4);
    lua_setfield(L, -2, "__newindex");

    if (!info.constructors.empty()) {
        PushOverloads(L, info.constructors.front(), 1);
        lua_setfield(L, -2, "__call");
    }
    lua_setmetatable(L, classTable);
    PlaceAtPath(L, info.name);
}

void InstallEnum(lua_State* L, const LuaEnumInfo& info) {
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
    lua_newtable(L);
    lua_createtable(L, 0, 3);
    lua_pushvalue(L, values);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, info.name.c_str());
    lua_pushcclosure(L, &LuaMetamethods::ReadOnlyEnum, 1);
    lua_setfield(L, -2, "__newindex");
    lua_getglobal(L, "next");
    lua_pushvalue(L, values);
    lua_pushcclosure(L, &LuaMetamethods::EnumPairs, 2);
    lua_setfield(L, -2, "__pairs");
    lua_setmetatable(L, -2);
    PlaceAtPath(L, info.name);
    lua_settop(L, values - 1);
}

}  // namespace

void LuaInstaller::Install(lua_State* L, const LuaRegistry& registry) {
    for (LuaClassInfo* info : registry.Classes()) {
        info->checksAlive = info->HasAliveCheck();
        // A mark: the metatable itself is built when the first object of the class arrives, since
        // a run reaches few of the classes and scripts see a metatable only through an object.
        lua_pushboolean(L, true);
        lua_rawsetp(L, LUA_REGISTRYINDEX, info);
    }
    for (const LuaClassInfo* info : registry.Classes()) {
        if (info->exposed) InstallClassTable(L, *info);
    }
    for (const LuaEnumInfo* info : registry.Enums()) InstallEnum(L, *info);
    lua_register(L, "IsNull", &LuaMetamethods::IsNull);
}

bool LuaInstaller::PushMetatable(lua_State* L, const LuaClassInfo& info) {
    switch (lua_rawgetp(L, LUA_REGISTRYINDEX, &info)) {
        case LUA_TTABLE:
            return true;
        case LUA_TBOOLEAN:
            lua_pop(L, 1);
            BuildMetatable(L, info);
            return true;
        default:
            lua_pop(L, 1);
            return false;
    }
}

}  // namespace engine
