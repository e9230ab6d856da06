#pragma once
// Builds the registry's bindings inside one environment: a metatable per class (methods table as
// __index, properties and misspelt names handled by fallbacks), class tables and enum tables at
// their namespace paths, and the global IsNull. Class tables and enums are placed at once, so that
// scripts find, walk and miss names as with any table; a class's metatable is built when the
// first object of the class is pushed, from the class as registered then. Both raise Lua errors,
// so they run protected (or inside a C function Lua called).
#include "lua.h"

namespace engine {

class LuaClassInfo;
class LuaRegistry;

class LuaInstaller {
public:
    static void Install(lua_State* L, const LuaRegistry& registry);
    // Pushes the environment's metatable of a class installed into it, building it on first use;
    // false, with nothing pushed, for a class that was not registered when the environment was made.
    static bool PushMetatable(lua_State* L, const LuaClassInfo& info);
};

}  // namespace engine
