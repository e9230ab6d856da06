#pragma once
// Turns a transform's local Euler angles to given angles, each axis the shortest way round; an
// axis exactly half a turn away turns in the direction the end angle asks for.
#include <memory>

#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"

namespace engine {

class RotateTween final : public Tween {
public:
    // Made playing and handed to the TweenManager. The start angles are read at the first step.
    static std::shared_ptr<RotateTween> LocalRotate(Transform* target, const Vector3& endAngles, float duration);

    float duration() const override { return mDuration; }

private:
    RotateTween(Transform* target, const Vector3& endAngles, float duration);

    void Begin() override;
    void Apply(double position) override;
    bool TargetAlive() const override { return static_cast<bool>(mTarget); }

    Weak<Transform> mTarget;
    Vector3 mEnd;
    float mDuration;
    Vector3 mStart;
    Vector3 mChange;
};

}  // namespace engine
