/*
 * Looks up a clip's length by name and sets float parameters by hashed name, treating a null or
 * destroyed animator as nothing to do.
 */
#include "scene/anim/AnimatorUtil.h"

#include "engine/anim/Animator.h"

namespace Qolibs {

float AnimatorUtil::Length(engine::Animator* ani, const std::string& clipname) {
    if (ani == nullptr || ani->IsDestroyed()) return 0;
    const engine::RuntimeAnimatorController* controller = ani->runtimeAnimatorController();
    if (!controller) return 0;
    for (const auto& clip : controller->animationClips()) {
        // Empty clip slots are skipped, and the first match wins when names repeat.
        if (clip && clip->name() == clipname) return clip->length();
    }
    return 0;
}

void AnimatorUtil::SetFloat(engine::Animator* animator, const std::string& key, float value) {
    if (animator == nullptr || animator->IsDestroyed()) return;
    animator->SetFloat(engine::Animator::StringToHash(key), value);
}

}  // namespace Qolibs
