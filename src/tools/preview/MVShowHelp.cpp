/*
 * Plays a showcase orbit of the scene camera around a target, with the scene either halted and
 * restarted (F1) or run at another speed (F2). A key press sets the time scale and starts
 * mainCameraDo, whose coroutine RoundObj turns the camera frame by frame. Two flags carry the
 * state: isLookUp blocks Update during the orbit, and isWait then asks Update to start the return
 * move to _tempobj. That move finishes in whenEnd, which restores the normal time scale.
 */
#include "tools/preview/MVShowHelp.h"

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "scene/CameraMgr.h"
#include "tools/painter/SceneSearch.h"
#include "tools/painter/ToolFormat.h"

namespace {

constexpr int kFramesPerOrbitUnit = 180;
constexpr float kMoveSeconds = 1;

// Fetched anew for each move; callers must handle null.
engine::Transform* SceneCamera() { return Qolibs::CameraMgr::Ins()->GetSceneCameraTrans(); }

// Turns raw search results into weak handles, since the objects may be destroyed while the lists
// are kept.
template <class T>
std::vector<engine::Weak<T>> Held(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

}  // namespace

const engine::FieldTable<MVShowHelp>& MVShowHelp::Fields() {
    using T = MVShowHelp;
    static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                   .Value("timeSpeed", &T::timeSpeed)
                                                   .Value("timeSet", &T::timeSet)
                                                   .Value("rotationSpeed", &T::rotationSpeed)
                                                   .Value("isNeedReturnCameraRotation", &T::isNeedReturnCameraRotation)
                                                   .Reference("AimTran", &T::AimTran)
                                                   .Reference("_tempobj", &T::_tempobj);
    return table;
}

void MVShowHelp::Update() {
    // Keys and the return move are ignored while an orbit runs, so a second orbit cannot be
    // started over the first.
    if (isLookUp) return;
    if (isWait && _tempobj) ReturnMove();
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::F1)) {
        engine::Time::SetTimeScale(timeSet);
        EffectStop();
        AnimationStop();
        // Returns once the orbit has been started, not when it ends, so animators and effects
        // restart at the beginning of the orbit.
        mainCameraDo(nullptr);
        AnimationRestart();
        EffectRestart();
    } else if (Input::GetKeyDown(KeyCode::F2)) {
        engine::Time::SetTimeScale(timeSpeed);
        AnimationSetSpeed(timeSpeed);
        EffectSetSpeed(timeSpeed);
        mainCameraDo([self = engine::Weak<MVShowHelp>(this)] {
            // The time scale is global and is restored even if the component is gone; the calls
            // after the check need the component.
            engine::Time::SetTimeScale(1);
            if (!self) return;
            self->AnimationSetSpeed(1);
            self->EffectSetSpeed(1);
        });
    } else if (Input::GetKeyDown(KeyCode::F5)) {
        CheckTargetTran();
    }
}

// Clears isWait first so that the following frames do not start the move again. The rotation is
// joined to the move and lasts equally long.
void MVShowHelp::ReturnMove() {
    isWait = false;
    engine::Transform* camera = SceneCamera();
    if (camera == nullptr) return;
    engine::Transform& rest = _tempobj->transform();
    se = engine::Sequence::Create();
    se->Append(engine::TransformTweens::Move(camera, rest.position(), kMoveSeconds));
    if (isNeedReturnCameraRotation) se->Join(engine::TransformTweens::Rotate(camera, rest.eulerAngles(), kMoveSeconds));
    se->SetUpdate(true);
    se->OnComplete([self = engine::Weak<MVShowHelp>(this)] {
        if (self) self->whenEnd();
    });
}

