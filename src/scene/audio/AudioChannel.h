#pragma once
// One of the audio manager's four channels: its volume, whether it takes sounds, the path last
// started on it and its source, added to the manager's object on first use. A channel is a member
// of its manager and lives as long as it. Main thread.
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Weak.h"

namespace Qolibs {

class AudioManager;

class AudioChannel {
public:
    using FinishCall = std::function<void(const std::string& path)>;

    explicit AudioChannel(AudioManager* mgr) : mMgr(mgr) {}

    std::string Path;
    bool Enable = true;
    engine::Weak<engine::AudioSource> Source;
    float mVolume = 1.0f;
    AudioManager* mMgr;

    // A one-shot of the clip at the path, through the resource cache, with a finish timer of the
    // clip's length; a one-shot cuts what the source was playing.
    void Play(const std::string& cusPath, FinishCall finishCall);
    // The same for a raw 16-bit PCM file at the given sample rate (nothing plays for a rate of
    // 0 or less).
    void PlayPCM(const std::string& cusPath, FinishCall finishCall, int frequency = 8000);
    // A looping track on a new source that fades in while the previous one fades out.
    void PlayMusic(const std::string& cusPath);
    void Stop();
    void Pause();
    void UnPause();
    void Open() { Enable = true; }
    void Close();
    float Volume() const { return mVolume; }
    // Stores the volume and gives it to the current source.
    void SetVolume(float volume);

private:
    // Steps shared by the one-shots: false when nothing is to play; otherwise the channel has a
    // source that is not playing.
    bool PrepareOneShot(const std::string& cusPath);
};

}  // namespace Qolibs
