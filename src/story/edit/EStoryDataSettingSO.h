#pragma once
// The story authoring tools' one settings asset, read from ".asset" JSON of type
// "EStoryDataSettingSO":
//   {"type": "EStoryDataSettingSO", "fields": {
//      "AllCharactorIDs": ["1101"], "All_Hero_IDs": ["1101"], "All_NPC_IDs": [], "All_Monseter_IDs": [],
//      "Animator": "arts/story/story.controller", "AllAnimationClipNames": [], "TrackDefaultTime": 60,
//      "AnimationPriorityInfos": [{"SameLevelAnimations": ["idle"]}], "DefaultMouseAnimationClipID": "talk_mouth",
//      "AllAnimationEventSpecifications": [{"AnimatinoClipName": "talk_mouth", "minEffectiveInterval": 1, "minEffectiveLength": 2}],
//      "Texture2DModelConfigDatas": [{"modelID": "1101", "facePosition": [120, 340]}]}}
// A missing field keeps its default; a field of the wrong kind is logged and keeps it too. The
// animator is named by path and resolved through the template asset road on first use, so the
// asset loads without pulling the controller in. Shared by the tools; main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/DataAsset.h"
#include "story/data/EStoryDialogCharactorInfo.h"
#include "story/data/PlotPayloads.h"
#include "story/data/StoryVectors.h"

namespace EStory {

class EStoryDialogModel;

// The clip names of one priority group.
struct AnimationPriorityInfo {
    std::vector<std::string> SameLevelAnimations;
};

// The mouth-timing thresholds of one clip, in ticks.
struct AnimationEventSpecification {
    std::string AnimatinoClipName = "talk_mouth";
    std::int32_t minEffectiveInterval = 1;
    std::int32_t minEffectiveLength = 2;
};

// Where the face of a 2D character sits on its picture.
struct Texture2DModelConfigData {
    std::string modelID;
    Vector2_Double facePosition;
};

class EStoryDataSettingSO final : public engine::DataAsset {
public:
    static constexpr const char* TypeName = "EStoryDataSettingSO";
    using CharactorType = EStoryDialogCharactorInfo::CharactorType;

    explicit EStoryDataSettingSO(std::string name = TypeName, const nlohmann::json& fields = nlohmann::json::object());
    // Makes ".asset" loads of this type yield EStoryDataSettingSO; once, at start-up.
    static void RegisterDataType();

    List<std::string> AllCharactorIDs;
    std::shared_ptr<engine::RuntimeAnimatorController> Animator;
    List<std::string> AllAnimationClipNames;
    std::int32_t TrackDefaultTime = 60;
    List<std::string> All_Hero_IDs;
    List<std::string> All_NPC_IDs;
    List<std::string> All_Monseter_IDs;
    std::chrono::system_clock::time_point m_currentTimestamp;
    std::vector<AnimationPriorityInfo> AnimationPriorityInfos;
    std::string DefaultMouseAnimationClipID = "talk_mouth";
    std::vector<AnimationEventSpecification> AllAnimationEventSpecifications;
    std::vector<Texture2DModelConfigData> Texture2DModelConfigDatas;

    // The 1-based place of the first group holding the name; 0 when none does.
    int GetAnimationClipPriority(const std::string& animationName) const;
    std::vector<int> GetAnimationClipPriorities(const std::vector<std::string>& clipNames) const;
    void MakeDefaultValue(AnimationModel3DEvent& ae) const;
    void MakeDefaultValue(EStoryDialogModel& model) const;
    // Hero, then npc, then monster; hero for an id in no list.
    CharactorType GetCharactorType(const std::string& id) const;
    // The stored names, or, when there are none, the animator's clip names in its order.
    const std::vector<std::string>& GetAllAnimationClipNames();
    void LoadAllAnimationClipNames();
    std::shared_ptr<engine::RuntimeAnimatorController> GetAnimatorCtr();
    engine::AnimationClipPtr GetAnimationClip(const std::string& clipName);
    // Seconds; -1 when the animator has no such clip.
    float GetAnimationClipTotalTime(const std::string& clipNanme);
    const AnimationEventSpecification* GetAnimationEventSpecification(const std::string& animationName) const;
    // Zero when no entry names the model.
    Vector2_Double Get2DFacePosion(const std::string& modelName) const;
    void RefreshTimeStamp() { m_currentTimestamp = std::chrono::system_clock::now(); }
    std::chrono::system_clock::time_point GetCurrentTimeStamp() const { return m_currentTimestamp; }
};

}  // namespace EStory
