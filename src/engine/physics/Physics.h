#pragma once
// The scene's 3D casts: rays, spheres and capsules against the colliders in the world, limited by
// a distance and a layer mask. Triggers are hit too; a collider that contains a ray's origin, or
// that a swept shape overlaps where it starts, is not. A zero direction hits nothing. The "all"
// casts answer in Bullet's order, not sorted. Main thread only.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~LayerMask::Bit(2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity() { return {0, -9.81f, 0}; }

    // True and the closest hit in hit (when given) when something is hit.
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    // The first hits of RaycastAll, in its order, into the caller's slots; returns how many were
    // filled (at most the slots there are). The slots past that keep what they held.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = kDefaultRaycastLayers);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // The capsule's cap centres are point1 and point2.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit* hit, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
