#pragma once
// The payloads of a timeline event, one per event kind. Value records: a copy copies every field,
// absent text becoming "". Plain values.
#include <cstdint>
#include <string>

#include "story/data/StoryValues.h"

namespace EStory {

struct AnimationModel3DEvent {
    Text AnimationTarget;  // character id
    Text AnimationClipID;  // animator state or clip name
    double FadeTime = 0;   // seconds of cross-fade
    std::int32_t Priority = 0;  // 0: none; otherwise the priority group, higher wins

    AnimationModel3DEvent Copy() const;
    bool SameAnimationTarget(const AnimationModel3DEvent& other) const { return AnimationTarget == other.AnimationTarget; }
};

struct AudioEvent {
    Text AudioTarget;  // character id of the speaker, may be empty
    Text AudioClipID;  // clip path
    std::int32_t cycle = 0;

    AudioEvent Copy() const;
    // The speaker id a voice clip's path names: for "audio/cv/vo_1101_001", "1101"; "" when the
    // path lacks a "/" or its last part two "_".
    std::string GetAudioTargetFromClipID() const;
};

struct DialogEvent {
    Text DialogTarget;

    DialogEvent Copy() const { return {TextOr(DialogTarget)}; }
};

struct ParameterGroup {
    Text Key;
    Text Value;
};

struct CustomEvent {
    Text EventType;
    List<ParameterGroup> Parameters;

    CustomEvent Copy() const { return {TextOr(EventType), CopyParameterDic()}; }
    // A new list with a copy of each parameter, in order.
    std::vector<ParameterGroup> CopyParameterDic() const;
};

}  // namespace EStory
