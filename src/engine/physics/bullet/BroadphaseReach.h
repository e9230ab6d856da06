#pragma once
// How far a cast without an end must reach to pass every object of a world: the distance from
// its origin to the farthest corner of the broadphase's bounds, plus one. Header-only, so the
// physics benchmark's plain reference casts exactly as far as the collision module does.
#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine::collision {

inline btScalar BroadphaseReach(const btBroadphaseInterface& broadphase, const btVector3& from) {
    btVector3 low;
    btVector3 high;
    broadphase.getBroadphaseAabb(low, high);
    btScalar far = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 point(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                              corner & 4 ? high.z() : low.z());
        far = std::max(far, point.distance(from));
    }
    return far + 1;
}

}  // namespace engine::collision
