#pragma once
// Turns each step's list of touching collider pairs into enter, stay and exit events, delivered
// to both objects: triggers hear the other collider, solid contacts a record of the other object.
// A pair counts only when one of its objects has a body; it is a trigger contact when either
// collider is a trigger. Main thread only.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/ContactPhase.h"
#include "engine/scene/Weak.h"

namespace engine {

class Collider;

class ContactTracker {
public:
    struct Touch {
        Collider* a;
        Collider* b;
    };

    // The pairs touching after this step, in any order, each once.
    void Update(const std::vector<Touch>& touching);
    // The collider leaves the world: its pairs end now, heard by whoever is still there.
    void Forget(const Collider& collider);

    std::size_t pairCount() const { return mPairs.size(); }

private:
    // The two colliders' instance ids, the lower first.
    using Key = std::pair<int, int>;
    struct Pair {
        Key key;
        Weak<Collider> a;
        Weak<Collider> b;
        bool trigger = false;
    };

    // An ongoing pair as a step listed it: its key, and its place in mPairs as the list stood
    // after `changes` changes. While no change came since, the place still holds it and no search
    // is needed; after one (a callback that disabled or destroyed a collider) the key is searched.
    struct Listed {
        Key key;
        std::size_t place;
        uint64_t changes;
    };

    // The ongoing pair of that key; nullptr when there is none.
    const Pair* Find(const Key& key) const;
    const Pair* Find(const Listed& listed) const;
    // listed: where the pair stands when it is ongoing (enter, stay), none for one that ended.
    void Deliver(const Pair& pair, ContactPhase phase, std::optional<Listed> listed);

    // Sorted by key: a step merges its sorted touches with them instead of building a map.
    std::vector<Pair> mPairs;
    // Every change of mPairs counts here.
    uint64_t mChanges = 0;
};

}  // namespace engine
