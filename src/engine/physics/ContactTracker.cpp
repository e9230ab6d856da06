#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Collision About(Collider& other) {
    return Collision{&other, other.gameObject(), &other.transform(), other.attachedRigidbody()};
}
}  // namespace

void ContactTracker::Update(const std::vector<Touch>& touching) {
    std::map<Key, Pair> current;
    std::vector<std::pair<Key, ContactPhase>> events;
    for (const Touch& touch : touching) {
        if (touch.a->attachedRigidbody() == nullptr && touch.b->attachedRigidbody() == nullptr) continue;
        Collider* a = touch.a;
        Collider* b = touch.b;
        if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
        const Key key{a->GetInstanceID(), b->GetInstanceID()};
        if (current.count(key) != 0) continue;
        const bool trigger = a->isTrigger() || b->isTrigger();
        const auto before = mPairs.find(key);
        // A pair whose kind changed ends as what it was and starts again as what it is.
        if (before != mPairs.end() && before->second.trigger == trigger) {
            current.emplace(key, before->second);
            events.emplace_back(key, ContactPhase::Stay);
            mPairs.erase(before);
        } else {
            current.emplace(key, Pair{Weak<Collider>(a), Weak<Collider>(b), trigger});
            events.emplace_back(key, ContactPhase::Enter);
        }
    }
    std::vector<Pair> ended;
    for (auto& [key, pair] : mPairs) ended.push_back(pair);
    mPairs = std::move(current);

    for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit, {});
    for (const auto& [key, phase] : events) {
        // A callback before this one may have ended the pair (a collider disabled or destroyed).
        const auto found = mPairs.find(key);
        if (found != mPairs.end()) Deliver(Pair(found->second), phase, key);
    }
}

void ContactTracker::Forget(const Collider& collider) {
    std::vector<Pair> ended;
    for (auto it = mPairs.begin(); it != mPairs.end();) {
        if (it->second.a.get() == &collider || it->second.b.get() == &collider) {
            ended.push_back(it->second);
            it = mPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit, {});
}

void ContactTracker::Deliver(const Pair& pair, ContactPhase phase, std::optional<Key> listed) {
    // The second side hears it only while both colliders live and, for an ongoing pair, while the
    // first side's callbacks left the pair in place.
    const auto stillOn = [&] {
        return pair.a.get() != nullptr && pair.b.get() != nullptr && (!listed || mPairs.count(*listed) != 0);
    };
    if (!stillOn()) return;
    Collider& a = *pair.a.get();
    Collider& b = *pair.b.get();
    if (pair.trigger) {
        PhysicsMessages::Trigger(*a.gameObject(), phase, &b);
        if (stillOn()) PhysicsMessages::Trigger(*b.gameObject(), phase, &a);
        return;
    }
    // Both records are taken before either side's callbacks can change the scene.
    const Collision aboutB = About(b);
    const Collision aboutA = About(a);
    PhysicsMessages::Collide(*a.gameObject(), phase, aboutB);
    if (stillOn()) PhysicsMessages::Collide(*b.gameObject(), phase, aboutA);
}

}  // namespace engine
