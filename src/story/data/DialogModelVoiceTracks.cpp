// The voice tracks of a paragraph that still need a mouth track.
#include "story/data/EStoryDialogModel.h"

namespace EStory {

// Compares each character voice track with every mouth track by the target of their first events
// only; later events play no part. Every voice and mouth track compared must hold at least one
// event, since front() is undefined on an empty list. Results keep track order.
std::vector<TrackPtr> EStoryDialogModel::GetAllCharacterAudioTrack_NoCorrespondingMouthAnimationTrack() const {
    const auto& tracks = Items(AllTracks);
    std::vector<TrackPtr> found;
    for (const TrackPtr& voice : tracks) {
        if (voice->GetTrackType() != Track::TrackType::audio || !voice->IsCharacterAudioTrack()) continue;
        const Text& speaker = Items(voice->AllEvents).front()->AudioData.AudioTarget;
        bool answered = false;
        for (const TrackPtr& mouth : tracks) {
            answered = answered || (mouth->GetTrackType() == Track::TrackType::animation_mouth &&
                                    Items(mouth->AllEvents).front()->AnimationData.AnimationTarget == speaker);
        }
        if (!answered) found.push_back(voice);
    }
    return found;
}

}  // namespace EStory
