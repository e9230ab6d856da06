#include "engine/physics/Physics2DWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* Owner(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

Vector2 PositionOf(const Transform& transform) { return transform.position().xy(); }

float AngleOf(const Transform& transform) { return transform.eulerAngles().z * std::numbers::pi_v<float> / 180; }

Vector2 Rotate(const Vector2& v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

constexpr float kPlacementTolerance = 1e-5f;

bool Close(const Vector2& a, const Vector2& b) {
    return std::fabs(a.x - b.x) < kPlacementTolerance && std::fabs(a.y - b.y) < kPlacementTolerance;
}
}  // namespace

// Box2D's callbacks run inside its step, where the world may not change: they only queue.
class Physics2DWorld::Events : public b2ContactListener, public b2ContactFilter {
public:
    explicit Events(Physics2DWorld& world) : mWorld(world) {}

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = Owner(contact->GetFixtureA());
        Collider2D* b = Owner(contact->GetFixtureB());
        mWorld.mEnteredThisStep.emplace(std::min(a->GetInstanceID(), b->GetInstanceID()),
                                        std::max(a->GetInstanceID(), b->GetInstanceID()));
        mWorld.Queue(a, b, ContactPhase::Enter);
    }

    void EndContact(b2Contact* contact) override {
        mWorld.Queue(Owner(contact->GetFixtureA()), Owner(contact->GetFixtureB()), ContactPhase::Exit);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (mWorld.ignored(Owner(a)->gameObject()->layer(), Owner(b)->gameObject()->layer())) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }

private:
    Physics2DWorld& mWorld;
};

Physics2DWorld& Physics2DWorld::Instance() {
    assert(MainThread::IsMainThread());
    static Physics2DWorld* world = new Physics2DWorld;
    return *world;
}

Physics2DWorld::Physics2DWorld()
    : mEvents(std::make_unique<Events>(*this)),
      mWorld(std::make_unique<b2World>(b2Vec2(Physics2D::gravity().x, Physics2D::gravity().y))) {
    mWorld->SetContactListener(mEvents.get());
    mWorld->SetContactFilter(mEvents.get());
}

Physics2DWorld::~Physics2DWorld() = default;

void Physics2DWorld::AddBody(Rigidbody2D& body) {
    if (body.mBody != nullptr) return;
    const Transform& transform = body.transform();
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    body.mSyncedPosition = PositionOf(transform);
    body.mSyncedAngle = AngleOf(transform);
    definition.position.Set(body.mSyncedPosition.x, body.mSyncedPosition.y);
    definition.angle = body.mSyncedAngle;
    definition.linearVelocity.Set(body.mVelocity.x, body.mVelocity.y);
    definition.gravityScale = body.mGravityScale;
    body.mBody = mWorld->CreateBody(&definition);
    mBodies.push_back(&body);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body, bool deliver) {
    if (body.mBody == nullptr) return;
    // The colliders on it lose their fixtures first, so that none keeps a pointer into the body.
    for (Collider2D* collider : mColliders) {
        if (collider->mFixtureBody == body.mBody) DropFixture(*collider);
    }
    const b2Vec2 velocity = body.mBody->GetLinearVelocity();
    body.mVelocity = {velocity.x, velocity.y};
    mWorld->DestroyBody(body.mBody);
    body.mBody = nullptr;
    mBodies.erase(std::find(mBodies.begin(), mBodies.end(), &body));
    if (deliver)
        DeliverQueued();
    else
        mQueued.clear();
}

