/*
 * Turns two moments of a texture event into script messages by testing the tick for equality, so
 * it relies on the timeline delivering the ticks one by one.
 */
#include "story/player/PlayDialogModelEventAnimationTexture2D.h"

#include "engine/text/TextForm.h"
#include "story/bus/EStoryEvent.h"

namespace EStory {

void PlayDialogModelEventAnimationTexture2D::PlayEvent(int currentTime, int, const EStoryDialogModel&) {
    const bool starts = currentTime == EventData->StartTime;
    if (!starts && currentTime != EventData->EndTime) return;
    const AnimationModel3DEvent& data = EventData->AnimationData;
    std::vector<std::string> params{std::to_string(static_cast<int>(EventData->Type)), TextOr(data.AnimationTarget),
                                    TextOr(data.AnimationClipID)};
    // The start wins when both times are equal, so such an event raises no finish. The fade time
    // is appended here as the fourth text.
    if (starts) {
        params.push_back(engine::TextForm::Of(data.FadeTime));
        EStoryEvent::listEventWillBePlayed().Invoke(params);
    } else {
        EStoryEvent::listEventFinished().Invoke(params);
    }
}

}  // namespace EStory
