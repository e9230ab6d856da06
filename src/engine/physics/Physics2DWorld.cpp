/*
 * Runs the scene's 2D bodies and colliders through the module's world and tells the scripts of
 * their contacts. FixedStep sets the order: moved bodies go in first, then changed fixtures are
 * made again, then the world steps, positions come back, and enter and exit events go out before
 * stays. The module reports contacts to Events, which only queues them; DeliverQueued runs the
 * script callbacks once the module's call has returned, because those callbacks may add or remove
 * bodies and colliders. The Add and Remove methods keep mBodies and mColliders in line with the
 * module's objects.
 */
#include "engine/physics/Physics2DWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Collider2D* Owner(void* owner) { return static_cast<Collider2D*>(owner); }

Vector2 PositionOf(const Transform& transform) { return transform.position().xy(); }

// The transform gives degrees and the module takes radians: 90 becomes about 1.571.
float AngleOf(const Transform& transform) { return transform.eulerAngles().z * std::numbers::pi_v<float> / 180; }

// Turns counterclockwise for a positive angle: (1, 0) by a quarter turn gives (0, 1).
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

// The module calls these inside its step and its drops, where its world may not change: they
// only queue.
class Physics2DWorld::Events final : public physics2d::Contacts {
public:
    explicit Events(Physics2DWorld& world) : mWorld(world) {}

    void Began(void* owner1, void* owner2) override {
        Collider2D* a = Owner(owner1);
        Collider2D* b = Owner(owner2);
        // The lower id goes first, so the pair has one key whichever order the module names it in.
        // FixedStep builds the same key to leave out the stay of a contact that has just begun.
        mWorld.mEnteredThisStep.emplace(std::min(a->GetInstanceID(), b->GetInstanceID()),
                                        std::max(a->GetInstanceID(), b->GetInstanceID()));
        mWorld.Queue(a, b, ContactPhase::Enter);
    }

    void Ended(void* a, void* b) override { mWorld.Queue(Owner(a), Owner(b), ContactPhase::Exit); }

    bool Ignores(void* a, void* b) override {
        // Reads the layers when asked, so an object's new layer counts the next time its contacts
        // are filtered.
        return mWorld.ignored(Owner(a)->gameObject()->layer(), Owner(b)->gameObject()->layer());
    }

private:
    Physics2DWorld& mWorld;
};

Physics2DWorld& Physics2DWorld::Instance() {
    assert(MainThread::IsMainThread());
    // Allocated and not deleted, so no destructor runs for it at exit, when other statics may
    // already be gone.
    static Physics2DWorld* world = new Physics2DWorld;
    return *world;
}

// The events object exists before any world does, because Opened hands the module a reference to
// it.
Physics2DWorld::Physics2DWorld() : mEvents(std::make_unique<Events>(*this)) {}

Physics2DWorld::~Physics2DWorld() = default;

physics2d::World* Physics2DWorld::Opened() {
    if (!mOpenTried) {
        // Set before the attempt, so a failure is logged once and later calls just return null
        // instead of trying again.
        mOpenTried = true;
        std::string error;
        mWorld = physics2d::OpenWorld(*mEvents, Physics2D::gravity().glm(), error);
        if (!mWorld) Debug::LogError("2D physics is off: the 2D physics module could not be opened: " + error);
    }
    return mWorld.get();
}

