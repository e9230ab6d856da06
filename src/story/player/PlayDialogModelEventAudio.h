#pragma once
// Plays an audio event by telling the scripts: plotEventWillBePlayed (kind, clip, cycle) on its
// start tick, plotEventFinished (kind, clip) on its end tick. Main thread only.
#include "story/player/PlayDialogModelEventCtrBase.h"

namespace EStory {

class PlayDialogModelEventAudio final : public PlayDialogModelEventCtrBase {
public:
    void PlayEvent(int currentTime, int totalTime, const EStoryDialogModel& model) override;
};

}  // namespace EStory
