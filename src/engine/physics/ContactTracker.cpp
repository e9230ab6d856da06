#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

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
    // Each touch that counts, with its place in the step's list: events go out in that order.
    struct Candidate {
        Key key;
        std::size_t order;
        Collider* a;
        Collider* b;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(touching.size());
    for (const Touch& touch : touching) {
        if (touch.a->attachedRigidbody() == nullptr && touch.b->attachedRigidbody() == nullptr) continue;
        Collider* a = touch.a;
        Collider* b = touch.b;
        if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
        candidates.push_back({{a->GetInstanceID(), b->GetInstanceID()}, candidates.size(), a, b});
    }
    // A pair listed twice counts once, where it came first.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const Candidate& x, const Candidate& y) { return x.key == y.key; }),
                     candidates.end());

    std::vector<Pair> current;
    current.reserve(candidates.size());
    struct Event {
        std::size_t order;
        Key key;
        ContactPhase phase;
    };
    std::vector<Event> events;
    events.reserve(candidates.size());
    std::vector<Pair> ended;
    auto before = mPairs.begin();
    for (const Candidate& candidate : candidates) {
        while (before != mPairs.end() && before->key < candidate.key) ended.push_back(std::move(*before++));
        const bool trigger = candidate.a->isTrigger() || candidate.b->isTrigger();
        if (before != mPairs.end() && before->key == candidate.key) {
            // A pair whose kind changed ends as what it was and starts again as what it is.
            if (before->trigger == trigger) {
                current.push_back(std::move(*before++));
                events.push_back({candidate.order, candidate.key, ContactPhase::Stay});
                continue;
            }
            ended.push_back(std::move(*before++));
        }
        current.push_back({candidate.key, Weak<Collider>(candidate.a), Weak<Collider>(candidate.b), trigger});
        events.push_back({candidate.order, candidate.key, ContactPhase::Enter});
    }
    ended.insert(ended.end(), std::make_move_iterator(before), std::make_move_iterator(mPairs.end()));
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.order < y.order; });
    mPairs = std::move(current);

    for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit, {});
    for (const Event& event : events) {
        // A callback before this one may have ended the pair (a collider disabled or destroyed).
        if (const Pair* found = Find(event.key)) Deliver(Pair(*found), event.phase, event.key);
    }
}

const ContactTracker::Pair* ContactTracker::Find(const Key& key) const {
    const auto at = std::lower_bound(mPairs.begin(), mPairs.end(), key,
                                     [](const Pair& pair, const Key& k) { return pair.key < k; });
    return at != mPairs.end() && at->key == key ? &*at : nullptr;
}

void ContactTracker::Forget(const Collider& collider) {
    std::vector<Pair> ended;
    std::erase_if(mPairs, [&](Pair& pair) {
        if (pair.a.get() != &collider && pair.b.get() != &collider) return false;
        ended.push_back(std::move(pair));
        return true;
    });
    for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit, {});
}

void ContactTracker::Deliver(const Pair& pair, ContactPhase phase, std::optional<Key> listed) {
    // The second side hears it only while both colliders live and, for an ongoing pair, while the
    // first side's callbacks left the pair in place.
    const auto stillOn = [&] {
        return pair.a.get() != nullptr && pair.b.get() != nullptr && (!listed || Find(*listed) != nullptr);
    };
    if (!stillOn()) return;
    Collider& a = *pair.a.get();
    Collider& b = *pair.b.get();
    if (pair.trigger) {
        PhysicsMessages::Trigger(a, phase, &b);
        if (stillOn()) PhysicsMessages::Trigger(b, phase, &a);
        return;
    }
    // Both records are taken before either side's callbacks can change the scene.
    const Collision aboutB = About(b);
    const Collision aboutA = About(a);
    PhysicsMessages::Collide(a, phase, aboutB);
    if (stillOn()) PhysicsMessages::Collide(b, phase, aboutA);
}

}  // namespace engine
