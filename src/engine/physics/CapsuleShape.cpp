#include "engine/physics/CapsuleShape.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int direction, const Vector3& scale) {
    const float axes[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const int axis = std::clamp(direction, 0, 2);
    // The radius follows the larger of the two scales across the axis.
    const float across = std::max(axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
    const float r = std::fabs(radius) * across;
    const float between = std::max(0.0f, std::fabs(height) * axes[axis] - 2 * r);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, between);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, between);
        default:
            return std::make_unique<btCapsuleShape>(r, between);
    }
}

}  // namespace engine
