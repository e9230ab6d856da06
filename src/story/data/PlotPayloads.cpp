/*
 * Makes independent copies of event payloads and cuts a speaker id out of a clip path.
 */
#include "story/data/PlotPayloads.h"

namespace EStory {

AnimationModel3DEvent AnimationModel3DEvent::Copy() const {
    // The values fill the struct by position, so they must follow its field order.
    return {TextOr(AnimationTarget), TextOr(AnimationClipID), FadeTime, Priority};
}

AudioEvent AudioEvent::Copy() const { return {TextOr(AudioTarget), TextOr(AudioClipID), cycle}; }

std::string AudioEvent::GetAudioTargetFromClipID() const {
    const std::string clip = TextOr(AudioClipID);
    const auto slash = clip.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string name = clip.substr(slash + 1);
    const auto first = name.find('_');
    if (first == std::string::npos) return {};
    const auto second = name.find('_', first + 1);
    if (second == std::string::npos) return {};
    // In "vo_1101_001" the underscores are at 2 and 7, so this takes 4 characters from index 3:
    // "1101".
    return name.substr(first + 1, second - first - 1);
}

std::vector<ParameterGroup> CustomEvent::CopyParameterDic() const {
    std::vector<ParameterGroup> copies;
    for (const ParameterGroup& group : Items(Parameters)) copies.push_back({TextOr(group.Key), TextOr(group.Value)});
    return copies;
}

}  // namespace EStory
