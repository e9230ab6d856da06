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
    const std::size_t counted = candidates.size();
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
        Key key;
        std::size_t place;
        ContactPhase phase;
    };
    // At each touch's place in the step's list; a pair listed twice leaves its later places empty.
    std::vector<std::optional<Event>> events(counted);
    std::vector<Pair> ended;
    auto before = mPairs.begin();
    for (const Candidate& candidate : candidates) {
        while (before != mPairs.end() && before->key < candidate.key) ended.push_back(std::move(*before++));
        const bool trigger = candidate.a->isTrigger() || candidate.b->isTrigger();
        if (before != mPairs.end() && before->key == candidate.key) {
            // A pair whose kind changed ends as what it was and starts again as what it is.
            if (before->trigger == trigger) {
                events[candidate.order] = Event{candidate.key, current.size(), ContactPhase::Stay};
                current.push_back(std::move(*before++));
                continue;
            }
            ended.push_back(std::move(*before++));
        }
        events[candidate.order] = Event{candidate.key, current.size(), ContactPhase::Enter};
        current.push_back({candidate.key, Weak<Collider>(candidate.a), Weak<Collider>(candidate.b), trigger});
    }
    ended.insert(ended.end(), std::make_move_iterator(before), std::make_move_iterator(mPairs.end()));
    mPairs = std::move(current);
    const uint64_t listedAt = ++mChanges;

    for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit, {});
    for (const std::optional<Event>& event : events) {
        if (!event) continue;
        // A callback before this one may have ended the pair (a collider disabled or destroyed).
        const Listed listed{event->key, event->place, listedAt};
        if (const Pair* found = Find(listed)) Deliver(*found, event->phase, listed);
    }
}

const ContactTracker::Pair* ContactTracker::Find(const Key& key) const {
    const auto at = std::lower_bound(mPairs.begin(), mPairs.end(), key,
                                     [](const Pair& pair, const Key& k) { return pair.key < k; });
    return at != mPairs.end() && at->key == key ? &*at : nullptr;
}

const ContactTracker::Pair* ContactTracker::Find(const Listed& listed) const {
    return listed.changes == mChanges ? &mPairs[listed.place] : Find(listed.key);
}

void ContactTracker::Forget(const Collider& collider) {
    std::vector<Pair> ended;
    std::erase_if(mPairs, [&](Pair& pair) {
        if (pair.a.get() != &collider && pair.b.get() != &collider) return false;
        ended.push_back(std::move(pair));
        return true;
    });
    ++mChanges;
    for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit, {});
}

void ContactTracker::Deliver(const Pair& pair, ContactPhase phase, std::optional<Listed> listed) {
    // The second side hears it only while both colliders live and, for an ongoing pair, while the
    // first side's callbacks left the pair in place. Those callbacks may change the list an ongoing
    // `pair` lives in, so it is read before them and looked up again after them.
    const auto stillOn = [&] {
        const Pair* now = listed ? Find(*listed) : &pair;
        return now != nullptr && now->a.get() != nullptr && now->b.get() != nullptr;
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
