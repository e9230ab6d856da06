/*
 * Makes playing tweens of a transform, most of them by pairing one of its readers with the
 * matching writer in two lambdas. Placement and scale go through two helpers: Whole plays all
 * three components as one vector, Axis plays a single float. Rotations, paths and looking at a
 * point go to tweeners of their own. No state is kept here, so the returned handle is the way to
 * chain settings or stop the tween.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {
namespace {
// World placement is computed and handed back by value, local placement by reference: both fit.
using Vector3Setter = void (Transform::*)(const Vector3&);

// Writes all three components at each step, so a change made elsewhere to one of them is
// overwritten while the tween plays.
template <class Getter>
std::shared_ptr<Tweener<Vector3>> Whole(Transform* target, Getter get, Vector3Setter set, const Vector3& end,
                                        float duration) {
    // The lambdas hold a bare pointer, which does not keep the transform alive. Passing the target
    // once more as the bound object is what ends the tween with it; without that, a later step
    // would call through a dangling pointer. The target must not be null, as neither lambda
    // checks.
    return Tweener<Vector3>::To([target, get] { return (target->*get)(); },
                                [target, set](const Vector3& value) { (target->*set)(value); }, end, duration, target);
}

// The tween knows one float only; the other two components never enter it, so MoveX and MoveY can
// run on one transform together.
template <class Getter>
std::shared_ptr<Tweener<float>> Axis(Transform* target, Getter get, Vector3Setter set, float Vector3::*axis,
                                     float end, float duration) {
    return Tweener<float>::To([target, get, axis] { return (target->*get)().*axis; },
                              [target, get, set, axis](const float& value) {
                                  // Read afresh at each write, not once at the start. If x is due
                                  // to become 2 while something else has set y to 5, the write
                                  // keeps y at 5; a vector saved earlier would put the old y back.
                                  Vector3 whole = (target->*get)();
                                  whole.*axis = value;
                                  (target->*set)(whole);
                              },
                              end, duration, target);
}
}  // namespace

// The values written are world positions, so a parent that moves meanwhile does not carry the end
// point along.
std::shared_ptr<Tweener<Vector3>> TransformTweens::Move(Transform* target, const Vector3& end, float duration) {
    return Whole(target, &Transform::position, &Transform::SetPosition, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::MoveX(Transform* target, float end, float duration) {
    return Axis(target, &Transform::position, &Transform::SetPosition, &Vector3::x, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::MoveY(Transform* target, float end, float duration) {
    return Axis(target, &Transform::position, &Transform::SetPosition, &Vector3::y, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::MoveZ(Transform* target, float end, float duration) {
    return Axis(target, &Transform::position, &Transform::SetPosition, &Vector3::z, end, duration);
}

// Here the end is relative to the parent, so the whole movement follows a parent that moves.
std::shared_ptr<Tweener<Vector3>> TransformTweens::LocalMove(Transform* target, const Vector3& end, float duration) {
    return Whole(target, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveX(Transform* target, float end, float duration) {
    return Axis(target, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveY(Transform* target, float end, float duration) {
    return Axis(target, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveZ(Transform* target, float end, float duration) {
    return Axis(target, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, end, duration);
}

// Scale is read and written in local space, unlike Move and Rotate, whose plain names mean world
// space.
std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(Transform* target, const Vector3& end, float duration) {
    return Whole(target, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::ScaleX(Transform* target, float end, float duration) {
    return Axis(target, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::ScaleY(Transform* target, float end, float duration) {
    return Axis(target, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, end, duration);
}

std::shared_ptr<Tweener<float>> TransformTweens::ScaleZ(Transform* target, float end, float duration) {
    return Axis(target, &Transform::localScale, &Transform::SetLocalScale, &Vector3::z, end, duration);
}

// There is no single-axis form: all three angles are written together at each step, so two
// rotation tweens on one transform would overwrite each other.
std::shared_ptr<RotationTweener> TransformTweens::Rotate(Transform* target, const Vector3& end, float duration,
                                                         RotateMode mode) {
    return RotationTweener::To([target] { return target->eulerAngles(); },
                               [target](const Vector3& angles) { target->SetEulerAngles(angles); }, end, duration,
                               target, mode);
}

std::shared_ptr<RotationTweener> TransformTweens::LocalRotate(Transform* target, const Vector3& end, float duration,
                                                              RotateMode mode) {
    // The lambda's deduced return type is a plain value, so the getter hands out a copy even where
    // the transform returns a reference.
    return RotationTweener::To([target] { return target->localEulerAngles(); },
                               [target](const Vector3& angles) { target->SetLocalEulerAngles(angles); }, end, duration,
                               target, mode);
}

std::shared_ptr<LookAtTweener> TransformTweens::LookAt(Transform* target, const Vector3& towards, float duration,
                                                      const Vector3& up) {
    return LookAtTweener::To(target, towards, duration, up);
}

// The way points are taken by value and moved on, so a caller that is done with its list can move
// it in without a copy. Only the position is written; the transform does not turn along the path.
std::shared_ptr<PathTweener> TransformTweens::Path(Transform* target, std::vector<Vector3> wayPoints, float duration) {
    return PathTweener::To([target] { return target->position(); },
                           [target](const Vector3& position) { target->SetPosition(position); },
                           std::move(wayPoints), duration, target);
}

std::shared_ptr<PathTweener> TransformTweens::LocalPath(Transform* target, std::vector<Vector3> wayPoints,
                                                        float duration) {
    return PathTweener::To([target] { return target->localPosition(); },
                           [target](const Vector3& position) { target->SetLocalPosition(position); },
                           std::move(wayPoints), duration, target);
}

}  // namespace engine
