/*
 * Gathers the particle systems of an object and its descendants once, at Awake, then polls them
 * from Update. Update has two ways to end an effect: a countdown, looked at first, and a check for
 * stopped systems made about once a second. With auto-return on, both hand the object to GOPoolMgr
 * under the template path, which therefore has to be set before either one ends.
 */
#include "resources/pool/ParticleHandle.h"

#include <algorithm>

#include "core/log/Debuger.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "resources/pool/GOPoolMgr.h"

namespace Qolibs {
namespace {

void Collect(engine::GameObject& object, std::vector<engine::Weak<engine::ParticleSystem>>& systems) {
    for (auto* system : object.GetComponents<engine::ParticleSystem>()) systems.emplace_back(system);
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Collect(*transform.GetChild(i)->gameObject(), systems);
}

}  // namespace

void ParticleHandle::Awake() {
    Collect(*gameObject(), mParticleSystems);
    if (mParticleSystems.empty()) Debuger::Warning("ParticleSystem count == 0!!");
}

void ParticleHandle::SetSpeed(float speed) {
    if (speed == mSpeed) return;
    mSpeed = speed;
    for (const auto& system : mParticleSystems) {
        if (system) system->SetSimulationSpeed(speed);
    }
}

void ParticleHandle::SetParent(engine::Transform* parent) {
    transform().SetParent(parent, true);
    transform().SetLocalPosition({0, 0, 0});
}

void ParticleHandle::Destroy() {
    if (gameObject() && !gameObject()->IsDestroyed()) GOPoolMgr::Instance()->Recover(gameObject(), mTemplatePath);
}

void ParticleHandle::Reset() {
    mStopCall = nullptr;
    mIsAutoRecover = false;
    mSpeed = 1;
    mElapsedTime = 0;
}

void ParticleHandle::Update() {
    const float dt = engine::Time::deltaTime();
    // -1 means no timed removal. With 0.5 set and frames of 0.2 seconds the value goes 0.3, 0.1,
    // -0.1, so the third frame ends the effect; going back to -1 keeps a reactivated object from
    // ending again. The stop call is not made on this path.
    if (mRemoveTime != -1) {
        mRemoveTime -= dt;
        if (mRemoveTime < 0) {
            mRemoveTime = -1;
            if (mIsAutoRecover) {
                GOPoolMgr::Instance()->Recover(gameObject(), mTemplatePath);
                return;
            }
            gameObject()->SetActive(false);
            return;
        }
    }
    if (mParticleSystems.empty()) return;
    mElapsedTime += dt;
    // Frames of 0.4 seconds add up to 0.4, 0.8 and 1.2, so the third one checks. A system that no
    // longer exists counts as stopped.
    if (mElapsedTime <= 1) return;
    mElapsedTime = 0;
    const bool allStopped = std::all_of(mParticleSystems.begin(), mParticleSystems.end(),
                                        [](const engine::Weak<engine::ParticleSystem>& system) { return !system || system->IsStopped(); });
    if (!allStopped) return;
    if (mStopCall) mStopCall(mTemplatePath);
    if (mIsAutoRecover) GOPoolMgr::Instance()->Recover(gameObject(), mTemplatePath);
}

}  // namespace Qolibs
