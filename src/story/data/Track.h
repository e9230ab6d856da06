#pragma once
// One lane of a paragraph timeline: a switch, a carried kind and its events (kept in ascending
// start tick by the authoring tools). Held by shared pointer; lists of records never hold a
// null entry. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/data/PlotEventBase.h"

struct EAudioEvent;

namespace EStory {

enum class BGInfo : std::int32_t;

class Track {
public:
    enum class TrackType : std::int32_t {
        none = 0,
        animation_body = 1,
        animation_eye = 2,
        animation_mouth = 3,
        animation_blush = 4,
        dialog = 5,
        audio = 6,
        customEvent = 7,
    };

    bool Switch = true;
    PlotEventType Type = PlotEventType::none;
    List<PlotEventPtr> AllEvents = std::vector<PlotEventPtr>();

    // A new track holding a copy of every event, in order.
    std::shared_ptr<Track> Copy() const;
    // By the first event's kind, and for animations by its clip.
    TrackType GetTrackType() const;
    // "mouth" at either end of the clip name, then "eye", then "blush", else the body.
    static TrackType GetCorrespondingTrackType(std::string_view clip);
    // The first event's animation target; absent without events.
    Text GetCharacterID() const;
    // Every event names a clip and a speaker (its target, or the one its clip names).
    bool IsCharacterAudioTrack() const;

    // Editing, for the authoring tools.
    // Appends an event of the kind the presentation kind gives its animations.
    PlotEventPtr AddAnimationClip(const std::string& animationTarget, const std::string& animationClipName,
                                  std::int32_t startTime, std::int32_t endTime, std::int32_t priority, BGInfo bgInfo);
    // A new track with one audio event per clip path.
    static std::shared_ptr<Track> AddAudioTrack(const std::vector<std::string>& audioPaths, std::int32_t startTime,
                                                std::int32_t endTime);
    // A copy of the last event starting at `pos` (its end kept), placed before the first event
    // that starts later; none for a track without events.
    PlotEventPtr AddEventAt(std::int32_t pos);

    // The clip and priority group of generated mouth events, as the editor settings give them.
    struct MouthClip {
        std::string clipID = "talk_mouth";
        std::int32_t priority = 0;
    };
    // The sound intervals of a voice clip's spectrum file (logged as "specturmInfoFilePath = "
    // and the path), or of the one collected from the clip as a WAV file when there is none;
    // none when both are missing or the file does not read (logged).
    static std::optional<std::vector<EAudioEvent>> GetAudioSpectrumEvent(const std::string& audioPath);
    // The spectrum file of a voice clip id, below the working folder.
    static std::string AudioSpectrumFilePath(const std::string& audioPath);
    // For a character voice track, a new mouth track: one event per voice event, or with
    // _precise one per sound interval of each voice clip's spectrum file; none otherwise.
    std::shared_ptr<Track> AutoCreateCharaterExpressionTrack(BGInfo bgInfo, const MouthClip& mouth) const;
    std::shared_ptr<Track> AutoCreateCharaterExpressionTrack_precise(BGInfo bgInfo, const MouthClip& mouth) const;
    // The same with the editor settings' mouth clip (`DefaultMouseAnimationClipID` and its
    // priority group); the defaults, with the settings' logged error, without editor settings.
    std::shared_ptr<Track> AutoCreateCharaterExpressionTrack(BGInfo bgInfo) const;
    std::shared_ptr<Track> AutoCreateCharaterExpressionTrack_precise(BGInfo bgInfo) const;
};

using TrackPtr = std::shared_ptr<Track>;

}  // namespace EStory
