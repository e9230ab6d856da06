/*
 * Rotates a transform by interpolating its local Euler angles axis by axis. Begin fixes the start
 * and the change per axis, and Apply adds a share of that change, so Begin must run first.
 */
#include "engine/tween/RotateTween.h"

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Brings the change into -180..180 by whole turns: 350 to 10 is -340, which becomes 20. A change
// of exactly 180 or -180 keeps its sign.
float ShortestTurn(float from, float to) {
    float change = to - from;
    while (change > 180) change -= 360;
    while (change < -180) change += 360;
    return change;
}
}  // namespace

std::shared_ptr<RotateTween> RotateTween::LocalRotate(Transform* target, const Vector3& endAngles, float duration) {
    std::shared_ptr<RotateTween> tween(new RotateTween(target, endAngles, duration));
    TweenManager::Add(tween);
    return tween;
}

RotateTween::RotateTween(Transform* target, const Vector3& endAngles, float duration)
    : mTarget(target), mEnd(endAngles), mDuration(duration) {}

void RotateTween::Begin() {
    if (!mTarget) return;
    mStart = mTarget->localEulerAngles();
    mChange = {ShortestTurn(mStart.x, mEnd.x), ShortestTurn(mStart.y, mEnd.y), ShortestTurn(mStart.z, mEnd.z)};
}

void RotateTween::Apply(double position) {
    Transform* target = mTarget.get();
    if (target == nullptr) return;
    // A duration of 0 goes straight to the end instead of dividing by zero.
    const float t = mDuration > 0 ? static_cast<float>(position / mDuration) : 1.0f;
    target->SetLocalEulerAngles({mStart.x + mChange.x * t, mStart.y + mChange.y * t, mStart.z + mChange.z * t});
}

}  // namespace engine
