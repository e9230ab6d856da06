#pragma once
// A controller definition read from ".controller" JSON: parameters with defaults, layers of
// states (each with a placeholder clip and a speed), transitions from any state to a state on a
// trigger, and the placeholder clips themselves:
//   {"name": "Hero",
//    "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
//    "clips": [{"name": "Idle", "length": 1, "loop": true}, ...],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1}, ...],
//                "transitions": [{"from": "any", "to": "Jump", "trigger": "Jump", "duration": 0.1}]}]}
// Parameter types: "int", "float", "bool", "trigger". A state names its clip by clip name (a
// missing one plays nothing); "defaultState" defaults to the first state; a transition's
// "duration" is a fraction of the current state's length (default 0.25). Immutable once read.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorStateDefinition {
    std::string name;
    int nameHash = 0;      // of the name
    int fullPathHash = 0;  // of "Layer.State"
    std::string clipName;  // the placeholder clip
    float speed = 1;
    // Where the controller that holds the state keeps that clip, or -1; set when it is made, so
    // that a frame finds a state's clip without comparing names.
    int clip = -1;
};

struct AnimatorTransitionDefinition {
    int destinationState = 0;  // index into the layer's states
    int triggerHash = 0;
    float duration = 0.25f;
};

struct AnimatorLayerDefinition {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransitionDefinition> anyStateTransitions;

    // The index of the state with that short-name or full-path hash; -1 when none.
    int FindState(int hash) const;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    static constexpr AssetKind Kind = AssetKind::Controller;

    AnimatorController(std::string name, std::vector<AnimatorControllerParameter> parameters,
                       std::vector<AnimatorLayerDefinition> layers, std::vector<AnimationClipPtr> clips);
    // Throws nlohmann::json::exception (or std::invalid_argument for a dangling state or trigger
    // name) when the text is no controller.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const std::string& json);

    const std::vector<AnimatorControllerParameter>& parameters() const { return mParameters; }
    const std::vector<AnimatorLayerDefinition>& layers() const { return mLayers; }

    const AnimatorController* definition() const override { return this; }
    std::vector<AnimationClipPtr> animationClips() const override { return mClips; }
    const AnimationClipPtr& ClipFor(const std::string& placeholderName) const override;
    const AnimationClipPtr& ClipOf(const AnimatorStateDefinition& state) const override;

private:
    std::vector<AnimatorControllerParameter> mParameters;
    std::vector<AnimatorLayerDefinition> mLayers;
    std::vector<AnimationClipPtr> mClips;
};

}  // namespace engine
