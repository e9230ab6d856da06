/*
 * Holds a registry of animators and clip players and steps them in order. Constructors add entries
 * and destructors remove them, which may happen while Run is walking the list; removal then only
 * blanks the entry, and the outermost Run erases the blanks when it ends.
 */
#include "engine/anim/AnimationPhase.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Dispatch.h"

namespace engine {
namespace {

// The step function remembers the concrete type, so Run can treat both kinds alike.
struct Entry {
    MonoBehaviour* behaviour;  // nullptr once destroyed while a step runs
    void (*step)(MonoBehaviour&, float);
};
struct Registry {
    std::vector<Entry> entries;
    int visiting = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void AnimationPhase::Add(Animator* animator) {
    registry().entries.push_back({animator, [](MonoBehaviour& b, float dt) { static_cast<Animator&>(b).Update(dt); }});
}

void AnimationPhase::Add(Animation* animation) {
    registry().entries.push_back({animation, [](MonoBehaviour& b, float dt) { static_cast<Animation&>(b).Animate(dt); }});
}

void AnimationPhase::Remove(MonoBehaviour* behaviour) {
    auto& r = registry();
    const auto at = std::find_if(r.entries.begin(), r.entries.end(), [behaviour](const Entry& e) { return e.behaviour == behaviour; });
    if (at == r.entries.end()) return;
    // Erasing during a walk would shift later entries under the running index, and one would be
    // skipped.
    if (r.visiting > 0)
        at->behaviour = nullptr;
    else
        r.entries.erase(at);
}

void AnimationPhase::Run(float deltaTime) {
    auto& r = registry();
    struct Visiting {
        Registry& r;
        explicit Visiting(Registry& registry) : r(registry) { ++r.visiting; }
        // A destructor does the clean-up so that it also happens when Run is left by an exception;
        // the counter lets a nested Run leave the list intact for the outer one.
        ~Visiting() {
            if (--r.visiting == 0) std::erase_if(r.entries, [](const Entry& e) { return e.behaviour == nullptr; });
        }
    } visiting(r);
    const std::size_t count = r.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a component made during the step may reallocate the vector.
        const Entry entry = r.entries[i];
        if (!entry.behaviour || !entry.behaviour->isActiveAndEnabled() || entry.behaviour->IsDestroyed()) continue;
        // A clip event's receiver may destroy the animator that is advancing.
        const DispatchScope scope;
        try {
            entry.step(*entry.behaviour, deltaTime);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

}  // namespace engine
