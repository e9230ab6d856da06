#include "core/script/LuaProxy.h"

#include "core/script/LuaModule.h"

namespace Qolibs {

void LuaProxy::Init() { LuaModule::Instance().Init(); }
void LuaProxy::Reset() { LuaModule::Instance().Reset(); }

engine::LuaValue LuaProxy::CallScript(const std::string& name) { return LuaModule::Instance().CallScript(name); }

engine::LuaValue LuaProxy::CallScriptAbsPath(const std::string& path) {
    return LuaModule::Instance().CallScriptAbsPath(path);
}

std::optional<engine::LuaArgs> LuaProxy::CallFunction(std::string_view name, const engine::LuaArgs& args) {
    return LuaModule::Instance().CallFunction(name, args);
}

std::optional<engine::LuaArgs> LuaProxy::CallFunction(const engine::LuaTable& table, std::string_view name,
                                                      const engine::LuaArgs& args) {
    return LuaModule::Instance().CallFunction(table, name, args);
}

engine::LuaTable LuaProxy::CreateLuaTable() { return LuaModule::Instance().CreateLuaTable(); }

}  // namespace Qolibs
