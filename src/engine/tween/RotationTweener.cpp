/*
 * Holds the rotation case of a tween: the start and end Euler angles become the change to play, by
 * mode.
 */
#include "engine/tween/RotationTweener.h"

namespace engine {
namespace {
// Brings the difference into -180 to 180 by whole turns: 350 to 10 gives -340, then 20. Exactly
// 180 or -180 passes both loops unchanged, so its sign survives.
float ShortestTurn(float from, float to) {
    float change = to - from;
    while (change > 180) change -= 360;
    while (change < -180) change += 360;
    return change;
}
}  // namespace

std::shared_ptr<RotationTweener> RotationTweener::To(Getter getter, Setter setter, const Vector3& endAngles,
                                                     float duration, Object* bound, RotateMode mode) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<RotationTweener> tween(
        new RotationTweener(std::move(getter), std::move(setter), endAngles, duration, bound, mode));
    TweenManager::Add(tween);
    return tween;
}

RotationTweener::RotationTweener(Getter getter, Setter setter, const Vector3& endAngles, float duration, Object* bound,
                                 RotateMode mode)
    : Tweener(std::move(getter), std::move(setter), endAngles, duration, bound), mMode(mode) {}

Vector3 RotationTweener::Change(const Vector3& start, const Vector3& end) const {
    // From 0 to 720 this plays two full turns, where the shortest way gives 0.
    if (mMode == RotateMode::Beyond360) return Tweener::Change(start, end);
    return {ShortestTurn(start.x, end.x), ShortestTurn(start.y, end.y), ShortestTurn(start.z, end.z)};
}

}  // namespace engine
