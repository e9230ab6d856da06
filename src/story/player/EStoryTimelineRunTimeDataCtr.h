#pragma once
// The event players' character lookup: the paragraph being played, and through the first story
// view of the scene (found once, then cached) each character's scene object, stage position and
// animation controller. Lives on the player object beside the section player. Main thread only.
#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "story/data/EStoryDialogModel.h"

namespace engine {
class GameObject;
}
namespace Qolibs {
class AnimatCtrl;
class StoryBGComponent;
}  // namespace Qolibs

namespace EStory {

class EStoryTimelineRunTimeDataCtr final : public engine::MonoBehaviour {
public:
    DialogModelPtr CurrentDialogModel;

    Qolibs::StoryBGComponent* StoryBgComp();
    // The first live object of the view's position map, in the order positions were first
    // stored, whose name contains the id.
    engine::GameObject* GetCharactorGO(const std::string& charactorID);
    // Logs (information) when the character has no object.
    Qolibs::AnimatCtrl* GetAnimatCtr(const std::string& charactorID);
    // The stage position of the current paragraph's character; -1, logged, when it is not there.
    int GetCharacterPosID(const std::string& characterID) const;

private:
    engine::Weak<Qolibs::StoryBGComponent> mStoryBgComp;
};

}  // namespace EStory
