#pragma once
// An animation clip without poses: its name, length, frame rate, looping and events, read from
// ".anim" JSON:
//   {"name": "Idle", "length": 1.5, "frameRate": 30, "loop": true,
//    "events": [{"functionName": "CallFrameEvent", "time": 0.5, "intParameter": 0,
//                "floatParameter": 0, "stringParameter": "Idle,15"}]}
// Only "name" is required ("length" 1, "frameRate" 30, "loop" false). A clip is one shared asset:
// an event added through any holder is seen by every holder. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationEvent.h"
#include "engine/assets/Asset.h"

namespace engine {

class AnimationClip final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Animation;

    AnimationClip(std::string name, float length, float frameRate, bool loop);
    // Throws nlohmann::json::exception when the text is no clip object.
    static std::shared_ptr<AnimationClip> FromJson(const std::string& json);
    // The same clip object already parsed (a controller's clip list).
    static std::shared_ptr<AnimationClip> FromJsonTree(const nlohmann::json& tree);

    float length() const { return mLength; }
    float frameRate() const { return mFrameRate; }
    bool isLooping() const { return mLoop; }

    // Events stay sorted by time; events of equal time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return mEvents; }
    void AddEvent(AnimationEvent event);

private:
    float mLength;
    float mFrameRate;
    bool mLoop;
    std::vector<AnimationEvent> mEvents;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
