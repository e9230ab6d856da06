/*
 * Exposes AssetsUtils to the scripts as Qolibs.AssetsUtils and pulls in the cache, pool, zip and
 * update bindings. RegisterResourcesLua hands the registry's OnDemand one lambda that holds the
 * whole binding, so the other class families are registered in the same run as AssetsUtils. On the
 * way in, ModulesOf turns a script's table of module numbers into a vector; on the way out,
 * ConfigToLua copies a config into a fresh table, so a script that edits the table leaves the
 * config as it was.
 */
#include "resources/lua/wrap_resources.h"

#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"
#include "resources/AssetsUtils.h"
#include "resources/lua/LuaAssetArgs.h"
#include "resources/update/ZipDownLoadManager.h"
#include "core/script/LuaModule.h"

namespace Qolibs {
namespace {

// Reads keys 1, 2, 3 and so on and stops quietly at the first value that is no number: {3, 5.0,
// "x", 7} gives 3 and 5. An invalid table gives an empty list. The helper of the same name in
// wrap_update.cpp throws on such a value instead.
std::vector<int> ModulesOf(const engine::LuaTable& table) {
    std::vector<int> modules;
    if (!table.IsValid()) return modules;
    for (std::int64_t i = 1;; ++i) {
        const auto value = table.Get<engine::LuaValue>(i);
        if (const auto* n = std::get_if<std::int64_t>(&value)) modules.push_back(static_cast<int>(*n));
        else if (const auto* d = std::get_if<double>(&value)) modules.push_back(static_cast<int>(*d));
        else break;
    }
    return modules;
}

engine::LuaValue ConfigToLua(const AssetsConfigVo* vo) {
    engine::LuaEnv* env = LuaModule::Instance().Env();
    // Both an unknown config and a Lua environment that isn't up reach the script as nil, so it
    // has to test the result before indexing it.
    if (!vo || !env) return std::monostate{};
    engine::LuaTable table = env->NewTable();
    table.Set("ModuleType", static_cast<std::int64_t>(vo->ModuleType));
    table.Set("IsCutInStream", vo->IsCutInStream);
    table.Set("IsStartUpMatchVersion", vo->IsStartUpMatchVersion);
    table.Set("IsWholeInStream", vo->IsWholeInStream);
    table.Set("IsStartupAutoUpdate", vo->IsStartupAutoUpdate);
    for (const bool whole : {false, true}) {
        const auto& list = whole ? vo->WholeResList : vo->CutResList;
        // An absent list leaves its key unset, and the script reads nil for it.
        if (!list) continue;
        engine::LuaArgs entries(list->begin(), list->end());
        table.Set(whole ? "WholeResList" : "CutResList", ListToLua(entries));
    }
    return table;
}

}  // namespace

void RegisterResourcesLua() {
    const engine::LuaModuleScope scope("qo_resources");
    engine::LuaRegistry::Instance().OnDemand([] {
        // The clean-sign methods are registered once per argument count, because a pointer to a
        // member function doesn't carry default arguments; the shorter calls need lambdas of their
        // own.
        engine::LuaRegistry::Instance()
            .Class<AssetsUtils>("Qolibs.AssetsUtils")
            .StaticProperty("Instance", &AssetsUtils::Instance)
            .Method("AddMatchSign", &AssetsUtils::AddMatchSign)
            .Method("DelMatchSign", &AssetsUtils::DelMatchSign)
            .Method("IsHasMatchSign", &AssetsUtils::IsHasMatchSign)
            .Method("AddCleanResSign", [](AssetsUtils* a) { a->AddCleanResSign(); })
            .Method("AddCleanResSign", [](AssetsUtils* a, bool gameRes) { a->AddCleanResSign(gameRes); })
            .Method("AddCleanResSign", &AssetsUtils::AddCleanResSign)
            .Method("DelCleanResSign", [](AssetsUtils* a) { a->DelCleanResSign(); })
            .Method("DelCleanResSign", [](AssetsUtils* a, bool gameRes) { a->DelCleanResSign(gameRes); })
            .Method("DelCleanResSign", &AssetsUtils::DelCleanResSign)
            .Method("IsHasCleanResSign", [](AssetsUtils* a) { return a->IsHasCleanResSign(); })
            .Method("IsHasCleanResSign", [](AssetsUtils* a, bool gameRes) { return a->IsHasCleanResSign(gameRes); })
            .Method("IsHasCleanResSign", &AssetsUtils::IsHasCleanResSign)
            .Method("Init", [](AssetsUtils* a, std::string resSplitType, engine::LuaFunction call) {
                // The lambda holds its own copy of the function handle, since the callback may run
                // after this call has returned. An invalid handle becomes an empty std::function.
                a->Init(resSplitType, call.IsValid() ? std::function<void(bool)>([call](bool ok) { call.Invoke(ok); }) : nullptr);
            })
            .Method("ParseJsonStr", &AssetsUtils::ParseJsonStr)
            .Method("GetJsonStr", [](AssetsUtils* a) { return a->GetJsonStr(); })
            .Method("IsStarUpAutoUpdate", &AssetsUtils::IsStarUpAutoUpdate)
            .Method("GetAssetsModuleType", &AssetsUtils::GetAssetsModuleType)
            .Method("IsStartUpMatchVersion", &AssetsUtils::IsStartUpMatchVersion)
            .Method("IsAssetsInStream", &AssetsUtils::IsAssetsInStream)
            .Method("GetContainResList", [](AssetsUtils* a, bool whole, engine::LuaTable modules) {
                const auto entries = a->GetContainResList(whole, ModulesOf(modules));
                return ListToLua(engine::LuaArgs(entries.begin(), entries.end()));
            })
            .Method("GetAssetsConfigVo", [](AssetsUtils* a, bool whole, std::string name) { return ConfigToLua(a->GetAssetsConfigVo(whole, name)); })
            .Method("CheckAddMatchSign", [](AssetsUtils* a, engine::LuaTable modules) { a->CheckAddMatchSign(ModulesOf(modules)); })
            .Method("CheckDelMatchSign", [](AssetsUtils* a, engine::LuaTable modules) { a->CheckDelMatchSign(ModulesOf(modules)); });
        RegisterResourceCacheLua();
        RegisterPoolLua();

        RegisterZipUpdateLua();

        RegisterUpdateLua();
    });
}

}  // namespace Qolibs
