#include "core/script/LuaUtil.h"

#include <algorithm>

#include "core/io/PathUtil.h"

namespace Qolibs {

std::string LuaUtil::ModulePath(std::string luaName) {
    if (luaName.ends_with(".lua")) luaName.erase(luaName.rfind('.'));
    std::replace(luaName.begin(), luaName.end(), '.', '/');
    return luaName;
}

std::string LuaUtil::GetPersistentLuaPath(const std::string& luaName) {
    const std::string module = ModulePath(luaName);
    std::string path(LuaScriptRootPath);
    if (!module.empty()) path += module + ".lua";
    return PathUtil::GetPersistentAssetsRPath(path);
}

std::string LuaUtil::GetStreamingLuaPath(const std::string& luaName) {
    const std::string module = ModulePath(luaName);
    std::string path(LuaScriptRootName);
    if (!module.empty()) path += "/" + module + ".lua";
    return PathUtil::GetStreamingAssetsPath(path);
}

bool LuaUtil::IsLuaCallValid(const engine::LuaFunction& luaCall) { return luaCall.IsValid(); }

}  // namespace Qolibs
