#pragma once
// Builds the registry's bindings inside one environment: a metatable per class (methods table as
// __index, properties and misspelt names handled by fallbacks), class tables and enum tables at
// their namespace paths, and the global IsNull. Raises Lua errors, so it runs protected.
#include "lua.h"

namespace engine {

class LuaRegistry;

class LuaInstaller {
public:
    static void Install(lua_State* L, const LuaRegistry& registry);
};

}  // namespace engine
