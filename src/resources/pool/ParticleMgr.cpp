/*
 * Turns pooled objects into watched effects, at once through Get or later through GetAsyc, and
 * both end in Prepare. A later request waits in mSnMap under its sn, which also travels through
 * the pool as the load argument and leads the callback back to the entry. Cancelling erases the
 * entry, so the callback finds nothing and returns.
 */
#include "resources/pool/ParticleMgr.h"

#include "core/runtime/SnMgr.h"
#include "engine/scene/GameObject.h"
#include "resources/pool/GOPoolMgr.h"

namespace Qolibs {

ParticleMgr* ParticleMgr::Instance() {
    static ParticleMgr instance;
    return &instance;
}

ParticleHandle* ParticleMgr::Prepare(engine::GameObject& obj, const std::string& templatePath, bool isAutoRecover,
                                     ParticleHandle::StopCall stopCall) {
    auto* handle = obj.GetComponent<ParticleHandle>();
    // A reused object may already carry a handle; adding one only when none is found keeps two
    // from watching the same object.
    if (!handle) handle = obj.AddComponent<ParticleHandle>();
    if (!handle) return nullptr;
    handle->SetTemplatePath(templatePath);
    handle->SetAutoRecover(isAutoRecover);
    handle->SetStopCall(std::move(stopCall));
    obj.SetActive(true);
    return handle;
}

ParticleHandle* ParticleMgr::Get(const std::string& templatePath, bool isAutoRecover, ParticleHandle::StopCall stopCall) {
    engine::GameObject* obj = GOPoolMgr::Instance()->Get(templatePath);
    return obj ? Prepare(*obj, templatePath, isAutoRecover, std::move(stopCall)) : nullptr;
}

std::uint32_t ParticleMgr::GetAsyc(const std::string& templatePath, HandleCallback call, bool isAutoRecover, ParticleHandle::StopCall stopCall) {
    const std::uint32_t sn = SnMgr::Instance()->GetSn();
    // Stored before the pool is asked, so the entry exists even if the callback comes during that
    // call.
    mSnMap[sn] = {sn, templatePath, std::move(call), isAutoRecover, std::move(stopCall)};
    GOPoolMgr::Instance()->GetAsyc(templatePath, [this](engine::GameObject* instance, const LoadArg& arg) {
        const auto sn = std::any_cast<std::uint32_t>(arg);
        const auto found = mSnMap.find(sn);
        if (found == mSnMap.end()) return;
        ParticleCallDataVo request = std::move(found->second);
        // Erased before the caller's function runs, so that function can start or cancel requests
        // without disturbing this one.
        mSnMap.erase(found);
        ParticleHandle* handle = instance ? Prepare(*instance, request.TemplatePath, request.IsAutoRecover, request.StopCall) : nullptr;
        if (request.Call) request.Call(handle);
    }, LoadArg(sn));
    return sn;
}

}  // namespace Qolibs