void Physics2DWorld::AddBody(Rigidbody2D& body) {
    if (body.mBody != nullptr || Opened() == nullptr) return;
    const Transform& transform = body.transform();
    // The synced values start at the transform's own placement, so the next SyncBody sees no move
    // unless a script makes one.
    body.mSyncedPosition = PositionOf(transform);
    body.mSyncedAngle = AngleOf(transform);
    body.mPosition = body.mSyncedPosition;
    body.mAngle = body.mSyncedAngle;
    // mVelocity holds what RemoveBody saved, so a body taken out and added again goes on at its
    // old speed.
    body.mBody = mWorld->NewDynamicBody({body.mPosition.glm(), body.mAngle}, body.mVelocity.glm(), body.mGravityScale);
    mBodies.push_back(&body);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body, bool deliver) {
    if (body.mBody == nullptr) return;
    // The colliders on it lose their fixtures first, so that none keeps a pointer into the body.
    for (Collider2D* collider : mColliders) {
        if (collider->mFixtureBody == body.mBody) DropFixture(*collider);
    }
    // Read while the module's body still exists; after DeleteBody the pointer is dead.
    body.mVelocity = Vector2(mWorld->Velocity(*body.mBody));
    mWorld->DeleteBody(body.mBody);
    body.mBody = nullptr;
    mBodies.erase(std::find(mBodies.begin(), mBodies.end(), &body));
    // Ended contacts were queued by the drops above. They go out only now, when the body is off
    // the list and its pointer cleared, so callbacks find a finished removal.
    if (deliver)
        DeliverQueued();
    else
        mQueued.clear();
}

