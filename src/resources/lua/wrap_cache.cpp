// The resource cache for the scripts: every member the scripts reach by name.
#include <memory>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "resources/cache/ResMgr.h"
#include "resources/lua/LuaAssetArgs.h"
#include "resources/lua/wrap_resources.h"

namespace Qolibs {
namespace {

using engine::LuaFunction;
using engine::LuaGameObject;
using engine::LuaTable;
using engine::LuaValue;

ResMgr::ObjectCallback ObjectCallbackOf(const LuaFunction& fn) {
    if (!fn.IsValid()) return nullptr;
    return [fn](const LoadArg& obj) { fn.Invoke(ArgToLua(obj)); };
}

ProgressCallback ProgressOf(const LuaFunction& fn) {
    if (!fn.IsValid()) return nullptr;
    return [fn](float p) { fn.Invoke(static_cast<double>(p)); };
}

std::function<void(engine::GameObject*)> GameObjectCallbackOf(const LuaFunction& fn) {
    if (!fn.IsValid()) return nullptr;
    return [fn](engine::GameObject* go) { fn.Invoke(GameObjectToLua(go)); };
}

LuaValue Serials(const std::vector<std::uint32_t>& serials) {
    engine::LuaArgs values;
    for (const auto sn : serials) values.emplace_back(static_cast<std::int64_t>(sn));
    return ListToLua(values);
}

}  // namespace

void RegisterResourceCacheLua() {
    const engine::LuaModuleScope scope("qo_resources");
    engine::LuaAsset::Register();
    engine::LuaRegistry::Instance()
        .Class<ResMgr>("Qolibs.ResMgr")
        .Constructor<>()
        .StaticProperty("Ins", &ResMgr::Ins)
        .Method("SetRule", &ResMgr::SetRule)
        .Method("ClearRule", &ResMgr::ClearRule)
        // Loaders are native; from the scripts only nil (no loader) can be installed.
        .Method("SetLoader", [](ResMgr* m, LuaValue loader) {
            if (!std::holds_alternative<std::monostate>(loader)) throw std::invalid_argument("SetLoader: only nil can be installed from a script");
            m->SetLoader(nullptr);
        })
        .Method("HaveLoader", &ResMgr::HaveLoader)
        .Method("ReSetupLoader", &ResMgr::ReSetupLoader)
        .Method("LoadStartupRes", &ResMgr::LoadStartupRes)
        .Method("Load", [](ResMgr* m, std::string path) { return AssetToLua(m->Load(path)); })
        .Method("LoadWithPath", [](ResMgr* m, std::string path) { return AssetToLua(m->LoadWithPath(path)); })
        .Method("LoadSprite", [](ResMgr* m, std::string path) { return AssetToLua(m->LoadSprite(path)); })
        .Method("LoadTexture", [](ResMgr* m, std::string path) { return AssetToLua(m->LoadTexture(path)); })
        .Method("LoadAysn", [](ResMgr* m, std::string path, LuaFunction call) { return m->LoadAysn(path, AssetCallback(call)); })
        .Method("LoadAysn", [](ResMgr* m, std::string path, LuaFunction call, LuaValue args) {
            return m->LoadAysn(path, AssetCallback(call), LoadArg(std::move(args)));
        })
        .Method("LoadAysnList", [](ResMgr* m, LuaTable paths, LuaFunction call) {
            ResMgr::ListCallback list;
            if (call.IsValid()) {
                list = [call](const std::vector<engine::AssetPtr>& results) {
                    engine::LuaArgs values;
                    for (const auto& asset : results) values.push_back(AssetToLua(asset));
                    call.Invoke(ListToLua(values));
                };
            }
            return Serials(m->LoadAysnList(PathsOf(paths), list));
        })
        .Method("LoadGO", [](ResMgr* m, std::string path) { return GameObjectToLua(m->LoadGO(path)); })
        .Method("LoadGO01", [](ResMgr* m, std::string path, LuaGameObject* parent, LuaTable pos) {
            return GameObjectToLua(m->LoadGO01(path, TransformOf(parent), VectorOf(pos)));
        })
        .Method("LoadGO02", [](ResMgr* m, std::string path, LuaGameObject* parent, LuaTable pos, LuaTable euler) {
            return GameObjectToLua(m->LoadGO02(path, TransformOf(parent), VectorOf(pos), VectorOf(euler)));
        })
        .Method("LoadGOAysn", [](ResMgr* m, std::string path, LuaFunction call) { return m->LoadGOAysn(path, GameObjectCallbackOf(call)); })
        .Method("UnLoad", &ResMgr::UnLoad)
        .Method("UnLoads", [](ResMgr* m, LuaTable paths) { m->UnLoads(PathsOf(paths)); })
        .Method("LoadScene", [](ResMgr* m, std::string name, std::string path, int mode) {
            m->LoadScene(name, path, static_cast<LoadSceneMode>(mode));
        })
        .Method("LoadSceneAsync", [](ResMgr* m, std::string name, std::string path, LuaFunction call, int mode) {
            m->LoadSceneAsync(name, path, ProgressOf(call), static_cast<LoadSceneMode>(mode));
        })
        .Method("UnLoadSceneAsync", [](ResMgr* m, std::string name, std::string path, LuaFunction call) {
            m->UnLoadSceneAsync(name, path, ProgressOf(call));
        })
        .Method("CancelLoadAsync", &ResMgr::CancelLoadAsync)
        .Method("JustLoadAsync", [](ResMgr* m, std::string path, LuaFunction call, LuaValue arg, bool beRetain) {
            return m->JustLoadAsync(path, AssetCallback(call), LoadArg(std::move(arg)), beRetain);
        })
        .Method("PreLoad", [](ResMgr* m, std::string path, LuaFunction call, LuaValue obj) {
            m->PreLoad(path, ObjectCallbackOf(call), LoadArg(std::move(obj)));
        })
        .Method("PreLoadSprite", &ResMgr::PreLoadSprite)
        .Method("PreLoadList", [](ResMgr* m, LuaTable paths, LuaFunction call, LuaValue obj) {
            m->PreLoadList(PathsOf(paths), ObjectCallbackOf(call), LoadArg(std::move(obj)));
        })
        .Method("PreLoadAsyn", [](ResMgr* m, std::string path, LuaFunction call, LuaValue obj) {
            return m->PreLoadAsyn(path, ObjectCallbackOf(call), LoadArg(std::move(obj)));
        })
        .Method("PreLoadListAsyn", [](ResMgr* m, LuaTable paths, LuaFunction call, LuaValue obj) {
            return Serials(m->PreLoadListAsyn(PathsOf(paths), ObjectCallbackOf(call), LoadArg(std::move(obj))));
        })
        .Method("PreLoadListAsyn01", [](ResMgr* m, LuaTable paths, LuaFunction call, LuaValue obj) {
            ResMgr::ProgressObjectCallback progress;
            if (call.IsValid()) {
                progress = [call](const LoadArg& o, int done, int total) {
                    call.Invoke(ArgToLua(o), static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
                };
            }
            return Serials(m->PreLoadListAsyn01(PathsOf(paths), progress, LoadArg(std::move(obj))));
        })
        .Method("Tick", &ResMgr::Tick)
        .Method("CheckUnLoad", &ResMgr::CheckUnLoad)
        .Method("ForceUnload", [](ResMgr* m, bool all, bool unused, LuaTable keys) { m->ForceUnload(all, unused, PathsOf(keys)); })
        .Method("Clear", &ResMgr::Clear)
        .Method("GetResourceCacheCount", &ResMgr::GetResourceCacheCount)
        .Method("GetResourceAddHistory", &ResMgr::GetResourceAddHistory)
        .Method("GetResourceRemoveHistory", &ResMgr::GetResourceRemoveHistory)
        .Method("UnLoadAssetBundle", &ResMgr::UnLoadAssetBundle)
        .Method("ShaderVariantWarmUp", &ResMgr::ShaderVariantWarmUp)
        .Method("ShaderVariantWarmUpAll", &ResMgr::ShaderVariantWarmUpAll);
}

}  // namespace Qolibs
