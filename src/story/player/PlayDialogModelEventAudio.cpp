/*
 * Sends an audio event's start and finish to the scripts, matching the tick by equality and
 * keeping no state of its own between ticks.
 */
#include "story/player/PlayDialogModelEventAudio.h"

#include "story/bus/EStoryEvent.h"

namespace EStory {

void PlayDialogModelEventAudio::PlayEvent(int currentTime, int, const EStoryDialogModel&) {
    const int type = static_cast<int>(EventData->Type);
    const AudioEvent& audio = EventData->AudioData;
    // Tested first: with StartTime 5 and EndTime 5, tick 5 raises the start and no finish.
    if (currentTime == EventData->StartTime) {
        EStoryEvent::plotEventWillBePlayed().Invoke(type, TextOr(audio.AudioClipID), audio.cycle);
    } else if (currentTime == EventData->EndTime) {
        EStoryEvent::plotEventFinished().Invoke(type, TextOr(audio.AudioClipID));
    }
}

}  // namespace EStory
