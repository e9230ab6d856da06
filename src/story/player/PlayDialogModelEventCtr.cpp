/*
 * Plays a paragraph by turning its tracks into event players and ticking them from a coroutine.
 * StartPlay cleans up the previous paragraph, stores the new one, builds the players, announces it
 * and starts the routine, whose ticks run through Timing_Track until the last one cleans up and
 * reports completion. Clean raises mParagraph, and code that has called into scripts compares its
 * own copy with that number before it goes on.
 */
#include "story/player/PlayDialogModelEventCtr.h"

#include "engine/runtime/Time.h"
#include "story/bus/EStoryEvent.h"
#include "story/player/EStoryTimelineRunTimeDataCtr.h"
#include "story/player/PlayDialogModelEventAnimation.h"
#include "story/player/PlayDialogModelEventAnimationTexture2D.h"
#include "story/player/PlayDialogModelEventAudio.h"
#include "story/player/PlayDialogModelEventCustomEvent.h"

namespace EStory {

EventPlayerPtr PlayDialogModelEventCtr::CreatePlayer(PlotEventType type) {
    switch (type) {
        case PlotEventType::animation: return std::make_shared<PlayDialogModelEventAnimation>();
        case PlotEventType::audio: return std::make_shared<PlayDialogModelEventAudio>();
        case PlotEventType::customEvent: return std::make_shared<PlayDialogModelEventCustomEvent>();
        case PlotEventType::animationTexture2D: return std::make_shared<PlayDialogModelEventAnimationTexture2D>();
        default: return nullptr;
    }
}

// Copies the lookup and the ids as they are now, so StartPlay has to store them before Init. The
// event must not be null; a kind without a player gives nullptr, which both loops in Init handle.
EventPlayerPtr PlayDialogModelEventCtr::MakePlayer(const PlotEventPtr& event) const {
    EventPlayerPtr player = CreatePlayer(event->Type);
    if (!player) return nullptr;
    player->EventData = event;
    player->DataCtr = m_dataCtr;
    player->SeqID = m_seqID;
    player->ParagraghID = m_paragraghID;
    return player;
}

void PlayDialogModelEventCtr::StartPlay(int seqID, int paragraghID, DialogModelPtr model, Action onCompleteAct) {
    // Has to come before the assignments, since it resets the same fields and gives this paragraph
    // its own number.
    Clean();
    m_curentDialogModel = std::move(model);
    m_onCompleteAct = std::move(onCompleteAct);
    m_seqID = seqID;
    m_paragraghID = paragraghID;
    if (EStoryTimelineRunTimeDataCtr* lookup = m_dataCtr.get()) lookup->CurrentDialogModel = m_curentDialogModel;
    Init();
    // Listeners of dialogModeWillBePlayed may start another paragraph or destroy this component.
    // In either case this call must not start a routine for the paragraph it set up.
    const unsigned paragraph = mParagraph;
    const engine::Weak<PlayDialogModelEventCtr> self(this);
    EStoryEvent::dialogModeWillBePlayed().Invoke(seqID, paragraghID);
    if (!self || paragraph != mParagraph) return;
    StopCoroutine(mRoutine);
    engine::RoutineHandle routine = StartCoroutine(TimingRoutine(paragraph));
    // The routine's first tick waits for nothing, and its scripts may destroy this component, so
    // the handle is held in a local until self is checked.
    if (self) mRoutine = std::move(routine);
}

// An event listed both in AllEvents and on a track gets two separate players. Timing_Track walks
// the track players, and only these are given neighbours.
void PlayDialogModelEventCtr::Init() {
    for (const PlotEventPtr& event : Items(m_curentDialogModel->AllEvents)) {
        if (EventPlayerPtr player = MakePlayer(event)) {
            player->Init();
            AllEventCtrs.push_back(std::move(player));
        }
    }
    AllTrackPlayers.clear();
    for (const TrackPtr& track : Items(m_curentDialogModel->AllTracks)) {
        auto trackPlayer = std::make_shared<PlayDialogModelTrackCtrBase>();
        const auto& events = Items(track->AllEvents);
        EventPlayerPtr previous;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EventPlayerPtr player = MakePlayer(events[i]);
            if (player) {
                // Neighbours are set before the player's Init so that it can use them. The next
                // event is taken from the list whether or not its kind has a player, but the
                // previous player is null after a kind without one: for animation, dialog, audio,
                // the animation sees the dialog as next and the audio has no previous player.
                player->NextEventData = i + 1 < events.size() ? events[i + 1] : nullptr;
                player->PreviousEventDataCtr = previous;
                player->Init();
                trackPlayer->AllEventPlayer.push_back(player);
            }
            previous = player;
        }
        AllTrackPlayers.push_back(std::move(trackPlayer));
    }
}

