#pragma once
// The event players of one track, in event order. Main thread only.
#include <memory>
#include <vector>

#include "story/player/PlayDialogModelEventCtrBase.h"

namespace EStory {

struct PlayDialogModelTrackCtrBase {
    std::vector<EventPlayerPtr> AllEventPlayer;
};

using TrackPlayerPtr = std::shared_ptr<PlayDialogModelTrackCtrBase>;

}  // namespace EStory
