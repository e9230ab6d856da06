/*
 * Turns controller JSON into an AnimatorController and answers its clip lookups. FromJson parses
 * the text, ReadParameter and ReadLayer build the definitions with their name hashes, and the
 * constructor then ties each state to an index into mClips. ClipOf uses that index each time a
 * state's clip is wanted, while ClipFor still searches by name. Bad input throws while the pieces
 * are being read, so a half-built controller is never returned.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/Animator.h"

namespace engine {
namespace {

// A missing "type" reads as float, while an unknown one throws. A trigger's "default" is not read,
// so its defaultBool stays false.
AnimatorControllerParameter ReadParameter(const nlohmann::json& stored) {
    AnimatorControllerParameter parameter;
    parameter.name = stored.at("name").get<std::string>();
    parameter.nameHash = Animator::StringToHash(parameter.name);
    const std::string type = stored.value("type", std::string("float"));
    if (type == "int") {
        parameter.type = AnimatorControllerParameterType::Int;
        parameter.defaultInt = stored.value("default", 0);
    } else if (type == "bool") {
        parameter.type = AnimatorControllerParameterType::Bool;
        parameter.defaultBool = stored.value("default", false);
    } else if (type == "trigger") {
        parameter.type = AnimatorControllerParameterType::Trigger;
    } else if (type == "float") {
        // The type needs no assignment here, because a new parameter already starts as Float.
        parameter.defaultFloat = stored.value("default", 0.0f);
    } else {
        throw std::invalid_argument("unknown parameter type " + type);
    }
    return parameter;
}

// Throws instead of returning -1, so a dangling name stops the load and never becomes an index. Of
// two states with the same name the first wins.
int StateIndexByName(const AnimatorLayerDefinition& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    throw std::invalid_argument("layer " + layer.name + " has no state " + name);
}

// States must be read before the default state and the transitions, since both turn state names
// into indices by searching layer.states.
AnimatorLayerDefinition ReadLayer(const nlohmann::json& stored) {
    AnimatorLayerDefinition layer;
    layer.name = stored.at("name").get<std::string>();
    for (const auto& state : stored.value("states", nlohmann::json::array())) {
        AnimatorStateDefinition definition;
        definition.name = state.at("name").get<std::string>();
        definition.nameHash = Animator::StringToHash(definition.name);
        // State "Idle" on layer "Base Layer" hashes "Base Layer.Idle", which tells it apart from
        // an "Idle" on another layer.
        definition.fullPathHash = Animator::StringToHash(layer.name + "." + definition.name);
        definition.clipName = state.value("clip", std::string());
        definition.speed = state.value("speed", 1.0f);
        layer.states.push_back(std::move(definition));
    }
    if (stored.contains("defaultState")) layer.defaultState = StateIndexByName(layer, stored.at("defaultState").get<std::string>());
    for (const auto& transition : stored.value("transitions", nlohmann::json::array())) {
        // Leaving "from" out means "any". Another source state is refused outright, since
        // AnimatorTransitionDefinition has no field to hold it.
        if (transition.value("from", std::string("any")) != "any") throw std::invalid_argument("only transitions from any state are played");
        layer.anyStateTransitions.push_back({StateIndexByName(layer, transition.at("to").get<std::string>()),
                                             Animator::StringToHash(transition.at("trigger").get<std::string>()),
                                             transition.value("duration", 0.25f)});
    }
    return layer;
}

}  // namespace

// Short and full-path hashes are tried together on each state, so "Idle" and "Base Layer.Idle"
// lead to the same index. The lowest matching index is returned.
int AnimatorLayerDefinition::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorControllerParameter> parameters,
                                       std::vector<AnimatorLayerDefinition> layers, std::vector<AnimationClipPtr> clips)
    : RuntimeAnimatorController(std::move(name), Kind),
      mParameters(std::move(parameters)),
      mLayers(std::move(layers)),
      mClips(std::move(clips)) {
    // Runs on the members, after the parameters were moved from. Every clip must be non-null, as
    // its name is read here, and mClips must keep its order from now on because the states store
    // positions in it.
    for (auto& layer : mLayers) {
        for (auto& state : layer.states) {
            const auto named = std::find_if(mClips.begin(), mClips.end(),
                                            [&](const AnimationClipPtr& clip) { return clip->name() == state.clipName; });
            // With clips Idle and Run, a state naming "Run" gets 1. A name that matches no clip
            // gets -1, which ClipOf answers with a null clip.
            state.clip = named == mClips.end() ? -1 : static_cast<int>(named - mClips.begin());
        }
    }
}

// A "name" inside the JSON wins over the argument, which serves only as the fallback. Missing
// "parameters", "layers" or "clips" count as empty lists.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name, const std::string& json) {
    const auto tree = nlohmann::json::parse(json);
    std::vector<AnimatorControllerParameter> parameters;
    for (const auto& parameter : tree.value("parameters", nlohmann::json::array())) parameters.push_back(ReadParameter(parameter));
    std::vector<AnimatorLayerDefinition> layers;
    for (const auto& layer : tree.value("layers", nlohmann::json::array())) layers.push_back(ReadLayer(layer));
    std::vector<AnimationClipPtr> clips;
    for (const auto& clip : tree.value("clips", nlohmann::json::array())) clips.push_back(AnimationClip::FromJsonTree(clip));
    return std::make_shared<AnimatorController>(tree.value("name", name), std::move(parameters), std::move(layers),
                                                std::move(clips));
}

// The state must belong to this controller, since its index is used on mClips without a range
// check. The static null pointer gives the reference something lasting to refer to when there is
// no clip.
const AnimationClipPtr& AnimatorController::ClipOf(const AnimatorStateDefinition& state) const {
    static const AnimationClipPtr none;
    return state.clip >= 0 ? mClips[static_cast<std::size_t>(state.clip)] : none;
}

// Takes the first clip of that name, as the constructor does, so ClipFor(state.clipName) and
// ClipOf(state) agree.
const AnimationClipPtr& AnimatorController::ClipFor(const std::string& placeholderName) const {
    static const AnimationClipPtr none;
    for (const auto& clip : mClips) {
        if (clip->name() == placeholderName) return clip;
    }
    return none;
}

}  // namespace engine
