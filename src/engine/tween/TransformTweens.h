#pragma once
// Playing tweens of a transform's world and local placement, bound to the transform (its destruction kills
// them). A tween of one axis writes that axis only, so the others stay free to change meanwhile.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/LookAtTweener.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TransformTweens {
public:
    static std::shared_ptr<Tweener<Vector3>> Move(Transform* target, const Vector3& end, float duration);
    static std::shared_ptr<Tweener<float>> MoveX(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> MoveY(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> MoveZ(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* target, const Vector3& end, float duration);
    static std::shared_ptr<Tweener<float>> LocalMoveX(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> LocalMoveY(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> LocalMoveZ(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<Vector3>> Scale(Transform* target, const Vector3& end, float duration);
    static std::shared_ptr<Tweener<float>> ScaleX(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> ScaleY(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> ScaleZ(Transform* target, float end, float duration);
    // To the world Euler angles `end` in degrees.
    static std::shared_ptr<RotationTweener> Rotate(Transform* target, const Vector3& end, float duration,
                                                   RotateMode mode = RotateMode::Shortest);
    // To the local Euler angles `end` in degrees.
    static std::shared_ptr<RotationTweener> LocalRotate(Transform* target, const Vector3& end, float duration,
                                                        RotateMode mode = RotateMode::Shortest);
    // Turns to look at the world point `towards`, with no axis constrained.
    static std::shared_ptr<LookAtTweener> LookAt(Transform* target, const Vector3& towards, float duration,
                                                 const Vector3& up = Vector3::up());
    // Through the world way points, from where the transform stands when the tween starts.
    static std::shared_ptr<PathTweener> Path(Transform* target, std::vector<Vector3> wayPoints, float duration);
    // Through the local way points, from where the transform stands when the tween starts.
    static std::shared_ptr<PathTweener> LocalPath(Transform* target, std::vector<Vector3> wayPoints, float duration);
};

}  // namespace engine
