#include "engine/anim/AnimationPhase.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/runtime/Debug.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Animator*> animators;  // a destroyed one leaves nullptr while a step runs
    int visiting = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void AnimationPhase::Add(Animator* animator) { registry().animators.push_back(animator); }

void AnimationPhase::Remove(Animator* animator) {
    auto& r = registry();
    const auto at = std::find(r.animators.begin(), r.animators.end(), animator);
    if (at == r.animators.end()) return;
    if (r.visiting > 0)
        *at = nullptr;
    else
        r.animators.erase(at);
}

void AnimationPhase::Run(float deltaTime) {
    auto& r = registry();
    struct Visiting {
        Registry& r;
        explicit Visiting(Registry& registry) : r(registry) { ++r.visiting; }
        ~Visiting() {
            if (--r.visiting == 0) std::erase(r.animators, nullptr);
        }
    } visiting(r);
    const std::size_t count = r.animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = r.animators[i];
        if (!animator || !animator->isActiveAndEnabled() || animator->IsDestroyed()) continue;
        try {
            animator->Update(deltaTime);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

}  // namespace engine
