#include "engine/physics/CapsuleShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

collision::Shape MakeCapsuleShape(float radius, float height, int direction, const Vector3& scale) {
    const float axes[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const int axis = std::clamp(direction, 0, 2);
    // The radius follows the larger of the two scales across the axis.
    const float across = std::max(axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
    const float r = std::fabs(radius) * across;
    collision::Shape capsule;
    capsule.kind = collision::Shape::Kind::Capsule;
    capsule.radius = r;
    capsule.between = std::max(0.0f, std::fabs(height) * axes[axis] - 2 * r);
    capsule.axis = axis;
    return capsule;
}

}  // namespace engine
