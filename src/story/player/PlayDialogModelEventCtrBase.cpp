/*
 * Releases a player's event and lookup but leaves its neighbour links and ids set.
 */
#include "story/player/PlayDialogModelEventCtrBase.h"

#include "story/player/EStoryTimelineRunTimeDataCtr.h"

namespace EStory {

void PlayDialogModelEventCtrBase::Clean() {
    EventData.reset();
    DataCtr = nullptr;
}

}  // namespace EStory
