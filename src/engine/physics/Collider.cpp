/*
 * Keeps a collider's place in the 3D collision world in step with its enabled flag and its
 * object's activity. Changes to the shape or trigger are only flagged here, and the world picks
 * them up when it syncs. Lookups of the body and of the listening behaviours are cached against
 * global counters, so they are repeated only after something relevant changed.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/assets/FieldTable.h"
#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ParentStamp.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Freed without a teardown (the scene's static books at exit): out of the world, unheard.
    if (mListed) PhysicsWorld::Instance().Remove(*this, false);
    // Checked apart from mListed: a collider that has left the world can still own its collision
    // object.
    if (mObject != nullptr) PhysicsWorld::Instance().Free(*this);
}

void Collider::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    SyncMembership();
}

void Collider::SetIsTrigger(bool trigger) {
    mTrigger = trigger;
    // The shape stays valid, so it is not marked stale; only the world is told.
    if (mListed) PhysicsWorld::Instance().ColliderChanged();
}

void Collider::ShapeChanged() {
    mShapeDirty = true;
    if (mListed) PhysicsWorld::Instance().ColliderChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    const uint64_t generation = Rigidbody::Generation();
    const uint64_t parents = ParentStamp::Current();
    // Compares the counters rather than testing mBody for null, so that finding no body is
    // remembered too.
    if (mBodyGeneration != generation || mBodyParentStamp != parents) {
        mBody = GetComponentInParent<Rigidbody>(true);
        mBodyGeneration = generation;
        mBodyParentStamp = parents;
    }
    return mBody;
}

Collider::Hearers Collider::hearers() const {
    if (!mHearers || mHearersAt != ComponentStamp::Current()) {
        // Builds a new vector instead of refilling the old one, which a delivery in progress may
        // still be walking.
        mHearers = std::make_shared<const std::vector<MonoBehaviour*>>(gameObject()->GetComponents<MonoBehaviour>());
        mHearersAt = ComponentStamp::Current();
    }
    return mHearers;
}

Bounds Collider::bounds() const {
    if (!mListed) return {};
    // The world places the collision object (and builds its shape) from the transform first.
    PhysicsWorld::Instance().Sync();
    return PhysicsWorld::Instance().BoundsOf(*this);
}

bool Collider::wantedInWorld() const { return mEnabled && !IsDestroyed() && gameObject()->activeInHierarchy(); }

void Collider::SyncMembership() {
    // Does not look at mListed first, so Add and Remove may be called for a collider that is
    // already in or out.
    if (wantedInWorld()) {
        PhysicsWorld::Instance().Add(*this);
    } else {
        PhysicsWorld::Instance().Remove(*this, true);
    }
}

void Collider::DeliverDisable() { PhysicsWorld::Instance().Remove(*this, true); }

void Collider::DeliverDestroy() { PhysicsWorld::Instance().Remove(*this, true); }

const FieldTable<Collider>& Collider::Fields() {
    static const auto table = FieldTable<Collider>()
            .Property("enabled", &Collider::enabled, &Collider::SetEnabled)
            .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    return table;
}

}  // namespace engine
