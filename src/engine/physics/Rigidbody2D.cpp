/*
 * Puts the body into the 2D world while its object is active and takes it out on disable or
 * destroy. The velocity and gravity setters store their value first and pass it on only when mBody
 * is set, so they also work outside the world.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Physics2DWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/FieldTable.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (mBody != nullptr) Physics2DWorld::Instance().RemoveBody(*this, false);
}

// Steps change the simulated velocity without touching mVelocity, so the stored one answers only
// while there is no body.
Vector2 Rigidbody2D::velocity() const {
    if (mBody == nullptr) return mVelocity;
    const glm::vec2 v = Physics2DWorld::Instance().module().Velocity(*mBody);
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    mVelocity = velocity;
    if (mBody != nullptr) Physics2DWorld::Instance().module().SetVelocity(*mBody, {velocity.x, velocity.y});
}

// Not stored: without a body the force has no effect later either.
void Rigidbody2D::AddForce(const Vector2& force) {
    if (mBody != nullptr) Physics2DWorld::Instance().module().AddForce(*mBody, {force.x, force.y});
}

void Rigidbody2D::SetGravityScale(float scale) {
    mGravityScale = scale;
    if (mBody != nullptr) Physics2DWorld::Instance().module().SetGravityScale(*mBody, scale);
}

void Rigidbody2D::SyncMembership() {
    // The destroyed check comes first, so a destroyed component does not ask for its object.
    if (!IsDestroyed() && gameObject()->activeInHierarchy()) {
        Physics2DWorld::Instance().AddBody(*this);
    } else {
        Physics2DWorld::Instance().RemoveBody(*this);
    }
}

void Rigidbody2D::DeliverDisable() { Physics2DWorld::Instance().RemoveBody(*this); }

void Rigidbody2D::DeliverDestroy() { Physics2DWorld::Instance().RemoveBody(*this); }

const FieldTable<Rigidbody2D>& Rigidbody2D::Fields() {
    static const auto table = FieldTable<Rigidbody2D>()
            .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale);
    return table;
}

}  // namespace engine