void Physics2DWorld::AddCollider(Collider2D& collider) {
    if (collider.mListed) return;
    // The result is not needed here: the collider is listed either way, and FixedStep does nothing
    // without a world. The fixture itself is made in the next step's SyncCollider.
    Opened();
    collider.mListed = true;
    collider.mShapeDirty = true;
    mColliders.push_back(&collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider, bool deliver) {
    if (!collider.mListed) return;
    // Cleared before anything is delivered, so enter and stay events still waiting for this
    // collider are skipped by BothListed. The exits that DropFixture queues do not pass that test
    // and still go out.
    collider.mListed = false;
    mColliders.erase(std::find(mColliders.begin(), mColliders.end(), &collider));
    DropFixture(collider);
    // A collider that stood alone has a static body of its own, which goes after its fixture.
    if (collider.mOwnBody != nullptr) {
        mWorld->DeleteBody(collider.mOwnBody);
        collider.mOwnBody = nullptr;
    }
    if (deliver)
        DeliverQueued();
    else
        mQueued.clear();
}

void Physics2DWorld::DropFixture(Collider2D& collider) {
    // A collider listed but not yet synced has no fixture, so callers need not check.
    if (collider.mFixture == nullptr) return;
    // The module ends the fixture's touching contacts here, through Ended.
    mWorld->DeleteFixture(collider.mFixture);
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
    // The table is kept symmetric, so a lookup works in either order. Ignoring 8 and 10 sets bit
    // 10 in mIgnored[8] and bit 8 in mIgnored[10]; for a layer with itself both lines write the
    // same bit.
    mIgnored[layer1] = ignore ? mIgnored[layer1] | bit2 : mIgnored[layer1] & ~bit2;
    mIgnored[layer2] = ignore ? mIgnored[layer2] | bit1 : mIgnored[layer2] & ~bit1;
    // Existing contacts are filtered again at the next step; those now ignored end there.
    // Bodies are woken so that resting pairs are looked at again too.
    if (mWorld == nullptr) return;
    mRefiltered.clear();
    for (Collider2D* collider : mColliders) {
        if (collider->mFixture != nullptr) mRefiltered.push_back(collider->mFixture);
    }
    mWorld->Refilter(mRefiltered);
}

bool Physics2DWorld::ignored(int layer1, int layer2) const {
    // A layer out of range counts as not ignored, and the range test comes first to keep the index
    // and the shift valid.
    return ValidLayer(layer1) && ValidLayer(layer2) && (mIgnored[layer1] & (1u << layer2)) != 0;
}

void Physics2DWorld::SyncBody(Rigidbody2D& body) {
    const Transform& transform = body.transform();
    const Vector2 position = PositionOf(transform);
    const float angle = AngleOf(transform);
    // Compares with what the last sync or step left in the transform, so only a change made since
    // then counts as a move. The physics' own write is not sent back as one.
    if (position == body.mSyncedPosition && angle == body.mSyncedAngle) return;
    body.mSyncedPosition = position;
    body.mSyncedAngle = angle;
    body.mPosition = position;
    body.mAngle = angle;
    // Only collected here; FixedStep sends all the moves in one call.
    mMoves.push_back({body.mBody, {position.glm(), angle}});
}

void Physics2DWorld::SyncCollider(Collider2D& collider) {
    const Transform& transform = collider.transform();
    Rigidbody2D* rigidbody = collider.attachedRigidbody();
    physics2d::Body* body = rigidbody != nullptr ? rigidbody->mBody : nullptr;
    // The collider has gained a rigidbody since its last sync. The fixture must go before the
    // static body that carries it, or mFixture would point into a deleted body.
    if (body != nullptr && collider.mOwnBody != nullptr) {
        DropFixture(collider);
        mWorld->DeleteBody(collider.mOwnBody);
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
            collider.mOwnBody = mWorld->NewStaticBody();
            // These match where the module puts a new static body, so an object at the origin with
            // no turn needs no move.
            collider.mOwnPosition = {};
            collider.mOwnAngle = 0;
        }
        body = collider.mOwnBody;
        const Vector2 position = PositionOf(transform);
        const float turn = AngleOf(transform);
        // Moving the static body leaves the fixture as it is, since its centre is relative to that
        // body; a moved object therefore keeps its contacts' fixture.
        if (collider.mOwnPosition != position || collider.mOwnAngle != turn) {
            const physics2d::World::Move move{body, {position.glm(), turn}};
            mWorld->MoveAll({&move, 1});
            collider.mOwnPosition = position;
            collider.mOwnAngle = turn;
        }
        centre = scaledOffset;
    } else if (rigidbody->gameObject() == collider.gameObject()) {
        // Body and collider share one object, so the scaled offset is already in the body's frame
        // and the angle stays 0.
        centre = scaledOffset;
    } else {
        // A child's collider sits on its parent's body where the child is now.
        const Vector2 origin = rigidbody->mPosition;
        const float bodyAngle = rigidbody->mAngle;
        const float turn = AngleOf(transform);
        const Vector2 world = PositionOf(transform) + Rotate(scaledOffset, turn);
        // Brings the world point back into the body's frame. With the body at (10, 0) and both
        // turned 90 degrees, a child at (10, 2) without offset lies (0, 2) from the origin; turned
        // back by 90 degrees, that is (2, 0), with a relative angle of 0.
        centre = Rotate(world - origin, -bodyAngle);
        angle = turn - bodyAngle;
    }
    // A fixture made again would end and begin its contacts, so rounding in the placement does not count.
    const bool same = collider.mFixture != nullptr && !collider.mShapeDirty && collider.mFixtureBody == body &&
                      Close(collider.mSyncedCentre, centre) &&
                      std::fabs(collider.mSyncedAngle - angle) < kPlacementTolerance && collider.mSyncedScale == scale;
    if (same) return;
    // The old fixture goes before the pointer to it is overwritten; contacts it was touching are
    // queued as exits.
    DropFixture(collider);
    // The collider's address is the owner that comes back in contact calls and touching pairs,
    // where Owner casts it back.
    collider.mFixture = mWorld->NewFixture(*body, collider.MakeShape(centre, angle, scale), collider.mTrigger, &collider);
    collider.mFixtureBody = body;
    collider.mSyncedCentre = centre;
    collider.mSyncedAngle = angle;
    collider.mSyncedScale = scale;
    collider.mShapeDirty = false;
}

