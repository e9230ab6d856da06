/*
 * Turns a transform towards a point by finding the end rotation once, in Begin, and interpolating
 * to it in Apply.
 */
#include "engine/tween/LookAtTweener.h"

#include "engine/tween/TweenManager.h"

namespace engine {

std::shared_ptr<LookAtTweener> LookAtTweener::To(Transform* target, const Vector3& towards, float duration, const Vector3& up) {
    std::shared_ptr<LookAtTweener> tween(new LookAtTweener(target, towards, duration, up));
    TweenManager::Add(tween);
    return tween;
}

LookAtTweener::LookAtTweener(Transform* target, const Vector3& towards, float duration, const Vector3& up)
    : mTarget(target), mTowards(towards), mUp(up) {
    SetDuration(duration);
    Bind(target);
}

void LookAtTweener::Begin() {
    if (!mTarget) return;
    mStart = mTarget->rotation();
    // The transform's own LookAt decides the end rotation, so both agree on the convention.
    mTarget->LookAt(mTowards, mUp);
    mEnd = mTarget->rotation();
    // LookAt has really turned the transform, so the start rotation is put back; otherwise it
    // would stand at the end rotation before the first Apply.
    mTarget->SetRotation(mStart);
}

void LookAtTweener::Apply(float eased, int) {
    // The weak target is tested again, as it may have gone since Begin.
    if (mTarget) mTarget->SetRotation(Quaternion::Slerp(mStart, mEnd, eased));
}

}  // namespace engine
