/*
 * Builds clips from JSON text or from a parsed tree, the text path ending in the tree path, and
 * sorts events in as they are added.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

// A negative length becomes 0, and Animator::Advance neither moves nor delivers events for such a
// clip.
AnimationClip::AnimationClip(std::string name, float length, float frameRate, bool loop)
    : Asset(std::move(name), Kind), mLength(std::max(length, 0.0f)), mFrameRate(frameRate), mLoop(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& json) {
    return FromJsonTree(nlohmann::json::parse(json));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJsonTree(const nlohmann::json& tree) {
    auto clip = std::make_shared<AnimationClip>(tree.at("name").get<std::string>(), tree.value("length", 1.0f),
                                                tree.value("frameRate", 30.0f), tree.value("loop", false));
    for (const auto& event : tree.value("events", nlohmann::json::array())) {
        clip->AddEvent({event.at("functionName").get<std::string>(), event.value("time", 0.0f),
                        event.value("intParameter", 0), event.value("floatParameter", 0.0f),
                        event.value("stringParameter", std::string())});
    }
    return clip;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The upper bound puts a new event behind those of equal time: 0.5 added to 0.2, 0.5, 0.9 goes
    // in just before 0.9. Animator's binary searches need this order.
    const auto at = std::upper_bound(mEvents.begin(), mEvents.end(), event.time,
                                     [](float time, const AnimationEvent& e) { return time < e.time; });
    mEvents.insert(at, std::move(event));
}

}  // namespace engine
