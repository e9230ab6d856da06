#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PlacementStamp.h"

namespace engine {
namespace {
// Bullet's detection pass first bounds every object in the world again, moved or not. Here the
// sync bounds each object that moved, and an object is bounded as it joins, so the pass skips
// that walk over every collider: with most colliders at rest it was a third of a step.
class PlacedWorld final : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

// The world point of the collider's shape origin; most colliders sit at their object's origin,
// which spares composing the transform's matrix.
Vector3 ShapeOrigin(const Transform& transform, const Vector3& center) {
    return center == Vector3{} ? transform.position() : transform.TransformPoint(center);
}

const Collider* Owner(const btCollisionObject* object) {
    return static_cast<const Collider*>(object->getUserPointer());
}

bool Passes(const PhysicsWorld::CastFilter& filter, const btCollisionObject* object) {
    const Collider* collider = Owner(object);
    if (collider == filter.ignore) return false;
    return filter.hitTriggers || !collider->isTrigger();
}

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBullet(point);
    hit.normal = FromBullet(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.hitCollider = const_cast<Collider*>(Owner(object));
    return hit;
}

// The hits of one cast: the closest only (each one shortening the cast for the next), or every
// collider's nearest report.
struct HitList {
    bool all = false;
    std::vector<RaycastHit> hits;

    // Takes a report at that fraction and answers the fraction Bullet may still report below.
    btScalar Add(const RaycastHit& hit, btScalar fraction, btScalar& closest) {
        if (!all) {
            closest = fraction;
            hits.assign(1, hit);
            return fraction;
        }
        const auto same =
            std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider() == hit.collider(); });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
        return closest;
    }
};

// Collects ray hits.
class RayHits : public btCollisionWorld::RayResultCallback {
public:
    RayHits(const PhysicsWorld::CastFilter& filter, bool all, const btVector3& from, const btVector3& to, float length)
        : list{all, {}}, mFilter(filter), mFrom(from), mTo(to), mLength(length) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = filter.layerMask;
        // The subsimplex cast is off by about 1/500 of the length on capsules; GJK is exact on them.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               Passes(mFilter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btScalar fraction = result.m_hitFraction;
        m_collisionObject = object;
        return list.Add(MakeHit(object, mFrom.lerp(mTo, fraction), normal, fraction * mLength), fraction,
                        m_closestHitFraction);
    }

    HitList list;

private:
    const PhysicsWorld::CastFilter& mFilter;
    const btVector3 mFrom;
    const btVector3 mTo;
    const float mLength;
};

// Collects sweep hits, leaving out the colliders the shape overlaps at its start: Bullet reports
// those at fraction 0 in some placements and skips them in others.
class SweepHits : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHits(const PhysicsWorld::CastFilter& filter, bool all, std::vector<const Collider*> overlapping, float length)
        : list{all, {}}, mFilter(filter), mOverlapping(std::move(overlapping)), mLength(length) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = filter.layerMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Passes(mFilter, object)) return false;
        return std::find(mOverlapping.begin(), mOverlapping.end(), Owner(object)) == mOverlapping.end();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btScalar fraction = result.m_hitFraction;
        return list.Add(MakeHit(object, result.m_hitPointLocal, normal, fraction * mLength), fraction,
                        m_closestHitFraction);
    }

    HitList list;

private:
    const PhysicsWorld::CastFilter& mFilter;
    const std::vector<const Collider*> mOverlapping;
    const float mLength;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    explicit OverlapCollector(const btCollisionObject* probe) : mProbe(probe) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == mProbe ? b->getCollisionObject() : a->getCollisionObject();
        const Collider* collider = Owner(other);
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return 0;
    }

    std::vector<const Collider*> found;

private:
    const btCollisionObject* mProbe;
};
}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    assert(MainThread::IsMainThread());
    // Never freed: colliders freed during the exit's static teardown still take themselves out.
    static PhysicsWorld* world = new PhysicsWorld;
    return *world;
}

PhysicsWorld::PhysicsWorld()
    : mConfiguration(std::make_unique<btDefaultCollisionConfiguration>()),
      mDispatcher(std::make_unique<btCollisionDispatcher>(mConfiguration.get())),
      mBroadphase(std::make_unique<btDbvtBroadphase>()),
      mWorld(std::make_unique<PlacedWorld>(mDispatcher.get(), mBroadphase.get(), mConfiguration.get())) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    if (collider.mListed) return;
    collider.mListed = true;
    mColliders.push_back(&collider);
    mCollidersChanged = true;
}

void PhysicsWorld::Remove(Collider& collider, bool endContacts) {
    if (!collider.mListed) return;
    collider.mListed = false;
    mColliders.erase(std::find(mColliders.begin(), mColliders.end(), &collider));
    if (collider.mObject && collider.mObject->getBroadphaseHandle() != nullptr)
        mWorld->removeCollisionObject(collider.mObject.get());
    if (endContacts) mContacts.Forget(collider);
}

