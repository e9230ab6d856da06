#pragma once
// Bullet's shape for a shape of the collision interface. The caller owns it.
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/CollisionInterface.h"

namespace engine::collision {

std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape);

}  // namespace engine::collision
