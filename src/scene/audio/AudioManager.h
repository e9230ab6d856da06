#pragma once
// The client's single audio player, a component on the launch object: music (one looping track
// at a time, cross-faded over FadeTime), PCM voice, effects and voice, each on its own channel
// with its own volume. One-shots start finish timers that count down once per frame in Update
// and call the scripts back with the sound's path; fades are routines on this component. Timers
// are not tied to their sounds: stopping a channel or cutting a one-shot keeps the earlier timer.
// Installed once (SetupInstance) and never cleared. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "scene/audio/AudioChannel.h"
#include "scene/audio/AudioMixerMono.h"

namespace Qolibs {

class AudioManager final : public engine::MonoBehaviour {
public:
    struct AudioFinishInfo {
        std::string Path;
        float Time = 0;  // seconds left
        AudioChannel::FinishCall FinishCall;
        // Release the path through the resource cache at expiry and on ClearAll.
        bool IsNeedUnLoad = false;
    };

    static inline float FadeTime = 2.0f;

    // Logs "AudioManager instance is not setup ! please setup first !" when none is installed.
    static AudioManager* Instance();
    // A second manager is refused with "ins is setup already !"; the first stays.
    static void SetupInstance(AudioManager* ins);

    AudioManager();

    AudioChannel mBgmChannel;
    AudioChannel mPcmChannel;
    AudioChannel mEffectChannel;
    AudioChannel mCvChannel;
    // Created on first use.
    std::optional<std::vector<std::shared_ptr<AudioFinishInfo>>> mReleaseEffectList;
    std::optional<std::vector<engine::Weak<engine::AudioSource>>> mMusicFadeOutList;
    engine::Weak<AudioMixerMono> mMixerMono;

    void PlayMusic(const std::string& cusPath);
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();
    void PlayEffect(const std::string& cusPath, AudioChannel::FinishCall finishCall = nullptr);
    void StopEffect();
    void PlayCv(const std::string& cusPath, AudioChannel::FinishCall finishCall = nullptr);
    void StopCv();
    // The frequency is decimal text; anything else throws std::invalid_argument (the channel is
    // enabled all the same, and nothing plays).
    void PlayPcm(const std::string& cusPath, const std::string& frequency = "8000",
                 AudioChannel::FinishCall finishCall = nullptr);
    void StopPcm();
    void FadeIn(engine::AudioSource* source);
    void FadeOutAndRemove(engine::AudioSource* source);
    void ClearAll();
    void SetMixerMono(AudioMixerMono* mixer) { mMixerMono = mixer; }
    void ChangeMixerSnapshot(int snapShotIdx);

    float MusicVolume() const { return mBgmChannel.Volume(); }
    void SetMusicVolume(float volume) { mBgmChannel.SetVolume(volume); }
    float EffcetVolume() const { return mEffectChannel.Volume(); }
    void SetEffcetVolume(float volume) { mEffectChannel.SetVolume(volume); }
    float CvVolume() const { return mCvChannel.Volume(); }
    void SetCvVolume(float volume) { mCvChannel.SetVolume(volume); }
    float PcmVolume() const { return mPcmChannel.Volume(); }
    void SetPcmVolume(float volume) { mPcmChannel.SetVolume(volume); }

    // Used by the channels.
    void AddFinishTimer(const std::string& path, float seconds, AudioChannel::FinishCall finishCall);
    engine::AudioSource* AddSource();

protected:
    void Update() override;
    // A destroyed manager is no longer the installed one.
    void OnDestroy() override;

private:
    void TickFinishTimers(float deltaTime);
};

}  // namespace Qolibs