void Physics2DWorld::AddCollider(Collider2D& collider) {
    if (collider.mListed) return;
    collider.mListed = true;
    collider.mShapeDirty = true;
    mColliders.push_back(&collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider, bool deliver) {
    if (!collider.mListed) return;
    collider.mListed = false;
    mColliders.erase(std::find(mColliders.begin(), mColliders.end(), &collider));
    DropFixture(collider);
    if (collider.mOwnBody != nullptr) {
        mWorld->DestroyBody(collider.mOwnBody);
        collider.mOwnBody = nullptr;
    }
    if (deliver)
        DeliverQueued();
    else
        mQueued.clear();
}

void Physics2DWorld::DropFixture(Collider2D& collider) {
    if (collider.mFixture == nullptr) return;
    // Box2D ends the fixture's touching contacts here, through EndContact.
    collider.mFixtureBody->DestroyFixture(collider.mFixture);
    collider.mFixture = nullptr;
    collider.mFixtureBody = nullptr;
}

void Physics2DWorld::SetIgnored(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("IgnoreLayerCollision needs layers from 0 to 31, not " + std::to_string(layer1) + " and " +
                        std::to_string(layer2));
        return;
    }
    const std::uint32_t bit1 = 1u << layer1;
    const std::uint32_t bit2 = 1u << layer2;
    mIgnored[layer1] = ignore ? mIgnored[layer1] | bit2 : mIgnored[layer1] & ~bit2;
    mIgnored[layer2] = ignore ? mIgnored[layer2] | bit1 : mIgnored[layer2] & ~bit1;
    // Existing contacts are filtered again at the next step; those now ignored end there.
    // Bodies are woken so that resting pairs are looked at again too.
    for (Collider2D* collider : mColliders) {
        if (collider->mFixture == nullptr) continue;
        collider->mFixture->Refilter();
        collider->mFixtureBody->SetAwake(true);
    }
}

bool Physics2DWorld::ignored(int layer1, int layer2) const {
    return ValidLayer(layer1) && ValidLayer(layer2) && (mIgnored[layer1] & (1u << layer2)) != 0;
}

void Physics2DWorld::SyncBody(Rigidbody2D& body) {
    const Transform& transform = body.transform();
    const Vector2 position = PositionOf(transform);
    const float angle = AngleOf(transform);
    if (position == body.mSyncedPosition && angle == body.mSyncedAngle) return;
    body.mSyncedPosition = position;
    body.mSyncedAngle = angle;
    body.mBody->SetTransform(b2Vec2(position.x, position.y), angle);
}

void Physics2DWorld::SyncCollider(Collider2D& collider) {
    const Transform& transform = collider.transform();
    Rigidbody2D* rigidbody = collider.attachedRigidbody();
    b2Body* body = rigidbody != nullptr ? rigidbody->mBody : nullptr;
    if (body != nullptr && collider.mOwnBody != nullptr) {
        DropFixture(collider);
        mWorld->DestroyBody(collider.mOwnBody);
        collider.mOwnBody = nullptr;
    }
    const Vector3 scale3 = transform.lossyScale();
    const Vector2 scale{scale3.x, scale3.y};
    const Vector2 scaledOffset{collider.mOffset.x * scale.x, collider.mOffset.y * scale.y};
    Vector2 centre;
    float angle = 0;
    if (body == nullptr) {
        // A collider without a body stands on a static body placed where its object is.
        if (collider.mOwnBody == nullptr) {
            b2BodyDef definition;
            definition.type = b2_staticBody;
            collider.mOwnBody = mWorld->CreateBody(&definition);
        }
        body = collider.mOwnBody;
        const Vector2 position = PositionOf(transform);
        const float turn = AngleOf(transform);
        if (body->GetPosition() != b2Vec2(position.x, position.y) || body->GetAngle() != turn) {
            body->SetTransform(b2Vec2(position.x, position.y), turn);
        }
        centre = scaledOffset;
    } else if (rigidbody->gameObject() == collider.gameObject()) {
        centre = scaledOffset;
    } else {
        // A child's collider sits on its parent's body where the child is now.
        const b2Vec2 origin = body->GetPosition();
        const float bodyAngle = body->GetAngle();
        const float turn = AngleOf(transform);
        const Vector2 world = PositionOf(transform) + Rotate(scaledOffset, turn);
        centre = Rotate(world - Vector2{origin.x, origin.y}, -bodyAngle);
        angle = turn - bodyAngle;
    }
    // A fixture made again would end and begin its contacts, so rounding in the placement does not count.
    const bool same = collider.mFixture != nullptr && !collider.mShapeDirty && collider.mFixtureBody == body &&
                      Close(collider.mSyncedCentre, centre) &&
                      std::fabs(collider.mSyncedAngle - angle) < kPlacementTolerance && collider.mSyncedScale == scale;
    if (same) return;
    DropFixture(collider);
    const std::unique_ptr<b2Shape> shape = collider.MakeShape(centre, angle, scale);
    b2FixtureDef definition;
    definition.shape = shape.get();
    definition.density = 1;
    definition.isSensor = collider.mTrigger;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.mFixture = body->CreateFixture(&definition);
    collider.mFixtureBody = body;
    collider.mSyncedCentre = centre;
    collider.mSyncedAngle = angle;
    collider.mSyncedScale = scale;
    collider.mShapeDirty = false;
}

