#pragma once
// A 2D body moved by the 2D world each fixed step: it takes its transform's x, y and turn about Z
// before the step when they were changed, and gives x and y back after it. The colliders on its
// object and below it belong to it. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physics2d {
class Body;
}

template <class>
class FieldTable;

class Rigidbody2D final : public Component {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Rigidbody2D>& Fields();
    ~Rigidbody2D() override;

    Vector2 velocity() const;
    void SetVelocity(const Vector2& velocity);
    // A force acting through the next step only, as a continuous force does over one step.
    void AddForce(const Vector2& force);
    float gravityScale() const { return mGravityScale; }
    void SetGravityScale(float scale);

private:
    friend class Physics2DWorld;

    void Attached() override { SyncMembership(); }
    void SyncLifecycle() override { SyncMembership(); }
    void DeliverDisable() override;
    void DeliverDestroy() override;
    void SyncMembership();

    float mGravityScale = 1;
    // Kept while the body is out of the world, and given to it when it is made.
    Vector2 mVelocity;
    physics2d::Body* mBody = nullptr;
    // What the world last wrote to or read from the transform.
    Vector2 mSyncedPosition;
    float mSyncedAngle = 0;
    // Where the body stands, as last placed or stepped.
    Vector2 mPosition;
    float mAngle = 0;
};

}  // namespace engine
