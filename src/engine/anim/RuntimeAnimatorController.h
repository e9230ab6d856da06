#pragma once
// What an animator plays from: the state machine of a controller definition and the clips its
// states name. A plain controller answers from its own clips; an override controller answers
// from its base with some clips replaced by name. Destroying one (Asset::Destroy) makes every
// animator that holds it read as having none. Main thread only.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace engine {

class AnimatorController;
struct AnimatorStateDefinition;

class RuntimeAnimatorController : public Asset {
public:
    using Asset::Asset;

    // The state machine; nullptr for an override controller without a base.
    virtual const AnimatorController* definition() const = 0;
    // The effective clips, in the definition's order.
    virtual std::vector<AnimationClipPtr> animationClips() const = 0;
    // The clip played for the placeholder of that name; nullptr when there is none. Held by the
    // controller (or its base), so the reference stays good until the controller changes.
    virtual const AnimationClipPtr& ClipFor(const std::string& placeholderName) const = 0;
    // The same for a state of the definition, by its placeholder.
    virtual const AnimationClipPtr& ClipOf(const AnimatorStateDefinition& state) const = 0;
};

}  // namespace engine
