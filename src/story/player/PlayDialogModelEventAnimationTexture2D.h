#pragma once
// Plays a 2D texture event by telling the scripts: on its start tick listEventWillBePlayed with
// the kind, target, clip and fade time as texts; on its end tick listEventFinished with the first
// three. Main thread only.
#include "story/player/PlayDialogModelEventCtrBase.h"

namespace EStory {

class PlayDialogModelEventAnimationTexture2D final : public PlayDialogModelEventCtrBase {
public:
    void PlayEvent(int currentTime, int totalTime, const EStoryDialogModel& model) override;
};

}  // namespace EStory
