/*
 * Lays a short list of replacement clips over a base controller. Clip lookups try mOverrides first
 * and then ask the base, which may itself be an override controller. The state machine comes from
 * the base unchanged, and the base is tested for life on each call, so a destroyed one reads as
 * absent.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Points into mOverrides, so the result holds only until Set next changes the list.
const AnimationClipPtr* AnimatorOverrideController::Installed(const std::string& placeholderName) const {
    for (const auto& [name, clip] : mOverrides) {
        if (name == placeholderName) return &clip;
    }
    return nullptr;
}

AnimationClipPtr AnimatorOverrideController::Get(const std::string& placeholderName) const {
    const AnimationClipPtr* installed = Installed(placeholderName);
    return installed ? *installed : nullptr;
}

void AnimatorOverrideController::Set(const std::string& placeholderName, AnimationClipPtr clip) {
    // Erasing first keeps at most one entry per name; a null clip stops after this step and so
    // only removes.
    std::erase_if(mOverrides, [&](const auto& entry) { return entry.first == placeholderName; });
    if (clip) mOverrides.emplace_back(placeholderName, std::move(clip));
}

const AnimatorController* AnimatorOverrideController::definition() const {
    return IsAlive(mBase.get()) ? mBase->definition() : nullptr;
}

std::vector<AnimationClipPtr> AnimatorOverrideController::animationClips() const {
    if (!IsAlive(mBase)) return {};
    std::vector<AnimationClipPtr> clips = mBase->animationClips();
    for (auto& clip : clips) {
        if (auto installed = Get(clip->name())) clip = std::move(installed);
    }
    return clips;
}

const AnimationClipPtr& AnimatorOverrideController::ClipFor(const std::string& placeholderName) const {
    static const AnimationClipPtr none;
    if (const AnimationClipPtr* installed = Installed(placeholderName)) return *installed;
    return IsAlive(mBase.get()) ? mBase->ClipFor(placeholderName) : none;
}

// Overrides are matched by name because the state's stored index refers to the defining
// controller's clips; only the base can use it.
const AnimationClipPtr& AnimatorOverrideController::ClipOf(const AnimatorStateDefinition& state) const {
    static const AnimationClipPtr none;
    if (const AnimationClipPtr* installed = Installed(state.clipName)) return *installed;
    return IsAlive(mBase.get()) ? mBase->ClipOf(state) : none;
}

}  // namespace engine
