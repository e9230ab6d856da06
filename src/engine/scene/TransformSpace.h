#pragma once
// World placement of a transform over its parents' chain. Rotations add up as Euler angles and do
// not turn the children's offsets: the headless layer draws nothing, and the callers only need
// positions that compose with scale and offsets.
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {

class TransformSpace {
public:
    static Vector3 Position(const Transform& transform);
    static void SetPosition(Transform& transform, const Vector3& world);
    static Vector3 EulerAngles(const Transform& transform);
    static void SetEulerAngles(Transform& transform, const Vector3& world);
    // The product of the scales of the transform and its parents.
    static Vector3 LossyScale(const Transform& transform);
    // Re-parents and keeps the world placement.
    static void SetParentKeepWorld(Transform& transform, Transform* parent);
};

}  // namespace engine
