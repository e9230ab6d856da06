#pragma once
// Builds the registry's bindings inside one environment: a metatable per class (methods table as
// __index, properties and misspelt names handled by fallbacks), class tables and enum tables at
// their namespace paths, and the global IsNull. Class tables and enums are placed at once, so that
// scripts find, walk and miss names as with any table. A class table is filled (statics, static
// accessors, constructor) when a script first reads, writes, calls or walks it, and a class's
// metatable is built when the first object of the class is pushed, each from the class as
// registered then; a class table is the same table before and after. Until then its metatable is
// a stub this environment shares among its class tables. An enum table gets its values the same
// way, when a script first reads, writes or walks it, from the enum as the environment was made
// with. Both raise Lua errors, so they run protected (or inside a C function Lua called).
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
