// The editing operations of a track, for the authoring tools.
#include <algorithm>

#include "story/data/EStoryDialogModel.h"
#include "story/data/EnumTypeParser.h"
#include "story/data/Track.h"
#include "story/edit/EStoryDataSettingSO.h"
#include "story/edit/EStoryEditorSetting.h"

namespace EStory {
namespace {
// The mouth clip named by the scene's settings, with its priority looked up from the same asset.
// Without settings the error is logged by Settings and a default MouthClip is returned, so the
// callers below still build a track.
Track::MouthClip EditorMouthClip() {
    Track::MouthClip mouth;
    if (const EStoryDataSettingSO* settings = EStoryEditorSetting::Settings()) {
        mouth.clipID = settings->DefaultMouseAnimationClipID;
        mouth.priority = settings->GetAnimationClipPriority(mouth.clipID);
    }
    return mouth;
}
}  // namespace

// Delegates to the overload that takes the mouth clip, which needs no settings holder itself.
std::shared_ptr<Track> Track::AutoCreateCharaterExpressionTrack(BGInfo bgInfo) const {
    return AutoCreateCharaterExpressionTrack(bgInfo, EditorMouthClip());
}

std::shared_ptr<Track> Track::AutoCreateCharaterExpressionTrack_precise(BGInfo bgInfo) const {
    return AutoCreateCharaterExpressionTrack_precise(bgInfo, EditorMouthClip());
}

// Appends at the end of the list whatever the start time. The returned event is the one in the
// list, so later changes to it change the track.
PlotEventPtr Track::AddAnimationClip(const std::string& animationTarget, const std::string& animationClipName,
                                     std::int32_t startTime, std::int32_t endTime, std::int32_t priority, BGInfo bgInfo) {
    auto event = std::make_shared<PlotEventBase>();
    event->Type = EnumTypeParser::GetPlotEventType(bgInfo);
    event->StartTime = startTime;
    event->EndTime = endTime;
    event->AnimationData.AnimationTarget = animationTarget;
    event->AnimationData.AnimationClipID = animationClipName;
    event->AnimationData.Priority = priority;
    // The list is optional; the first clip creates it.
    if (!AllEvents) AllEvents.emplace();
    AllEvents->push_back(event);
    return event;
}

// Builds a separate track and leaves this one untouched. The clips share one start and end, so
// they are not laid end to end.
std::shared_ptr<Track> Track::AddAudioTrack(const std::vector<std::string>& audioPaths, std::int32_t startTime,
                                            std::int32_t endTime) {
    auto track = std::make_shared<Track>();
    for (const std::string& path : audioPaths) {
        auto event = std::make_shared<PlotEventBase>();
        event->Type = PlotEventType::audio;
        event->StartTime = startTime;
        event->EndTime = endTime;
        event->AudioData.AudioClipID = path;
        track->AllEvents->push_back(std::move(event));
    }
    return track;
}

// The new event is a copy of the last one in the list, moved to start at `pos`; an empty track has
// nothing to copy and gives nullptr.
PlotEventPtr Track::AddEventAt(std::int32_t pos) {
    if (Items(AllEvents).empty()) return nullptr;
    auto event = AllEvents->back()->Copy();
    event->StartTime = pos;
    // Inserts before the first event that starts later, so a sorted list stays sorted and equal
    // starts keep the new event last: 0, 10, 20 with pos 10 becomes 0, 10, new 10, 20.
    const auto later = std::find_if(AllEvents->begin(), AllEvents->end(), [pos](const PlotEventPtr& e) { return e->StartTime > pos; });
    AllEvents->insert(later, event);
    return event;
}

}  // namespace EStory
