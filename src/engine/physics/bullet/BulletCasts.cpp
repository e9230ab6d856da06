/*
 * Runs ray and sweep tests through Bullet callbacks that filter objects and gather hits. Bullet
 * asks needsCollision before it tests an object, then reports hits to addSingleResult, and HitList
 * decides what to keep and how far the cast still goes. The callbacks hold references to the
 * filter and the caller's vector, so they live only for one call. A sweep first collects the
 * owners its shape overlaps at the start.
 */
#include "engine/physics/bullet/BulletCasts.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BulletConvert.h"

namespace engine::collision {
namespace {
bool Passes(const Filter& filter, const btCollisionObject* object) {
    if (Owner(object) == filter.ignore) return false;
    return filter.hitTriggers || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

Hit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
    // A near-zero normal is passed on as it is, since normalizing would divide by its length.
    return {Owner(object), FromBullet(point), FromBullet(normal.fuzzyZero() ? normal : normal.normalized()), distance};
}

// The hits of one cast: the closest only (each one shortening the cast for the next), or every
// owner's nearest report.
struct HitList {
    bool all;
    std::vector<Hit>& hits;

    // Takes a report at that fraction and answers the fraction Bullet may still report below.
    btScalar Add(const Hit& hit, btScalar fraction, btScalar& closest) {
        if (!all) {
            // closest is the callback's own m_closestHitFraction. Lowering it makes Bullet drop
            // what lies beyond, so a later report is nearer than the last and needs no comparison.
            // On a cast of length 10, a hit at 0.4 leaves 4 units to search.
            closest = fraction;
            hits.assign(1, hit);
            return fraction;
        }
        // An owner can be reported more than once, as by several triangles of a mesh; reports at
        // distance 5 and then 3 leave one hit at 3, in its first place.
        const auto same = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.owner == hit.owner; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
        // Left unchanged, so that farther objects are still reported after a near one.
        return closest;
    }
};

// Collects ray hits.
class RayHits : public btCollisionWorld::RayResultCallback {
public:
    RayHits(const Filter& filter, HitList list, const btVector3& from, const btVector3& to, float length)
        : mList(list), mFilter(filter), mFrom(from), mTo(to), mLength(length) {
        // With all group bits set, any nonzero mask on the object accepts the cast, and layerMask
        // is left to decide by the object's group.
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
        // The point comes from the fraction: a quarter of the way from z = 0 to z = 8 is z = 2,
        // and 0.25 * 8 gives distance 2. So length must be the distance between from and to.
        return mList.Add(MakeHit(object, mFrom.lerp(mTo, fraction), normal, fraction * mLength), fraction,
                         m_closestHitFraction);
    }

private:
    HitList mList;
    const Filter& mFilter;
    const btVector3 mFrom;
    const btVector3 mTo;
    const float mLength;
};

// Collects sweep hits, leaving out the objects the shape overlaps at its start: Bullet reports
// those at fraction 0 in some placements and skips them in others.
class SweepHits : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHits(const Filter& filter, HitList list, std::vector<const void*> overlapping, float length)
        : mList(list), mFilter(filter), mOverlapping(std::move(overlapping)), mLength(length) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = filter.layerMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Passes(mFilter, object)) return false;
        // Compared by owner, so one overlapping object leaves out every object of that owner.
        return std::find(mOverlapping.begin(), mOverlapping.end(), Owner(object)) == mOverlapping.end();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btScalar fraction = result.m_hitFraction;
        // Despite its name, m_hitPointLocal is in world space here. The distance is how far the
        // shape moved, not how far the point lies from its start.
        return mList.Add(MakeHit(object, result.m_hitPointLocal, normal, fraction * mLength), fraction,
                         m_closestHitFraction);
    }

private:
    HitList mList;
    const Filter& mFilter;
    const std::vector<const void*> mOverlapping;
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
        // Bullet also reports pairs that are a little apart, with a positive distance; exact
        // touching, at 0, counts as overlap.
        if (point.getDistance() > 0) return 0;
        // The probe can be on either side of the pair.
        const btCollisionObject* other =
            a->getCollisionObject() == mProbe ? b->getCollisionObject() : a->getCollisionObject();
        const void* owner = Owner(other);
        if (std::find(found.begin(), found.end(), owner) == found.end()) found.push_back(owner);
        return 0;
    }

    std::vector<const void*> found;

private:
    const btCollisionObject* mProbe;
};

// The owners of the objects overlapping the shape placed at start.
std::vector<const void*> Overlapping(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start) {
    btCollisionObject probe;
    // Bullet takes a mutable shape pointer, hence the const_cast; the probe itself is never added
    // to the world.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(start);
    OverlapCollector collector(&probe);
    world.contactTest(&probe, collector);
    return std::move(collector.found);
}
}  // namespace

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, float length, const Filter& filter,
             bool all, std::vector<Hit>& hits) {
    hits.clear();
    RayHits callback(filter, {all, hits}, from, to, length);
    world.rayTest(from, to, callback);
}

void CastShape(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start, const btTransform& end,
               float length, const Filter& filter, bool all, std::vector<Hit>& hits) {
    hits.clear();
    SweepHits callback(filter, {all, hits}, Overlapping(world, shape, start), length);
    world.convexSweepTest(&shape, start, end, callback);
}

}  // namespace engine::collision