void Physics2DWorld::FixedStep(float seconds) {
    if (mWorld == nullptr || (mBodies.empty() && mColliders.empty())) return;
    mMoves.clear();
    // Bodies come before colliders, because a child's collider is placed against its body's
    // mPosition and mAngle, which SyncBody refreshes.
    for (Rigidbody2D* body : mBodies) {
        if (!body->IsDestroyed()) SyncBody(*body);
    }
    mWorld->MoveAll(mMoves);
    for (Collider2D* collider : mColliders) {
        if (!collider->IsDestroyed()) SyncCollider(*collider);
    }
    // Fixtures made or dropped while syncing end or start nothing the scripts hear before the step.
    DeliverQueued();
    // Cleared after the delivery above and just before the step, so it holds only contacts that
    // this step begins.
    mEnteredThisStep.clear();
    mStepped.clear();
    // Built after the callbacks above, which may add or remove bodies. From here to the read-back,
    // entry i of mStepped, mPlacements and mBodies means the same body.
    for (Rigidbody2D* body : mBodies) mStepped.push_back(body->mBody);
    mPlacements.resize(mStepped.size());
    mWorld->Step(seconds, mStepped, mPlacements, mTouching);
    for (std::size_t i = 0; i < mBodies.size(); ++i) {
        Rigidbody2D& body = *mBodies[i];
        body.mPosition = Vector2(mPlacements[i].position);
        body.mAngle = mPlacements[i].angle;
        Transform& transform = body.transform();
        const Vector3 old = transform.position();
        // The 2D world knows no depth, so the object keeps its old z. The turn is kept in mAngle
        // and not written to the transform.
        transform.SetPosition(Vector3(body.mPosition.x, body.mPosition.y, old.z));
        // Read back from the transform instead of copied from mPosition: rounding on the way
        // through it would otherwise look like a script's move in the next step.
        body.mSyncedPosition = PositionOf(transform);
    }
    // Filled before any callback runs, because mTouching holds bare pointers that a callback could
    // leave dangling, while an Event's get() gives null for a collider that is gone.
    std::vector<Event> stays;
    for (const physics2d::Pair& pair : mTouching) {
        Collider2D* a = Owner(pair.a);
        Collider2D* b = Owner(pair.b);
        if (mEnteredThisStep.count({std::min(a->GetInstanceID(), b->GetInstanceID()),
                                    std::max(a->GetInstanceID(), b->GetInstanceID())}) != 0)
            continue;
        if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
        stays.push_back({a, b, ContactPhase::Stay});
    }
    // Enters and exits go out first; a collider they take away is then caught by BothListed below.
    DeliverQueued();
    for (const Event& event : stays) {
        Collider2D* a = event.a.get();
        Collider2D* b = event.b.get();
        // A callback before this one may have taken a collider away.
        if (!BothListed(event)) continue;
        Deliver(*a, *b, ContactPhase::Stay);
        // Both are fetched again, as the first side's callback may have destroyed either one.
        if ((a = event.a.get()) != nullptr && (b = event.b.get()) != nullptr) Deliver(*b, *a, ContactPhase::Stay);
    }
}

bool Physics2DWorld::BothListed(const Event& event) {
    const Collider2D* a = event.a.get();
    const Collider2D* b = event.b.get();
    // Being alive is not enough: a disabled collider still exists but has left the list, and its
    // contacts have ended.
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
        // Swapping leaves mQueued empty, so events that callbacks add land there without
        // disturbing the batch being walked.
        batch.swap(mQueued);
        for (const Event& event : batch) {
            // A contact that began in the step and whose collider a callback took away since
            // has already ended: its exit went out when the collider left.
            if (event.phase != ContactPhase::Exit && !BothListed(event)) continue;
            if (Collider2D* a = event.a.get()) {
                if (Collider2D* b = event.b.get()) Deliver(*a, *b, event.phase);
            }
            // Looked up anew, because the first delivery may have destroyed a collider. The second
            // side then hears nothing.
            if (Collider2D* b = event.b.get()) {
                if (Collider2D* a = event.a.get()) Deliver(*b, *a, event.phase);
            }
        }
    }
}

void Physics2DWorld::Deliver(Collider2D& self, Collider2D& other, ContactPhase phase) {
    // One trigger is enough to make the contact a trigger contact for both sides, and those hear
    // only the other collider.
    if (self.mTrigger || other.mTrigger) {
        PhysicsMessages::Trigger2D(*self.gameObject(), phase, &other);
        return;
    }
    // Made for each receiver, so the other side's collider, body and object are named from where
    // self stands.
    const Collision2D collision{
        &other, &self, other.attachedRigidbody(), self.attachedRigidbody(), other.gameObject(), &other.transform()};
    PhysicsMessages::Collide2D(*self.gameObject(), phase, collision);
}

}  // namespace engine