void MVShowHelp::mainCameraDo(std::function<void()> backCall) {
    isLookUp = true;
    // Guarantees that targetTran is set before it is dereferenced below.
    CheckTargetTran();
    engine::Transform* camera = SceneCamera();
    if (camera == nullptr) {
        engine::Debug::LogWarning("MVShowHelp: no scene camera in the camera registry, no orbit");
        // Without a camera no coroutine will finish the job, so its ending is done here: input is
        // unblocked, the callback restores speeds and whenEnd resets the time scale.
        isLookUp = false;
        if (backCall) backCall();
        whenEnd();
        return;
    }
    se = engine::Sequence::Create();
    se->Append(engine::TransformTweens::LookAt(camera, targetTran->position(), kMoveSeconds));
    se->SetUpdate(true);
    se->SetAutoKill(false);
    StartCoroutine(RoundObj(camera, _tempobj.get(), std::move(backCall)));
}

// Spreads a full turn over rotationSpeed * 180 frames, so a larger value is slower: 1 gives 180
// steps of 2 degrees, 2 gives 360 steps of 1 degree. With zero or fewer steps the loop is skipped
// and the ending still runs.
engine::Routine MVShowHelp::RoundObj(engine::Transform* mainTran, engine::GameObject*, std::function<void()> backCall) {
    const engine::Weak<engine::Transform> camera(mainTran);
    const int steps = rotationSpeed * kFramesPerOrbitUnit;
    const float degrees = steps > 0 ? 360.0f / static_cast<float>(steps) : 0;
    for (int step = 0; step < steps; ++step) {
        // Moves the target onto AimTran at each step, keeping a moving subject at the centre.
        // Handles are tested every time because objects may vanish between frames; the count goes
        // on regardless, so the flags are still released.
        if (AimTran && targetTran) targetTran->SetPosition(AimTran->position());
        if (camera && targetTran) {
            const engine::Vector3 centre = targetTran->position();
            camera->RotateAround(centre, engine::Vector3::up(), degrees);
            camera->LookAt(centre);
        }
        co_await engine::NextFrame{};
    }
    if (backCall) backCall();
    isLookUp = false;
    isWait = true;
}

void MVShowHelp::whenEnd() {
    isWait = false;
    engine::Time::SetTimeScale(1);
}

// Creates the target sphere if none is alive, at AimTran or else at the origin. F5 uses this to
// place it without an orbit.
void MVShowHelp::CheckTargetTran() {
    if (targetTran) return;
    engine::GameObject* target = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Sphere);
    target->SetName("targetObj");
    target->SetLayer(engine::LayerMask::NameToLayer("UI"));
    target->transform().SetPosition(AimTran ? AimTran->position() : engine::Vector3{});
    targetTran = engine::Weak<engine::Transform>(&target->transform());
}

// Fills the list that EffectRestart later plays, so effects appearing in between are not touched.
void MVShowHelp::EffectStop() {
    _particleSystemsList = Held(FindAllInScene<engine::ParticleSystem>());
    for (const auto& system : _particleSystemsList) system->Stop();
}

void MVShowHelp::EffectRestart() {
    for (const auto& system : _particleSystemsList) {
        if (system) system->Play();
    }
}

void MVShowHelp::AnimationStop() {
    _animatorList = Held(FindAllInScene<engine::Animator>());
    for (const auto& animator : _animatorList) animator->SetEnabled(false);
}

void MVShowHelp::AnimationRestart() {
    for (const auto& animator : _animatorList) {
        if (animator) animator->SetEnabled(true);
    }
}

// Searches the scene again on each call, so the reset to 1 also reaches animators that appeared
// during the orbit.
void MVShowHelp::AnimationSetSpeed(float speed) {
    _animatorList = Held(FindAllInScene<engine::Animator>());
    for (const auto& animator : _animatorList) animator->SetSpeed(speed);
}

void MVShowHelp::EffectSetSpeed(float speed) {
    _particleSystemsList = Held(FindAllInScene<engine::ParticleSystem>());
    for (const auto& system : _particleSystemsList) {
        engine::Debug::Log(ToolFormat(" main.simulationSpeed {0};;", system->simulationSpeed()));
        system->SetSimulationSpeed(speed);
    }
}
