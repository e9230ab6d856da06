/*
 * Resolves what a script passes for a component: a type name or class table to its registered
 * type, a wrapper to the component behind it. Types are keyed by name and wrappers by class
 * description, in two maps that Add fills together.
 */
#include "engine/lua/LuaComponentTypes.h"

namespace engine {
namespace {

// Pushes the value at a dotted path below the globals, read raw (class tables raise on missing
// members); nil when a step is missing.
void PushPath(lua_State* L, const std::string& path) {
    lua_pushglobaltable(L);
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Checked before each step because lua_rawget needs a table. Each step replaces its
        // parent, so exactly one value is left on the stack.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, step.data(), step.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}

}  // namespace

const LuaComponentTypes::Type* LuaComponentTypes::FromToken(lua_State* L, int index, std::string* typeName) {
    // A relative index would shift once PushPath pushes: -1 would then name the pushed value
    // itself.
    index = lua_absindex(L, index);
    // lua_type is used since lua_isstring also accepts numbers.
    if (lua_type(L, index) == LUA_TSTRING) {
        const auto found = types().find(std::string_view(lua_tostring(L, index)));
        if (found == types().end()) return nullptr;
        if (typeName) *typeName = found->first;
        return &found->second;
    }
    if (!lua_istable(L, index)) return nullptr;
    for (const auto& [name, type] : types()) {
        if (type.wrapper == nullptr) continue;
        PushPath(L, type.wrapper->name);
        // Tables match by identity, so a copy of a class table is not a token. If two type names
        // share a wrapper, the first in name order is returned.
        const bool same = lua_rawequal(L, -1, index);
        lua_pop(L, 1);
        if (same) {
            if (typeName) *typeName = name;
            return &type;
        }
    }
    return nullptr;
}

Component* LuaComponentTypes::ComponentAt(lua_State* L, int index) {
    const LuaBox* box = LuaBox::From(L, index);
    if (box == nullptr || !box->IsAlive()) return nullptr;
    // The lookup is by the box's exact class, which guarantees that the stored function casts the
    // object to its real wrapper type.
    const auto found = components().find(box->type);
    return found == components().end() ? nullptr : found->second(box->object);
}

bool LuaComponentTypes::IsWrapperAt(lua_State* L, int index) {
    const LuaBox* box = LuaBox::From(L, index);
    return box != nullptr && components().contains(box->type);
}

}  // namespace engine
