#pragma once
// The base of the 2D colliders: a fixture on the body of the nearest Rigidbody2D on the object or
// a parent, or on a static body of its own when there is none. It takes part while it is enabled
// and its object is active; a trigger is a sensor. Shapes follow the transform's x and y, its turn
// about Z and its scale in x and y. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/physics/Physics2DInterface.h"
#include "engine/scene/Component.h"

namespace engine {

template <class>
class FieldTable;

class Rigidbody2D;

class Collider2D : public Component {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Collider2D>& Fields();
    ~Collider2D() override;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isTrigger() const { return mTrigger; }
    void SetIsTrigger(bool trigger);
    const Vector2& offset() const { return mOffset; }
    void SetOffset(const Vector2& offset);

    Rigidbody2D* attachedRigidbody() const;

protected:
    Collider2D() = default;
    void ShapeChanged() { mShapeDirty = true; }
    // The shape in its body's frame: centred there, turned by angle (radians), sized at the scale.
    virtual physics2d::Shape MakeShape(const Vector2& centre, float angle, const Vector2& scale) const = 0;

private:
    friend class Physics2DWorld;

    void Attached() override { SyncMembership(); }
    void SyncLifecycle() override { SyncMembership(); }
    void DeliverDisable() override;
    void DeliverDestroy() override;
    void SyncMembership();

    bool mEnabled = true;
    bool mTrigger = false;
    bool mListed = false;
    bool mShapeDirty = true;
    Vector2 mOffset;
    physics2d::Fixture* mFixture = nullptr;
    // The static body of a collider without a Rigidbody2D, and where it was placed.
    physics2d::Body* mOwnBody = nullptr;
    Vector2 mOwnPosition;
    float mOwnAngle = 0;
    physics2d::Body* mFixtureBody = nullptr;
    // Where the fixture was made, to know when to make it again.
    Vector2 mSyncedCentre;
    float mSyncedAngle = 0;
    Vector2 mSyncedScale;
};

}  // namespace engine
