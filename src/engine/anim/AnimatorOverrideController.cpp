#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>

namespace engine {

AnimationClipPtr AnimatorOverrideController::Get(const std::string& placeholderName) const {
    for (const auto& [name, clip] : mOverrides) {
        if (name == placeholderName) return clip;
    }
    return nullptr;
}

void AnimatorOverrideController::Set(const std::string& placeholderName, AnimationClipPtr clip) {
    std::erase_if(mOverrides, [&](const auto& entry) { return entry.first == placeholderName; });
    if (clip) mOverrides.emplace_back(placeholderName, std::move(clip));
}

const AnimatorController* AnimatorOverrideController::definition() const {
    return IsAlive(mBase) ? mBase->definition() : nullptr;
}

std::vector<AnimationClipPtr> AnimatorOverrideController::animationClips() const {
    if (!IsAlive(mBase)) return {};
    std::vector<AnimationClipPtr> clips = mBase->animationClips();
    for (auto& clip : clips) {
        if (auto installed = Get(clip->name())) clip = std::move(installed);
    }
    return clips;
}

AnimationClipPtr AnimatorOverrideController::ClipFor(const std::string& placeholderName) const {
    if (auto installed = Get(placeholderName)) return installed;
    return IsAlive(mBase) ? mBase->ClipFor(placeholderName) : nullptr;
}

}  // namespace engine
