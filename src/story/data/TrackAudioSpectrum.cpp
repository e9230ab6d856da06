// The mouth tracks the authoring tools derive from a character's voice track.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Debug.h"
#include "story/data/EStoryDialogModel.h"
#include "story/data/EnumTypeParser.h"
#include "story/data/Track.h"
#include "story/lipsync/EAudioDetail.h"

namespace EStory {
namespace {
// Replaces every occurrence of `from`, which must not be empty: an empty one is found at each
// position and the loop would not end. The search resumes behind the inserted text, so a `to` that
// contains `from` is not replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A mouth event over `start`..`end` for the voice event `voice`.
PlotEventPtr MouthEvent(const PlotEventBase& voice, BGInfo bgInfo, const Track::MouthClip& mouth, std::int32_t start,
                        std::int32_t end) {
    auto event = std::make_shared<PlotEventBase>();
    event->Type = EnumTypeParser::GetPlotEventType(bgInfo);
    event->StartTime = start;
    event->EndTime = end;
    event->Switch = true;
    event->DialogData = voice.DialogData.Copy();
    // The voice event's animation data is copied first because the lines below overwrite its
    // target, clip and priority; done later, the copy would undo them.
    event->AnimationData = voice.AnimationData.Copy();
    const std::string target = TextOr(voice.AudioData.AudioTarget);
    // A voice event without a target, absent or "", falls back to the speaker its clip id names,
    // the same two sources IsCharacterAudioTrack accepts.
    event->AnimationData.AnimationTarget = target.empty() ? voice.AudioData.GetAudioTargetFromClipID() : target;
    event->AnimationData.AnimationClipID = mouth.clipID;
    event->AnimationData.Priority = mouth.priority;
    return event;
}
}  // namespace

namespace {
// The spectrum file of the voice clip as a file of that extension below "Assets/".
std::string SpectrumFileOf(const std::string& audioPath, std::string_view extension) {
    EAudioDetail clip;
    std::string clipPath = "Assets/" + audioPath;
    // With ".ogg", "voice/a.prefab" becomes "Assets/voice/a.ogg". A path without ".prefab" keeps
    // its own ending, so the extension asked for then makes no difference.
    ReplaceAll(clipPath, ".prefab", extension);
    clip.AudioPath = clipPath;
    return clip.SpectrumFilePath();
}
}  // namespace

std::string Track::AudioSpectrumFilePath(const std::string& audioPath) { return SpectrumFileOf(audioPath, ".ogg"); }

std::optional<std::vector<EAudioEvent>> Track::GetAudioSpectrumEvent(const std::string& audioPath) {
    std::string path = AudioSpectrumFilePath(audioPath);
    engine::Debug::LogError("specturmInfoFilePath = " + path);
    // Passing an error code picks the overload of is_regular_file that does not throw, so a
    // missing file simply counts as no file.
    std::error_code error;
    // Our voice clips are WAV files, whose collected records are named after them.
    if (!std::filesystem::is_regular_file(path, error)) path = SpectrumFileOf(audioPath, ".wav");
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // The stream is in a failed state here when the file could not be opened; an empty file goes
    // on to the parser as empty text.
    if (!file) {
        engine::Debug::LogError("spectrum file " + path + " does not read");
        return std::nullopt;
    }
    try {
        return EAudioDetail::FromJson(text.str(), path).allAEvents;
    } catch (const SpectrumFileError& broken) {
        // Broken content is turned into a logged nullopt, so one bad file costs the caller that
        // clip and not the whole track. Exceptions of other types pass through.
        engine::Debug::LogError(broken.what());
        return std::nullopt;
    }
}

std::shared_ptr<Track> Track::AutoCreateCharaterExpressionTrack(BGInfo bgInfo, const MouthClip& mouth) const {
    // Null means "not a voice track"; a track that passes but holds no events gives an empty track
    // instead.
    if (!IsCharacterAudioTrack()) return nullptr;
    auto track = std::make_shared<Track>();
    for (const PlotEventPtr& voice : Items(AllEvents)) {
        track->AllEvents->push_back(MouthEvent(*voice, bgInfo, mouth, voice->StartTime, voice->EndTime));
    }
    return track;
}

std::shared_ptr<Track> Track::AutoCreateCharaterExpressionTrack_precise(BGInfo bgInfo, const MouthClip& mouth) const {
    if (!IsCharacterAudioTrack()) return nullptr;
    auto track = std::make_shared<Track>();
    for (const PlotEventPtr& voice : Items(AllEvents)) {
        const std::string clip = TextOr(voice->AudioData.AudioClipID);
        const auto intervals = GetAudioSpectrumEvent(clip);
        if (!intervals) {
            engine::Debug::LogError("没有音频频谱信息文件 - " + clip);
            // The other voice events still get their mouth events, so the result can have gaps, or
            // be empty, without being null.
            continue;
        }
        for (const EAudioEvent& sound : *intervals) {
            // Sound intervals count from the start of the clip and are moved to the timeline by
            // the voice event's start: a voice at 120 with a sound at 10 to 25 gives a mouth event
            // at 130 to 145. The voice event's own end is not consulted.
            track->AllEvents->push_back(MouthEvent(*voice, bgInfo, mouth, voice->StartTime + sound.StartTime_Int,
                                                   voice->StartTime + sound.EndTime_Int));
        }
    }
    return track;
}

}  // namespace EStory
