#pragma once
// The base of the 3D colliders. A collider is part of the collision world while it is enabled and
// its object is active; its placement and scale follow its transform, read before every physics
// step and query. It owns its collision object (with its shape), made and freed through the world, which only
// lists it. Main thread
// only, like the scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionInterface.h"
#include "engine/scene/Component.h"

namespace engine {

template <class>
class FieldTable;

class MonoBehaviour;
class Rigidbody;

class Collider : public Component {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Collider>& Fields();
    ~Collider() override;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // A trigger reports contacts and is hit by casts, but stops nothing.
    bool isTrigger() const { return mTrigger; }
    void SetIsTrigger(bool trigger);

    // The world-space box around the collider as it stands now; an empty box at the origin when
    // it is out of the world or has no shape.
    Bounds bounds() const;

    // The nearest body on the collider's object or one of its parents; nullptr when none. Kept
    // between calls until a body comes or goes or a parent changes: contacts ask it every step.
    Rigidbody* attachedRigidbody() const;

    // The behaviours of the collider's object in component order: those that hear its contacts.
    // Gathered again once a component came or went anywhere; shared and never changed, so that a
    // delivery walks its own snapshot while its callbacks add or remove components.
    using Hearers = std::shared_ptr<const std::vector<MonoBehaviour*>>;
    Hearers hearers() const;

protected:
    Collider();

    // A size, centre or other shape value changed: the shape is rebuilt at the next sync.
    void ShapeChanged();

    // The shape at that world scale (absolute per axis for sizes, signed for points), centred on
    // the collider's own origin; none when there is nothing to collide with.
    virtual std::optional<collision::Shape> BuildShape(const Vector3& scale) const = 0;
    // Where the shape's origin sits in the object's local space.
    virtual Vector3 localCenter() const { return {}; }

private:
    friend class PhysicsWorld;

    void Attached() override { SyncMembership(); }
    void SyncLifecycle() override { SyncMembership(); }
    void DeliverDisable() override;
    void DeliverDestroy() override;
    // Joins or leaves the world to match the enabled flag and the object's activity.
    void SyncMembership();
    bool wantedInWorld() const;

    bool mEnabled = true;
    bool mTrigger = false;
    bool mListed = false;
    bool mShapeDirty = true;
    // What the world last placed the collision object from.
    Vector3 mSyncedPosition;
    Quaternion mSyncedRotation;
    Vector3 mSyncedScale;
    int mSyncedLayer = -1;
    bool mSyncedTrigger = false;
    bool mHasShape = false;
    // Made by the world on the collider's first placement, freed with the collider.
    collision::Object* mObject = nullptr;
    // The body last found, at these counts of bodies and re-parentings.
    mutable Rigidbody* mBody = nullptr;
    mutable uint64_t mBodyGeneration = 0;
    mutable uint64_t mBodyParentStamp = 0;
    mutable Hearers mHearers;
    mutable uint64_t mHearersAt = 0;  // the component count they were gathered at
};

}  // namespace engine
