/*
 * Classifies a timeline track by looking at its events rather than at its stored kind.
 * GetTrackType and GetCharacterID let the first event speak for the whole track, and an
 * animation's clip name goes on to GetCorrespondingTrackType. An absent event list is read as an
 * empty one throughout.
 */
#include "story/data/Track.h"

namespace EStory {
namespace {
bool AtEitherEnd(std::string_view clip, std::string_view word) { return clip.starts_with(word) || clip.ends_with(word); }
}  // namespace

std::shared_ptr<Track> Track::Copy() const {
    auto copy = std::make_shared<Track>();
    // A new track starts with an empty list, not an absent one, so the dereference is valid; an
    // absent source list comes out empty.
    for (const PlotEventPtr& event : Items(AllEvents)) copy->AllEvents->push_back(event->Copy());
    return copy;
}

Track::TrackType Track::GetTrackType() const {
    const auto& events = Items(AllEvents);
    if (events.empty()) return TrackType::none;
    const PlotEventBase& first = *events.front();
    switch (first.Type) {
        case PlotEventType::audio: return TrackType::audio;
        case PlotEventType::dialog: return TrackType::dialog;
        case PlotEventType::customEvent: return TrackType::customEvent;
        case PlotEventType::animation:
        case PlotEventType::animationModel2D:
        case PlotEventType::animationTexture2D:
            // An absent clip name is read as "", which matches no word and so counts as the body.
            return GetCorrespondingTrackType(TextOr(first.AnimationData.AnimationClipID));
        default: return TrackType::none;
    }
}

Track::TrackType Track::GetCorrespondingTrackType(std::string_view clip) {
    // The first match decides: "eye_mouth" is a mouth clip although it also starts with "eye".
    if (AtEitherEnd(clip, "mouth")) return TrackType::animation_mouth;
    if (AtEitherEnd(clip, "eye")) return TrackType::animation_eye;
    if (AtEitherEnd(clip, "blush")) return TrackType::animation_blush;
    return TrackType::animation_body;
}

Text Track::GetCharacterID() const {
    const auto& events = Items(AllEvents);
    if (events.empty()) return std::nullopt;
    return events.front()->AnimationData.AnimationTarget;
}

bool Track::IsCharacterAudioTrack() const {
    for (const PlotEventPtr& event : Items(AllEvents)) {
        const AudioEvent& audio = event->AudioData;
        const bool hasClip = !TextOr(audio.AudioClipID).empty();
        const bool hasSpeaker = !TextOr(audio.AudioTarget).empty() || !audio.GetAudioTargetFromClipID().empty();
        if (!hasClip || !hasSpeaker) return false;
    }
    // A track without events ends up here too and passes.
    return true;
}

}  // namespace EStory
