#pragma once
// A controller that plays its base's state machine with clips replaced by placeholder name.
// Made empty (no base, no overrides); the base may be set and changed at any time, and a
// replacement applies to every state that names that placeholder. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    static constexpr AssetKind Kind = AssetKind::Controller;

    AnimatorOverrideController() : RuntimeAnimatorController("", Kind) {}

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return mBase; }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> base) { mBase = std::move(base); }

    // The clip installed for a placeholder, nullptr when none; installing nullptr removes it.
    AnimationClipPtr Get(const std::string& placeholderName) const;
    void Set(const std::string& placeholderName, AnimationClipPtr clip);

    const AnimatorController* definition() const override;
    // The base's clips with the installed ones in their places; empty without a live base.
    std::vector<AnimationClipPtr> animationClips() const override;
    const AnimationClipPtr& ClipFor(const std::string& placeholderName) const override;
    const AnimationClipPtr& ClipOf(const AnimatorStateDefinition& state) const override;

private:
    // The installed clip's slot; nullptr when none.
    const AnimationClipPtr* Installed(const std::string& placeholderName) const;

    std::shared_ptr<RuntimeAnimatorController> mBase;
    std::vector<std::pair<std::string, AnimationClipPtr>> mOverrides;
};

}  // namespace engine
