/*
 * Ties a 2D collider's membership in the 2D world to its enabled flag and its object's activity.
 * Changes to offset or trigger just raise the stale flag, without a call to the world.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/FieldTable.h"

namespace engine {

Collider2D::~Collider2D() {
    // Passes false, unlike the removals below, and calls only when still listed, so a collider
    // already taken out does not reach for the world here.
    if (mListed) Physics2DWorld::Instance().RemoveCollider(*this, false);
}

void Collider2D::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    SyncMembership();
}

void Collider2D::SetIsTrigger(bool trigger) {
    mTrigger = trigger;
    // The trigger state goes through the same stale flag as the shape, having no flag of its own.
    ShapeChanged();
}

void Collider2D::SetOffset(const Vector2& offset) {
    mOffset = offset;
    ShapeChanged();
}

// Searches the parents on every call; nothing is cached, so the result follows re-parenting at
// once.
Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(true); }

void Collider2D::SyncMembership() {
    if (mEnabled && !IsDestroyed() && gameObject()->activeInHierarchy()) {
        Physics2DWorld::Instance().AddCollider(*this);
    } else {
        Physics2DWorld::Instance().RemoveCollider(*this);
    }
}

void Collider2D::DeliverDisable() { Physics2DWorld::Instance().RemoveCollider(*this); }

void Collider2D::DeliverDestroy() { Physics2DWorld::Instance().RemoveCollider(*this); }

const FieldTable<Collider2D>& Collider2D::Fields() {
    static const auto table = FieldTable<Collider2D>()
            .Property("enabled", &Collider2D::enabled, &Collider2D::SetEnabled)
            .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
            .Property("offset", &Collider2D::offset, &Collider2D::SetOffset);
    return table;
}

}  // namespace engine
