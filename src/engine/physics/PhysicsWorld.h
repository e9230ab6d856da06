#pragma once
// The 3D collision world: the collision module's world (Bullet's collision module, in a shared
// library opened when the first collider joins) with the enabled colliders of active objects in
// it. Before every step and query it brings each collision object in line with its collider's
// transform, shape and layer, walking the colliders only when something could have moved since
// the last time (a placement or layer changed anywhere, a collider joined or changed its shape);
// the object's filter group is its layer's bit, so a cast's layer mask is Bullet's filter mask.
// An object's bounding box is made again only when that sync moves or rebuilds it. A fixed step
// runs Bullet's discrete detection and hands the pairs whose shapes touch at that step to the
// contact tracker. Moves reach the module in one batch per sync, casts and steps in one call each.
// When the module cannot be opened, the log says why once and the world stays empty: nothing is
// hit and nothing touches. The world is made on first use and never freed, so that colliders
// freed at exit still find it. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionInterface.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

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
    // Frees the collider's collision object; for its destructor, once it is out of the world.
    void Free(Collider& collider);
    // The world-space box around the collider's shape as last placed; an empty box at the origin
    // when it has none.
    Bounds BoundsOf(const Collider& collider) const;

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
    std::vector<RaycastHit> Sweep(const collision::Shape& shape, const Vector3& position, const Quaternion& rotation,
                                  const Vector3& direction, float maxDistance, const CastFilter& filter, bool all);
    // The same for a capsule of that radius whose cap centres are a and b.
    std::vector<RaycastHit> SweepCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& direction,
                                         float maxDistance, const CastFilter& filter, bool all);

    const ContactTracker& contacts() const { return mContacts; }

private:
    PhysicsWorld();
    ~PhysicsWorld();

    // The module's view brought in line with the collider, a move only noted in mMoves; false
    // when it has no shape to collide with.
    bool Place(Collider& collider);
    // Hands the moves noted so far to the module.
    void FlushMoves();
    // A finite ray length that reaches past everything in the world.
    float Reach(const Vector3& origin, float maxDistance) const;
    // The module's hits as the engine's, in the same order.
    std::vector<RaycastHit> Hits() const;

    // nullptr until the first collider joins, and when the module could not be opened.
    std::unique_ptr<collision::World> mWorld;
    bool mOpened = false;
    std::vector<Collider*> mColliders;
    // Scratch kept between calls, so that steady steps and casts allocate nothing for them.
    std::vector<collision::World::Move> mMoves;
    std::vector<collision::Pair> mTouching;
    std::vector<collision::Hit> mHits;
    // The placement count the colliders were last brought in line at, and whether a collider
    // joined or changed since.
    uint64_t mSyncedAt = 0;
    bool mCollidersChanged = false;
    ContactTracker mContacts;
};

}  // namespace engine