void Physics2DWorld::FixedStep(float seconds) {
    if (mBodies.empty() && mColliders.empty()) return;
    for (Rigidbody2D* body : mBodies) {
        if (!body->IsDestroyed()) SyncBody(*body);
    }
    for (Collider2D* collider : mColliders) {
        if (!collider->IsDestroyed()) SyncCollider(*collider);
    }
    // Fixtures made or dropped while syncing end or start nothing the scripts hear before the step.
    DeliverQueued();
    mEnteredThisStep.clear();
    mWorld->Step(seconds, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : mBodies) {
        const b2Vec2 position = body->mBody->GetPosition();
        Transform& transform = body->transform();
        const Vector3 old = transform.position();
        transform.SetPosition(Vector3(position.x, position.y, old.z));
        body->mSyncedPosition = PositionOf(transform);
    }
    std::vector<Event> stays;
    for (b2Contact* contact = mWorld->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        Collider2D* a = Owner(contact->GetFixtureA());
        Collider2D* b = Owner(contact->GetFixtureB());
        if (mEnteredThisStep.count({std::min(a->GetInstanceID(), b->GetInstanceID()),
                                    std::max(a->GetInstanceID(), b->GetInstanceID())}) != 0)
            continue;
        if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
        stays.push_back({a, b, ContactPhase::Stay});
    }
    DeliverQueued();
    for (const Event& event : stays) {
        Collider2D* a = event.a.get();
        Collider2D* b = event.b.get();
        // A callback before this one may have taken a collider away.
        if (!BothListed(event)) continue;
        Deliver(*a, *b, ContactPhase::Stay);
        if ((a = event.a.get()) != nullptr && (b = event.b.get()) != nullptr) Deliver(*b, *a, ContactPhase::Stay);
    }
}

bool Physics2DWorld::BothListed(const Event& event) {
    const Collider2D* a = event.a.get();
    const Collider2D* b = event.b.get();
    return a != nullptr && b != nullptr && a->mListed && b->mListed;
}

void Physics2DWorld::Queue(Collider2D* a, Collider2D* b, ContactPhase phase) {
    // The older collider hears first, whichever fixture Box2D names first.
    if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
    mQueued.push_back({a, b, phase});
}

void Physics2DWorld::DeliverQueued() {
    // Callbacks may queue more (a collider disabled in one), and may deliver those themselves
    // through a nested call: each round takes the queue as it stands.
    while (!mQueued.empty()) {
        std::vector<Event> batch;
        batch.swap(mQueued);
        for (const Event& event : batch) {
            // A contact that began in the step and whose collider a callback took away since
            // has already ended: its exit went out when the collider left.
            if (event.phase != ContactPhase::Exit && !BothListed(event)) continue;
            if (Collider2D* a = event.a.get()) {
                if (Collider2D* b = event.b.get()) Deliver(*a, *b, event.phase);
            }
            if (Collider2D* b = event.b.get()) {
                if (Collider2D* a = event.a.get()) Deliver(*b, *a, event.phase);
            }
        }
    }
}

void Physics2DWorld::Deliver(Collider2D& self, Collider2D& other, ContactPhase phase) {
    if (self.mTrigger || other.mTrigger) {
        PhysicsMessages::Trigger2D(*self.gameObject(), phase, &other);
        return;
    }
    const Collision2D collision{
        &other, &self, other.attachedRigidbody(), self.attachedRigidbody(), other.gameObject(), &other.transform()};
    PhysicsMessages::Collide2D(*self.gameObject(), phase, collision);
}

}  // namespace engine
