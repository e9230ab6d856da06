/*
 * Holds two scene objects by weak handles and switches both through one shared helper.
 */
#include "render/LightMgr.h"

#include <cassert>

#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {
void SetActiveWhileAlive(const engine::Weak<engine::GameObject>& object, bool active) {
    engine::GameObject* go = object.get();
    // An empty handle and an object already marked destroyed are both passed over, so callers can
    // switch without checking first.
    if (go != nullptr && !go->IsDestroyed()) go->SetActive(active);
}
}  // namespace

GlobalIllumMgr& GlobalIllumMgr::Ins() {
    assert(engine::MainThread::IsMainThread());
    // Built on the first call, by which time the assertion above has checked the thread.
    static GlobalIllumMgr instance;
    return instance;
}

void GlobalIllumMgr::SetGlobalIllumVisible(bool isActive) { SetActiveWhileAlive(currentGlobalIllumObject, isActive); }

LightMgr& LightMgr::Instance() {
    assert(engine::MainThread::IsMainThread());
    static LightMgr instance;
    return instance;
}

void LightMgr::SetOpenUIGlobalModelLigth(bool beOpen) { SetActiveWhileAlive(mUiGlobalModelLight, beOpen); }

}  // namespace Qolibs
