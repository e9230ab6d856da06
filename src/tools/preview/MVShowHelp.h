#pragma once
// The showcase tool. F1 sets the time scale to `timeSet`, restarts every effect and animator and
// flies the scene camera once around the target; F2 does the same at the slow-motion factor
// `timeSpeed` (time, animators and effects), everything back to 1 at the orbit's end; F5 makes
// the target marker (a sphere primitive on layer "UI"). An orbit is `rotationSpeed` x 180 frames
// of equal steps about the world up axis, one a frame whatever the time scale; a frame after its
// last step the camera eases over one second of unscaled time to `_tempobj`'s pose. F1 and F2 are not read during an orbit.
// Without a scene camera in the camera registry the look, orbit and return move are skipped with
// one warning and the orbit ends at once (its completion and the end of slow motion included).
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

class MVShowHelp final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<MVShowHelp>& Fields();

    // Starts a look and an orbit around the target; `backCall` runs at the orbit's end.
    void mainCameraDo(std::function<void()> backCall);
    // The orbit of mainTran; the resting object is not used.
    engine::Routine RoundObj(engine::Transform* mainTran, engine::GameObject* tempobj, std::function<void()> backCall);
    void whenEnd();
    void CheckTargetTran();
    void EffectStop();
    void EffectRestart();
    void AnimationStop();
    void AnimationRestart();
    void AnimationSetSpeed(float speed);
    void EffectSetSpeed(float speed);

    float timeSpeed = 0.1f;
    float timeSet = 0;
    // One orbit lasts this many times 180 frames.
    int rotationSpeed = 1;
    bool isNeedReturnCameraRotation = true;
    engine::Weak<engine::Transform> AimTran;
    std::vector<engine::Weak<engine::ParticleSystem>> _particleSystemsList;
    std::vector<engine::Weak<engine::Animator>> _animatorList;
    engine::Weak<engine::Transform> targetTran;
    bool isLookUp = false;
    bool isWait = false;
    engine::Weak<engine::GameObject> _tempobj;
    std::shared_ptr<engine::Sequence> se;

protected:
    void Update() override;

private:
    void ReturnMove();
};
