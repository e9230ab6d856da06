#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

// The static calls through which every subsystem reaches Lua.
class LuaProxy {
public:
    static void Init();
    static void Reset();
    static engine::LuaValue CallScript(const std::string& name);
    static engine::LuaValue CallScriptAbsPath(const std::string& path);
    static std::optional<engine::LuaArgs> CallFunction(std::string_view name, const engine::LuaArgs& args = {});
    static std::optional<engine::LuaArgs> CallFunction(const engine::LuaTable& table, std::string_view name,
                                                       const engine::LuaArgs& args = {});
    static engine::LuaTable CreateLuaTable();
};

}  // namespace Qolibs
