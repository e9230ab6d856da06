// The scene-object and particle pools for the scripts: the pools' registered members and every
// public member of the particle handle, and the thread component found by name.
#include <memory>

#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "core/script/LuaModule.h"
#include "resources/lua/LuaAssetArgs.h"
#include "resources/lua/LuaParticleHandle.h"
#include "resources/lua/wrap_resources.h"
#include "resources/pool/GOPoolMgr.h"
#include "resources/pool/ParticleMgr.h"
#include "resources/pool/ThreadComponent.h"

namespace Qolibs {
namespace {

using engine::LuaFunction;
using engine::LuaGameObject;
using engine::LuaTable;
using engine::LuaValue;

engine::GameObject* Of(LuaGameObject* go) { return go ? go->get() : nullptr; }

ParticleHandle::StopCall StopCallOf(const LuaValue& value) {
    const auto* fn = std::get_if<LuaFunction>(&value);
    if (!fn) return nullptr;
    return [fn = *fn](const std::string& path) { fn.Invoke(path); };
}

LuaValue HandleToLua(ParticleHandle* handle) {
    engine::LuaEnv* env = LuaModule::Instance().Env();
    if (!handle || !env) return std::monostate{};
    return env->MakeOwnedRef(std::make_unique<LuaParticleHandle>(handle));
}

ParticleMgr::HandleCallback HandleCallbackOf(const LuaFunction& fn) {
    if (!fn.IsValid()) return nullptr;
    return [fn](ParticleHandle* handle) { fn.Invoke(HandleToLua(handle)); };
}



}  // namespace

void RegisterPoolLua() {
    const engine::LuaModuleScope scope("qo_resources");
    engine::LuaRegistry::Instance()
        .Class<GOPoolMgr>("Qolibs.GOPoolMgr")
        .StaticProperty("Instance", &GOPoolMgr::Instance)
        .Property("IsPrintLog", [](GOPoolMgr* p) { return p->IsPrintLog; }, [](GOPoolMgr* p, bool v) { p->IsPrintLog = v; })
        .Method("Setup", [](GOPoolMgr* p, LuaGameObject* root) { p->Setup(TransformOf(root)); })
        .Method("StopPool", &GOPoolMgr::StopPool)
        .Method("GetCountByName", &GOPoolMgr::GetCountByName)
        .Method("Get", [](GOPoolMgr* p, std::string name) { return GameObjectToLua(p->Get(name)); })
        .Method("Get01", [](GOPoolMgr* p, std::string name, LuaGameObject* parent, LuaTable pos) {
            return GameObjectToLua(p->Get01(name, TransformOf(parent), VectorOf(pos)));
        })
        .Method("Get02", [](GOPoolMgr* p, std::string name, LuaGameObject* parent, LuaTable pos, LuaTable euler) {
            return GameObjectToLua(p->Get02(name, TransformOf(parent), VectorOf(pos), VectorOf(euler)));
        })
        .Method("GetAsyc", [](GOPoolMgr* p, std::string name, LuaFunction call) {
            if (!call.IsValid()) return std::uint32_t{0};
            return p->GetAsyc(name, [call](engine::GameObject* go, const LoadArg& arg) { call.Invoke(GameObjectToLua(go), ArgToLua(arg)); });
        })
        .Method("GetAsyc", [](GOPoolMgr* p, std::string name, LuaFunction call, LuaValue arg) {
            if (!call.IsValid()) return std::uint32_t{0};
            return p->GetAsyc(name, [call](engine::GameObject* go, const LoadArg& a) { call.Invoke(GameObjectToLua(go), ArgToLua(a)); },
                              LoadArg(std::move(arg)));
        })
        .Method("CancelAsyc", &GOPoolMgr::CancelAsyc)
        .Method("Recover", [](GOPoolMgr* p, LuaGameObject* obj, std::string name) { p->Recover(Of(obj), name); })
        .Method("RemoveObjs", &GOPoolMgr::RemoveObjs)
        .Method("SetMaxObjectCount", &GOPoolMgr::SetMaxObjectCount)
        .Method("SetCheckRepeat", &GOPoolMgr::SetCheckRepeat)
        .Method("GetLightWeight", [](GOPoolMgr* p, std::string name) { return GameObjectToLua(p->GetLightWeight(name)); })
        .Method("GetOther", [](GOPoolMgr* p, std::string name) { return GameObjectToLua(p->GetOther(name)); })
        .Method("RecoverLightWeight", [](GOPoolMgr* p, std::string name, LuaGameObject* go) { p->RecoverLightWeight(name, Of(go)); })
        .Method("RecoverOther", [](GOPoolMgr* p, std::string name, LuaGameObject* go) { p->RecoverOther(name, Of(go)); })
        .Method("ClearAllOther", &GOPoolMgr::ClearAllOther)
        .Method("GetPoolObjectCount", &GOPoolMgr::GetPoolObjectCount)
        .Method("GetLightWeightObjectCount", &GOPoolMgr::GetLightWeightObjectCount)
        .Method("PoolInfos", &GOPoolMgr::PoolInfos)
        .Method("Tick", &GOPoolMgr::Tick)
        .Method("ClearAll", [](GOPoolMgr* p, LuaTable keys) { p->ClearAll(PathsOf(keys)); })
        .Method("ClearAllLightWeight", [](GOPoolMgr* p, LuaTable keys) { p->ClearAllLightWeight(PathsOf(keys)); })
        .Method("ClearSameRes", [](GOPoolMgr* p, LuaTable keys) { p->ClearSameRes(PathsOf(keys)); });

    engine::LuaRegistry::Instance()
        .Class<LuaParticleHandle>("Qolibs.ParticleHandle")
        .Alive([](const LuaParticleHandle* h) { return h->IsAlive(); })
        .Method("GetTemplatePath", [](LuaParticleHandle* h) { return h->get()->GetTemplatePath(); })
        .Method("SetTemplatePath", [](LuaParticleHandle* h, std::string path) { h->get()->SetTemplatePath(std::move(path)); })
        .Method("SetSpeed", [](LuaParticleHandle* h, float speed) { h->get()->SetSpeed(speed); })
        .Method("SetParent", [](LuaParticleHandle* h, LuaGameObject* parent) { h->get()->SetParent(TransformOf(parent)); })
        .Method("SetRemoveTime", [](LuaParticleHandle* h, float time) { h->get()->SetRemoveTime(time); })
        .Method("SetStopCall", [](LuaParticleHandle* h, LuaValue call) { h->get()->SetStopCall(StopCallOf(call)); })
        .Method("SetAutoRecover", [](LuaParticleHandle* h, bool on) { h->get()->SetAutoRecover(on); })
        .Method("Destroy", [](LuaParticleHandle* h) { h->get()->Destroy(); })
        .Method("Reset", [](LuaParticleHandle* h) { h->get()->Reset(); });

    engine::LuaRegistry::Instance()
        .Class<ParticleMgr>("Qolibs.ParticleMgr")
        .StaticProperty("Instance", &ParticleMgr::Instance)
        .Method("Get", [](ParticleMgr* m, std::string path) { return HandleToLua(m->Get(path)); })
        .Method("Get", [](ParticleMgr* m, std::string path, bool autoRecover) { return HandleToLua(m->Get(path, autoRecover)); })
        .Method("Get", [](ParticleMgr* m, std::string path, bool autoRecover, LuaValue stop) {
            return HandleToLua(m->Get(path, autoRecover, StopCallOf(stop)));
        })
        .Method("GetAsyc", [](ParticleMgr* m, std::string path, LuaFunction call) { return m->GetAsyc(path, HandleCallbackOf(call)); })
        .Method("GetAsyc", [](ParticleMgr* m, std::string path, LuaFunction call, bool autoRecover) {
            return m->GetAsyc(path, HandleCallbackOf(call), autoRecover);
        })
        .Method("GetAsyc", [](ParticleMgr* m, std::string path, LuaFunction call, bool autoRecover, LuaValue stop) {
            return m->GetAsyc(path, HandleCallbackOf(call), autoRecover, StopCallOf(stop));
        })
        .Method("CancelAsyc", &ParticleMgr::CancelAsyc);

    // SetUpdateFun stays off the script side: its function would run on the shared background
    // thread, and a Lua state belongs to the main thread.
    using TC = engine::LuaComponentRef<ThreadComponent>;
    engine::LuaRegistry::Instance()
        .Class<TC>("Qolibs.ThreadComponent")
        .Alive([](const TC* r) { return r->IsAlive(); })
        .Property("gameObject", [](TC* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
        .Method("ClearUpdateFun", [](TC* r) { r->get()->ClearUpdateFun(); })
        .StaticFunction("DestroyThread", &ThreadComponent::DestroyThread);
    engine::LuaComponentTypes::Add<ThreadComponent>("ThreadComponent");
}

}  // namespace Qolibs
