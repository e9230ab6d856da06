#pragma once
// Ray and convex casts through a Bullet world, under the collision interface's filter: the closest
// hit only, or each owner's nearest, in Bullet's order. They replace what hits held.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/CollisionInterface.h"

namespace engine::collision {

// Objects that contain from are not hit.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, float length, const Filter& filter,
             bool all, std::vector<Hit>& hits);
// Objects the shape overlaps at start are not hit.
void CastShape(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start, const btTransform& end,
               float length, const Filter& filter, bool all, std::vector<Hit>& hits);

}  // namespace engine::collision
