#pragma once
// The 2D world, on the 2D physics module's world (Box2D, opened when the first body or collider
// joins; when it cannot be opened 2D physics is off, logged once): bodies and colliders join it
// while they take part, it is stepped each fixed step, and its contact events reach both objects' behaviours after the step (begin-contact
// enters, each step's touching list stays, end-contact exits; a fixture taken away ends its
// contacts at once). A 32 x 32 matrix of layer pairs that never touch filters contacts: a pair
// newly ignored ends at the next step, one no longer ignored may begin one step later (Box2D finds
// new pairs at the end of a step). Both sides hear each event, the older collider first. Made on
// first use and never freed, so that components freed at exit still find it. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/ContactPhase.h"
#include "engine/physics/Physics2DInterface.h"
#include "engine/scene/Weak.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2DWorld {
public:
    static Physics2DWorld& Instance();

    void AddBody(Rigidbody2D& body);
    // With deliver, the contacts the body's or collider's fixtures had end now, heard by both
    // sides; without (a component freed without a teardown, at exit), unheard.
    void RemoveBody(Rigidbody2D& body, bool deliver = true);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool deliver = true);

    void SetIgnored(int layer1, int layer2, bool ignore);
    bool ignored(int layer1, int layer2) const;

    // Sync from the transforms, one step of the module's world, the bodies back to the transforms,
    // the events.
    void FixedStep(float seconds);

    // The module's world; only while a body or a fixture of the caller's stands in it.
    physics2d::World& module() { return *mWorld; }

private:
    class Events;
    struct Event {
        Weak<Collider2D> a;
        Weak<Collider2D> b;
        ContactPhase phase;
    };

    Physics2DWorld();
    ~Physics2DWorld();

    // The module's world, opened on the first call; nullptr when it cannot be.
    physics2d::World* Opened();
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void DropFixture(Collider2D& collider);
    void Queue(Collider2D* a, Collider2D* b, ContactPhase phase);
    void DeliverQueued();
    static bool BothListed(const Event& event);
    static void Deliver(Collider2D& self, Collider2D& other, ContactPhase phase);

    std::unique_ptr<Events> mEvents;
    std::unique_ptr<physics2d::World> mWorld;
    bool mOpenTried = false;
    std::vector<Rigidbody2D*> mBodies;
    // The batches to the module, kept to spare their allocations.
    std::vector<physics2d::World::Move> mMoves;
    std::vector<physics2d::Body*> mStepped;
    std::vector<physics2d::Placement> mPlacements;
    std::vector<physics2d::Pair> mTouching;
    std::vector<physics2d::Fixture*> mRefiltered;
    std::vector<Collider2D*> mColliders;
    std::array<std::uint32_t, 32> mIgnored{};
    std::vector<Event> mQueued;
    std::set<std::pair<int, int>> mEnteredThisStep;
};

}  // namespace engine