bool PhysicsWorld::Place(Collider& collider) {
    if (!collider.mObject) {
        collider.mObject = std::make_unique<btCollisionObject>();
        collider.mObject->setUserPointer(&collider);
    }
    btCollisionObject& object = *collider.mObject;
    const bool inWorld = object.getBroadphaseHandle() != nullptr;
    const Transform& transform = collider.transform();
    const Vector3 scale = transform.lossyScale();
    const int layer = collider.gameObject()->layer();

    const bool reshape = collider.mShapeDirty || scale != collider.mSyncedScale;
    // A collider back from being disabled or inactive joins again with the shape it kept.
    if (reshape || layer != collider.mSyncedLayer || !inWorld) {
        // Out and in again: Bullet drops the pairs and contact algorithms made for the old shape,
        // and takes the new filter group.
        if (inWorld) mWorld->removeCollisionObject(&object);
        if (reshape) {
            collider.mShape = collider.BuildShape(scale);
            collider.mShapeDirty = false;
            collider.mSyncedScale = scale;
        }
        collider.mSyncedLayer = layer;
        if (!collider.mShape) return false;
        object.setCollisionShape(collider.mShape.get());
        object.setCollisionFlags(collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        collider.mSyncedPosition = ShapeOrigin(transform, collider.localCenter());
        collider.mSyncedRotation = transform.rotation();
        object.setWorldTransform(btTransform(ToBullet(collider.mSyncedRotation), ToBullet(collider.mSyncedPosition)));
        mWorld->addCollisionObject(&object, LayerMask::Bit(layer), -1);
        return true;
    }
    object.setCollisionFlags(collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    const Vector3 position = ShapeOrigin(transform, collider.localCenter());
    const Quaternion rotation = transform.rotation();
    if (position == collider.mSyncedPosition && rotation == collider.mSyncedRotation) return true;
    collider.mSyncedPosition = position;
    collider.mSyncedRotation = rotation;
    object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
    mWorld->updateSingleAabb(&object);
    return true;
}

void PhysicsWorld::Sync() {
    const uint64_t stamp = PlacementStamp::Current();
    if (stamp == mSyncedAt && !mCollidersChanged) return;
    mSyncedAt = stamp;
    mCollidersChanged = false;
    for (Collider* collider : mColliders) {
        if (!collider->IsDestroyed()) Place(*collider);
    }
}

void PhysicsWorld::FixedStep() {
    Sync();
    // Bullet keeps a manifold's points from earlier steps until they drift past a threshold, so a
    // point made while the shapes overlapped can still read as touching after they parted. Only
    // the points this step's detection finds tell whether a pair touches now.
    for (int i = 0; i < mDispatcher->getNumManifolds(); ++i)
        mDispatcher->getManifoldByIndexInternal(i)->clearManifold();
    mWorld->performDiscreteCollisionDetection();
    std::vector<ContactTracker::Touch> touching;
    const int manifolds = mDispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = mDispatcher->getManifoldByIndexInternal(i);
        bool touches = false;
        for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
            touches = manifold->getContactPoint(p).getDistance() <= 0;
        if (!touches) continue;
        auto* a = const_cast<Collider*>(Owner(manifold->getBody0()));
        auto* b = const_cast<Collider*>(Owner(manifold->getBody1()));
        if (!a->IsDestroyed() && !b->IsDestroyed()) touching.push_back({a, b});
    }
    mContacts.Update(touching);
}

float PhysicsWorld::Reach(const Vector3& origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) return maxDistance;
    if (mWorld->getNumCollisionObjects() == 0) return 0;
    btVector3 low;
    btVector3 high;
    mBroadphase->getBroadphaseAabb(low, high);
    const btVector3 from = ToBullet(origin);
    btScalar far = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 point(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                              corner & 4 ? high.z() : low.z());
        far = std::max(far, point.distance(from));
    }
    return far + 1;
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              const CastFilter& filter, bool all) {
    Sync();
    const float length = Reach(origin, maxDistance);
    if (!(length > 0) || direction.magnitude() < 1e-5f) return {};
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction.normalized() * length);
    RayHits hits(filter, all, from, to, length);
    mWorld->rayTest(from, to, hits);
    return std::move(hits.list.hits);
}

std::vector<const Collider*> PhysicsWorld::Overlapping(const btConvexShape& shape, const btTransform& start) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(start);
    OverlapCollector collector(&probe);
    mWorld->contactTest(&probe, collector);
    return std::move(collector.found);
}

std::vector<RaycastHit> PhysicsWorld::Sweep(const btConvexShape& shape, const btTransform& start,
                                            const Vector3& direction, float maxDistance, const CastFilter& filter,
                                            bool all) {
    Sync();
    const float length = Reach(FromBullet(start.getOrigin()), maxDistance);
    if (!(length > 0) || direction.magnitude() < 1e-5f) return {};
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBullet(direction.normalized() * length));
    SweepHits hits(filter, all, Overlapping(shape, start), length);
    mWorld->convexSweepTest(&shape, start, end, hits);
    return std::move(hits.list.hits);
}

}  // namespace engine
