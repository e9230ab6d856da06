#include "core/script/ScriptHostCallLua.h"

#include <filesystem>
#include <memory>

#include "core/script/LuaModule.h"
#include "core/script/LuaProxy.h"
#include "core/io/PathUtil.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Weak.h"

namespace Qolibs {
namespace {

engine::Routine BootRoutine(engine::Weak<ScriptHostCallLua> host) {
    co_await engine::WaitForSeconds{1.0f};
    LuaProxy::Init();
    const engine::LuaValue result = LuaProxy::CallScriptAbsPath(ScriptHostCallLua::GetLuaScriptPath(host->luaPath));
    const auto* table = std::get_if<engine::LuaTable>(&result);
    if (table == nullptr) co_return;
    engine::LuaEnv* env = LuaModule::Instance().Env();
    engine::LuaRef go = env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(host->gameObject()));
    LuaProxy::CallFunction(*table, "setup", {*table, go});
}

}  // namespace

std::string ScriptHostCallLua::GetLuaScriptPath(const std::string& luaPath) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(PathUtil::GetPersistentAssetsWPath(luaPath), ec)) {
        return PathUtil::GetPersistentAssetsRPath(luaPath);
    }
    return PathUtil::GetStreamingAssetsPath(luaPath);
}

void ScriptHostCallLua::Start() { StartCoroutine(BootRoutine(engine::Weak<ScriptHostCallLua>(this))); }

}  // namespace Qolibs
