/*
 * Keeps the collision module's world in step with the listed colliders and answers steps and casts
 * from it. Joining only lists a collider; its collision object is made by Place at the next Sync,
 * which steps and casts run first. The mSynced fields on each collider record what the module was
 * last given, so Place can choose between rebuilding, noting a move and doing nothing. Casts fill
 * the shared mHits, which Hits copies out before the next cast overwrites it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionModule.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PlacementStamp.h"

namespace engine {
namespace {
// The world point of the collider's shape origin; most colliders sit at their object's origin,
// which spares composing the transform's matrix.
Vector3 ShapeOrigin(const Transform& transform, const Vector3& center) {
    return center == Vector3{} ? transform.position() : transform.TransformPoint(center);
}

collision::Pose PoseOf(const Vector3& position, const Quaternion& rotation) {
    return {position.glm(), rotation.glm()};
}

collision::Filter ModuleFilter(const PhysicsWorld::CastFilter& filter) {
    return {filter.layerMask, filter.ignore, filter.hitTriggers};
}

std::unique_ptr<collision::World> OpenWorld() {
    std::string error;
    std::unique_ptr<collision::World> world = collision::OpenWorld(error);
    if (!world) Debug::LogError("3D physics is off: the collision module could not be opened: " + error);
    return world;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    assert(MainThread::IsMainThread());
    // Never freed: colliders freed during the exit's static teardown still take themselves out.
    static PhysicsWorld* world = new PhysicsWorld;
    return *world;
}

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    if (collider.mListed) return;
    // Every step and cast asks this world, but until a collider joins there is nothing to hit.
    if (!mOpened) {
        // Set before the attempt, so a failed opening is not tried again by the next collider.
        mOpened = true;
        mWorld = OpenWorld();
    }
    collider.mListed = true;
    mColliders.push_back(&collider);
    // The placement stamp may not have moved since the last sync, so without this flag Sync could
    // return early and leave the newcomer out.
    mCollidersChanged = true;
}

void PhysicsWorld::Remove(Collider& collider, bool endContacts) {
    if (!collider.mListed) return;
    // Cleared before the contacts end, so a second Remove during that returns at once.
    collider.mListed = false;
    mColliders.erase(std::find(mColliders.begin(), mColliders.end(), &collider));
    // A listed collider may have no object yet, when no sync has run since it joined, or one that
    // stands outside the world for want of a shape. The object itself is kept for a later Add;
    // only Free deletes it.
    if (collider.mObject != nullptr && mWorld->InWorld(*collider.mObject)) mWorld->Take(*collider.mObject);
    if (endContacts) mContacts.Forget(collider);
}

void PhysicsWorld::Free(Collider& collider) {
    mWorld->DeleteObject(collider.mObject);
    collider.mObject = nullptr;
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) const {
    glm::vec3 low;
    glm::vec3 high;
    if (collider.mObject == nullptr || !collider.mHasShape || !mWorld->Box(*collider.mObject, low, high)) return {};
    const Vector3 min(low);
    const Vector3 max(high);
    // Corners (1, 0, 0) and (3, 2, 4) give centre (2, 1, 2) and full size (2, 2, 4).
    return {(min + max) * 0.5f, max - min};
}

bool PhysicsWorld::Place(Collider& collider) {
    // The collider is handed over as the object's owner, which is how touching pairs and hits lead
    // back to it.
    if (collider.mObject == nullptr) collider.mObject = mWorld->NewObject(&collider);
    collision::Object& object = *collider.mObject;
    const bool inWorld = mWorld->InWorld(object);
    const Transform& transform = collider.transform();
    const Vector3 scale = transform.lossyScale();
    const int layer = collider.gameObject()->layer();
    const bool trigger = collider.isTrigger();

    // The scale is built into the shape, so a changed scale needs a new shape, while a changed
    // layer only needs the object taken out and inserted again.
    const bool reshape = collider.mShapeDirty || scale != collider.mSyncedScale;
    // A collider back from being disabled or inactive joins again with the shape it kept.
    if (reshape || layer != collider.mSyncedLayer || !inWorld) {
        // Out and in again: the module drops the pairs and contact algorithms made for the old
        // shape, and takes the new filter group. The moves noted so far go first, so that the
        // broadphase sees every change in the colliders' order, as casts and contacts expect.
        FlushMoves();
        if (inWorld) mWorld->Take(object);
        if (reshape) {
            const std::optional<collision::Shape> shape = collider.BuildShape(scale);
            mWorld->SetShape(object, shape ? &*shape : nullptr);
            collider.mHasShape = shape.has_value();
            collider.mShapeDirty = false;
            collider.mSyncedScale = scale;
        }
        collider.mSyncedLayer = layer;
        // Without a shape the object stays out of the world, so each later walk comes back into
        // this branch, but a shape is built again only once the collider is marked dirty or its
        // scale changes.
        if (!collider.mHasShape) return false;
        // Trigger flag, position and rotation are recorded as inserted, so the next walk compares
        // against what the module really holds.
        collider.mSyncedTrigger = trigger;
        collider.mSyncedPosition = ShapeOrigin(transform, collider.localCenter());
        collider.mSyncedRotation = transform.rotation();
        mWorld->Insert(object, PoseOf(collider.mSyncedPosition, collider.mSyncedRotation), LayerMask::Bit(layer),
                       trigger);
        return true;
    }
    if (trigger != collider.mSyncedTrigger) {
        collider.mSyncedTrigger = trigger;
        mWorld->SetTrigger(object, trigger);
    }
    const Vector3 position = ShapeOrigin(transform, collider.localCenter());
    const Quaternion rotation = transform.rotation();
    // The comparison is exact: a collider that stood still adds nothing to the batch.
    if (position == collider.mSyncedPosition && rotation == collider.mSyncedRotation) return true;
    collider.mSyncedPosition = position;
    collider.mSyncedRotation = rotation;
    // The move holds a pointer to the object, so the batch must be flushed before that object can
    // be freed; Sync does so at the end of its walk.
    mMoves.push_back({&object, PoseOf(position, rotation)});
    return true;
}

void PhysicsWorld::Sync() {
    const uint64_t stamp = PlacementStamp::Current();
    // With the stamp at 7 on the last sync and still 7 now, the walk is skipped unless the flag is
    // set. Both are updated before the walk, so a change made during it is seen by the next sync.
    if (!mWorld || (stamp == mSyncedAt && !mCollidersChanged)) return;
    mSyncedAt = stamp;
    mCollidersChanged = false;
    for (Collider* collider : mColliders) {
        if (!collider->IsDestroyed()) Place(*collider);
    }
    FlushMoves();
}

void PhysicsWorld::FlushMoves() {
    if (mMoves.empty()) return;
    mWorld->MoveAll(mMoves);
    mMoves.clear();
}

void PhysicsWorld::FixedStep() {
    if (!mWorld) return;
    Sync();
    mWorld->Detect(mTouching);
    std::vector<ContactTracker::Touch> touching;
    touching.reserve(mTouching.size());
    for (const collision::Pair& pair : mTouching) {
        auto* a = static_cast<Collider*>(pair.a);
        auto* b = static_cast<Collider*>(pair.b);
        // Destroyed colliders can still be listed, since Sync passes over them without taking them
        // out, so their pairs are dropped here.
        if (!a->IsDestroyed() && !b->IsDestroyed()) touching.push_back({a, b});
    }
    mContacts.Update(touching);
}

float PhysicsWorld::Reach(const Vector3& origin, float maxDistance) const {
    // Infinity and NaN both fail isfinite and take the world's own reach instead.
    return std::isfinite(maxDistance) ? maxDistance : mWorld->Reach(origin.glm());
}

std::vector<RaycastHit> PhysicsWorld::Hits() const {
    std::vector<RaycastHit> hits(mHits.size());
    for (std::size_t i = 0; i < mHits.size(); ++i) {
        hits[i].point = Vector3(mHits[i].point);
        hits[i].normal = Vector3(mHits[i].normal);
        hits[i].distance = mHits[i].distance;
        hits[i].hitCollider = static_cast<Collider*>(mHits[i].owner);
    }
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              const CastFilter& filter, bool all) {
    if (!mWorld) return {};
    Sync();
    const float length = Reach(origin, maxDistance);
    // Written as a negation so that a NaN length is refused along with zero and negative ones. A
    // direction this short cannot be normalized reliably.
    if (!(length > 0) || direction.magnitude() < 1e-5f) return {};
    // The direction may have any length: from the origin along (0, 0, 2) with length 10 the ray
    // ends at (0, 0, 10).
    const Vector3 to = origin + direction.normalized() * length;
    mWorld->Raycast(origin.glm(), to.glm(), length, ModuleFilter(filter), all, mHits);
    return Hits();
}

std::vector<RaycastHit> PhysicsWorld::Sweep(const collision::Shape& shape, const Vector3& position,
                                            const Quaternion& rotation, const Vector3& direction, float maxDistance,
                                            const CastFilter& filter, bool all) {
    if (!mWorld) return {};
    Sync();
    const float length = Reach(position, maxDistance);
    if (!(length > 0) || direction.magnitude() < 1e-5f) return {};
    const Vector3 end = position + direction.normalized() * length;
    mWorld->Sweep(shape, PoseOf(position, rotation), end.glm(), length, ModuleFilter(filter), all, mHits);
    return Hits();
}

std::vector<RaycastHit> PhysicsWorld::SweepCapsule(const Vector3& a, const Vector3& b, float radius,
                                                   const Vector3& direction, float maxDistance,
                                                   const CastFilter& filter, bool all) {
    // Checked here as well as in Sweep, because Segment already needs the module's world.
    if (!mWorld) return {};
    float length = 0;
    // Segment turns the two cap centres into one pose and writes their distance to length, which
    // becomes the capsule's straight part; the radius comes on top at either end.
    const collision::Pose start = mWorld->Segment(a.glm(), b.glm(), length);
    collision::Shape capsule;
    capsule.kind = collision::Shape::Kind::Capsule;
    capsule.radius = radius;
    capsule.between = length;
    return Sweep(capsule, Vector3(start.position), Quaternion(start.rotation), direction, maxDistance, filter, all);
}

}  // namespace engine
