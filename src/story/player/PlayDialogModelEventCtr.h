#pragma once
// The paragraph timeline: builds one event player per event of a paragraph and runs a tick
// routine on its object that delivers ticks 0 to TotalTime, one every 0.1 s of scaled game
// time (the first at once; at most one a frame), to the players of switched-on events on switched-on tracks, in
// list order. The paragraph ends on the tick equal to TotalTime, after that tick's events, with
// dialogModeFinished. Starting a paragraph ends the routine of the one before, so exactly one
// routine ticks. Players may raise into scripts that start another paragraph or destroy this
// component: a tick walks a snapshot and stops as soon as its paragraph is no longer current.
// Lives on the player object; main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Weak.h"
#include "story/data/EStoryDialogModel.h"
#include "story/player/PlayDialogModelTrackCtrBase.h"

namespace EStory {

class EStoryTimelineRunTimeDataCtr;

class PlayDialogModelEventCtr final : public engine::MonoBehaviour {
public:
    using Action = std::function<void()>;

    int m_curentTiming = 0;
    int m_callsPerSecond = 10;
    float m_intervalIncrement = 0.1f;
    Action m_onCompleteAct;
    bool m_isTimingTrackRunning = false;
    DialogModelPtr m_curentDialogModel;
    DialogModelPtr m_previousDialogModel;
    engine::Weak<EStoryTimelineRunTimeDataCtr> m_dataCtr;
    std::vector<EventPlayerPtr> AllEventCtrs;
    std::vector<TrackPlayerPtr> AllTrackPlayers;
    int m_seqID = -1;
    int m_paragraghID = -1;

    // The player of an event's kind; none for kinds that play nothing.
    static EventPlayerPtr CreatePlayer(PlotEventType type);

    void StartPlay(int seqID, int paragraghID, DialogModelPtr model, Action onCompleteAct);
    // Stops the ticks; the tick and the players stay, and nothing resumes them.
    void PausePlay();
    void StopAndClean();
    bool IsPlaying() const { return m_isTimingTrackRunning; }
    void Clean();

protected:
    void OnDisable() override { StopAndClean(); }

private:
    void Init();
    EventPlayerPtr MakePlayer(const PlotEventPtr& event) const;
    engine::Routine TimingRoutine(unsigned paragraph);
    void Timing_Track();
    // Counts paragraphs started and cleaned: a tick or routine of an older one stops.
    unsigned mParagraph = 0;
    engine::RoutineHandle mRoutine;
};

}  // namespace EStory
