/*
 * Resolves a character id by two separate routes. The scene object and its controller come from
 * the story view's position map, while the stage position comes from CurrentDialogModel, so each
 * route can fail while the other still answers.
 */
#include "story/player/EStoryTimelineRunTimeDataCtr.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "scene/AnimatCtrl.h"
#include "story/view/StoryBGComponent.h"

namespace EStory {

Qolibs::StoryBGComponent* EStoryTimelineRunTimeDataCtr::StoryBgComp() {
    // Searches again on each call for as long as no live view is held.
    if (!mStoryBgComp) mStoryBgComp = engine::Object::FindObjectOfType<Qolibs::StoryBGComponent>();
    return mStoryBgComp.get();
}

engine::GameObject* EStoryTimelineRunTimeDataCtr::GetCharactorGO(const std::string& charactorID) {
    Qolibs::StoryBGComponent* view = StoryBgComp();
    if (view == nullptr) return nullptr;
    for (const auto& [position, object] : view->GetObjectDic().Entries()) {
        // A substring match: the id "10" also finds an object named "101", and an empty id finds
        // the first live object.
        if (object && object->name().find(charactorID) != std::string::npos) return object.get();
    }
    return nullptr;
}

Qolibs::AnimatCtrl* EStoryTimelineRunTimeDataCtr::GetAnimatCtr(const std::string& charactorID) {
    engine::GameObject* object = GetCharactorGO(charactorID);
    if (object == nullptr) {
        engine::Debug::Log("没有这个角色， charactorID = " + charactorID);
        return nullptr;
    }
    // Null without a log line when the object exists but has no controller.
    return object->GetComponent<Qolibs::AnimatCtrl>();
}

int EStoryTimelineRunTimeDataCtr::GetCharacterPosID(const std::string& characterID) const {
    if (CurrentDialogModel) {
        for (const CharactorPtr& character : Items(CurrentDialogModel->AllCharactors)) {
            // The whole id must match here, unlike in GetCharactorGO.
            if (character->CharactorID == characterID) return static_cast<int>(character->ChaLocation);
        }
    }
    engine::Debug::LogError("错误！没有找到对应的角色 characterID = " + characterID);
    return -1;
}

}  // namespace EStory