engine::Routine PlayDialogModelEventCtr::TimingRoutine(unsigned paragraph) {
    // The tick may raise into scripts that destroy this component: the frame keeps its own
    // reference and its own interval.
    const engine::Weak<PlayDialogModelEventCtr> self(this);
    const double interval = m_intervalIncrement;
    // Set before the first tick: a script called in that tick may pause the timeline, and setting
    // the flag afterwards would undo the pause.
    m_isTimingTrackRunning = true;
    // Each tick is due an interval after the one before was due, not after the frame it landed
    // on: waiting afresh each time would lose up to a frame per tick (at 60 frames a second,
    // seven frames a tick instead of six).
    double due = engine::Time::time();
    Timing_Track();
    while (self && m_isTimingTrackRunning && paragraph == mParagraph) {
        // After a long frame the overdue ticks are caught up, not dropped, so players that compare
        // ticks for equality don't miss their start or end.
        due += interval;
        co_await engine::WaitUntil{[&due] { return engine::Time::time() >= due; }};
        // While the routine waited, the component may have been destroyed, paused or given another
        // paragraph. self is tested first because the other two tests read members.
        if (!self || !m_isTimingTrackRunning || paragraph != mParagraph) co_return;
        Timing_Track();
    }
}

void PlayDialogModelEventCtr::Timing_Track() {
    const unsigned paragraph = mParagraph;
    const engine::Weak<PlayDialogModelEventCtr> self(this);
    // These copies keep the paragraph and its players alive when a script called below triggers
    // Clean, which releases the members in the middle of the loop.
    const DialogModelPtr model = m_curentDialogModel;
    const std::vector<TrackPlayerPtr> tracks = AllTrackPlayers;
    const auto& trackData = Items(model->AllTracks);
    // Index t pairs a track with its players because Init adds a track player for every track,
    // even one that ends up empty.
    for (std::size_t t = 0; t < tracks.size() && t < trackData.size(); ++t) {
        if (!trackData[t]->Switch) continue;
        for (const EventPlayerPtr& player : tracks[t]->AllEventPlayer) {
            if (!player->EventData || !player->EventData->Switch) continue;
            player->PlayEvent(m_curentTiming, model->TotalTime, *model);
            if (!self || paragraph != mParagraph) return;
        }
    }
    // With TotalTime 20 the ticks run from 0 to 20, which is 21 ticks, the last due about 2
    // seconds after the first.
    if (m_curentTiming != model->TotalTime) {
        ++m_curentTiming;
        return;
    }
    // Taken out first because Clean empties the callback and sets both ids to -1. Cleaning before
    // the calls lets the callback start another paragraph without having it wiped here, and no
    // member is read after it, as it may also destroy this component.
    Action done = std::move(m_onCompleteAct);
    const int seqID = m_seqID;
    const int paragraghID = m_paragraghID;
    m_isTimingTrackRunning = false;
    Clean();
    if (done) done();
    EStoryEvent::dialogModeFinished().Invoke(seqID, paragraghID);
}

// When called from a script during a tick, the remaining players of that tick still run, because
// Timing_Track checks the paragraph number and not this flag.
void PlayDialogModelEventCtr::PausePlay() {
    m_isTimingTrackRunning = false;
    StopCoroutine(mRoutine);
}

void PlayDialogModelEventCtr::StopAndClean() {
    PausePlay();
    Clean();
}

void PlayDialogModelEventCtr::Clean() {
    ++mParagraph;
    m_curentTiming = 0;
    m_onCompleteAct = nullptr;
    m_previousDialogModel = std::move(m_curentDialogModel);
    m_curentDialogModel.reset();
    m_seqID = -1;
    m_paragraghID = -1;
    AllEventCtrs.clear();
    // Has to run before the players are released. A track is judged by its first player alone: if
    // that is an animation whose clip maps to layer 2, its mouth animation is reset.
    for (const TrackPlayerPtr& track : AllTrackPlayers) {
        if (track->AllEventPlayer.empty()) continue;
        auto* first = dynamic_cast<PlayDialogModelEventAnimation*>(track->AllEventPlayer.front().get());
        if (first != nullptr && first->EventData && first->EventData->Type == PlotEventType::animation &&
            PlayDialogModelEventAnimation::GetLayerIndex(TextOr(first->EventData->AnimationData.AnimationClipID)) == 2) {
            first->ResetMouthAnimation();
        }
    }
    AllTrackPlayers.clear();
}

}  // namespace EStory
