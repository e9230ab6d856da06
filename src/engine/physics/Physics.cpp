/*
 * Turns the static cast calls into queries on the one PhysicsWorld. The last argument of each
 * query chooses between the closest hit (false) and all hits (true); both come back as a list,
 * which First reduces to a yes or no and one hit for the single casts.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Takes the front of the list as the answer, so it fits only queries made for the closest hit. On
// a miss the caller's hit keeps what it held.
bool First(std::vector<RaycastHit> hits, RaycastHit* hit) {
    if (hits.empty()) return false;
    if (hit != nullptr) *hit = hits.front();
    return true;
}

PhysicsWorld::CastFilter Mask(int layerMask) { return PhysicsWorld::CastFilter{layerMask}; }

// Only the kind and radius are set; the sweep gets the position separately, as its origin.
collision::Shape Sphere(float radius) {
    collision::Shape sphere;
    sphere.kind = collision::Shape::Kind::Sphere;
    sphere.radius = radius;
    return sphere;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask) {
    return First(PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, Mask(layerMask), false), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return PhysicsWorld::Instance().Raycast(ray.origin, ray.direction, maxDistance, Mask(layerMask), true);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
    // Collects the whole list first and then copies, so a short span limits what is returned but
    // not the work done. With 5 hits and 3 slots, the first 3 are copied and 3 is returned; an
    // empty span gives 0.
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                         float maxDistance, int layerMask) {
    // A sphere looks the same however it is turned, so the identity rotation serves for any
    // direction.
    return First(PhysicsWorld::Instance().Sweep(Sphere(radius), origin, Quaternion::identity(), direction, maxDistance,
                                                Mask(layerMask), false),
                 hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask) {
    return PhysicsWorld::Instance().Sweep(Sphere(radius), origin, Quaternion::identity(), direction, maxDistance,
                                          Mask(layerMask), true);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit* hit, float maxDistance, int layerMask) {
    return First(PhysicsWorld::Instance().SweepCapsule(point1, point2, radius, direction, maxDistance, Mask(layerMask),
                                                       false),
                 hit);
}

}  // namespace engine
