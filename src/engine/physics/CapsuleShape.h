#pragma once
// The capsule shape the capsule collider and the character controller share: a radius and a full
// height (cap end to cap end) along one local axis (0 = X, 1 = Y, 2 = Z), at a world scale. Bullet
// measures a capsule's height between its cap centres: height - 2 * radius, at least 0.
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionInterface.h"

namespace engine {

collision::Shape MakeCapsuleShape(float radius, float height, int direction, const Vector3& scale);

}  // namespace engine
