#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/lua/LuaFunction.h"

namespace Qolibs {

// Maps module names to script files and tells whether a script callback is still alive.
class LuaUtil {
public:
    static constexpr std::string_view LuaScriptRootName = "LuaScripts";
    static constexpr std::string_view LuaScriptRootPath = "LuaScripts/";

    // ui.login.main -> <persistent read root>/GameRes/LuaScripts/ui/login/main.lua
    static std::string GetPersistentLuaPath(const std::string& luaName);
    // ui.login.main -> <streaming root>/LuaScripts/ui/login/main.lua
    static std::string GetStreamingLuaPath(const std::string& luaName);

    static bool IsLuaCallValid(const engine::LuaFunction& luaCall);
    template <class Sig>
    static bool IsLuaCallValid(const std::function<Sig>& luaCall) {
        if (!luaCall) return false;
        return engine::LuaFunction::IsCallbackAlive(luaCall);
    }

private:
    static std::string ModulePath(std::string luaName);
};

}  // namespace Qolibs
