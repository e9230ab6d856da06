#pragma once
// The 3D collision world: Bullet's collision module with the enabled colliders of active objects
// in it. Before every step and query it brings each collision object in line with its collider's
// transform, shape and layer, walking the colliders only when something could have moved since
// the last time (a placement or layer changed anywhere, a collider joined or changed its shape);
// the object's filter group is its layer's bit, so a cast's layer mask is Bullet's filter mask.
// An object's bounding box is made again only when that sync moves or rebuilds it. A fixed step
// runs Bullet's discrete detection and hands the pairs whose shapes touch at that step to the
// contact tracker. The world is made on first use
// and never freed, so that colliders freed at exit still find it. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;
class btConvexShape;
class btTransform;

namespace engine {

class Collider;

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    // What a query may hit besides the layer mask.
    struct CastFilter {
        int layerMask = -1;
        // A collider left out whatever its layer (a controller's own capsule).
        const Collider* ignore = nullptr;
        bool hitTriggers = true;
    };

    void Add(Collider& collider);
    // Takes the collider out; with endContacts its touching pairs end now, heard by both sides.
    void Remove(Collider& collider, bool endContacts);

    // Places every listed collider from its transform, unless nothing moved since the last sync.
    void Sync();
    // A listed collider's shape or trigger flag changed: the next sync walks the colliders.
    void ColliderChanged() { mCollidersChanged = true; }
    // One physics step: sync, detection, contact events.
    void FixedStep();

    // Hits along a ray from origin along a unit direction, up to maxDistance (which may be
    // infinite). The closest only, or every hit in Bullet's order. Colliders that contain the
    // origin are not hit.
    std::vector<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    const CastFilter& filter, bool all);
    // The same for a convex shape swept from start along a unit direction. Colliders the shape
    // overlaps at its start are not hit.
    std::vector<RaycastHit> Sweep(const btConvexShape& shape, const btTransform& start, const Vector3& direction,
                                  float maxDistance, const CastFilter& filter, bool all);

    const ContactTracker& contacts() const { return mContacts; }

private:
    PhysicsWorld();
    ~PhysicsWorld();

    // Bullet's view brought in line with the collider; false when it has no shape to collide with.
    bool Place(Collider& collider);
    // The colliders overlapping the shape placed at start.
    std::vector<const Collider*> Overlapping(const btConvexShape& shape, const btTransform& start);
    // A finite ray length that reaches past everything in the world.
    float Reach(const Vector3& origin, float maxDistance) const;

    std::unique_ptr<btCollisionConfiguration> mConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btCollisionWorld> mWorld;
    std::vector<Collider*> mColliders;
    // The placement count the colliders were last brought in line at, and whether a collider
    // joined or changed since.
    uint64_t mSyncedAt = 0;
    bool mCollidersChanged = false;
    ContactTracker mContacts;
};

}  // namespace engine
