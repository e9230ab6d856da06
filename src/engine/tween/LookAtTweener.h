#pragma once
// A tween that turns a transform to look at a world point: the end rotation is the one the
// transform's own LookAt gives from where it stands when the tween starts, reached by spherical
// interpolation. No axis is constrained. Bound to the transform (its destruction kills it).
// Main thread only.
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"

namespace engine {

class LookAtTweener final : public Tween {
public:
    // Made playing and handed to the TweenManager.
    static std::shared_ptr<LookAtTweener> To(Transform* target, const Vector3& towards, float duration,
                                             const Vector3& up = Vector3::up());

private:
    LookAtTweener(Transform* target, const Vector3& towards, float duration, const Vector3& up);

    void Begin() override;
    void Apply(float eased, int loop) override;

    Weak<Transform> mTarget;
    Vector3 mTowards;
    Vector3 mUp;
    Quaternion mStart;
    Quaternion mEnd;
};

}  // namespace engine
