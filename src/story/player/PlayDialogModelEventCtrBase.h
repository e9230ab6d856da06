#pragma once
// The base of every event player: the event it plays, the next event of its track, the player of
// the previous one, the character lookup and the paragraph it belongs to. Players are shared:
// the layer maps of the animation players and a later player's PreviousEventDataCtr keep a
// player alive after its paragraph is cleaned. Main thread only.
#include <memory>

#include "engine/scene/Weak.h"
#include "story/data/EStoryDialogModel.h"

namespace EStory {

class EStoryTimelineRunTimeDataCtr;

class PlayDialogModelEventCtrBase : public std::enable_shared_from_this<PlayDialogModelEventCtrBase> {
public:
    virtual ~PlayDialogModelEventCtrBase() = default;

    PlotEventPtr EventData;
    PlotEventPtr NextEventData;
    std::shared_ptr<PlayDialogModelEventCtrBase> PreviousEventDataCtr;
    engine::Weak<EStoryTimelineRunTimeDataCtr> DataCtr;
    int SeqID = 0;
    int ParagraghID = 0;

    // Once per tick with the tick, the paragraph's length and the paragraph.
    virtual void PlayEvent(int currentTime, int totalTime, const EStoryDialogModel& model) {}
    // Once, after the player is set up.
    virtual void Init() {}
    virtual void Stop() {}
    // Drops the event and the lookup.
    virtual void Clean();
};

using EventPlayerPtr = std::shared_ptr<PlayDialogModelEventCtrBase>;

}  // namespace EStory
