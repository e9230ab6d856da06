/*
 * Plays one-shots and looping music for one channel, leaving sources, fades and finish timers to
 * the manager. Clips by path are preloaded first, and playback starts in the callback, so the
 * channel's state may have changed by then. Raw PCM is turned into a clip and played directly.
 */
#include "scene/audio/AudioChannel.h"

#include "core/log/Debuger.h"
#include "engine/audio/AudioClip.h"
#include "net/wav/WavUtility.h"
#include "resources/cache/ResMgr.h"
#include "scene/audio/AudioManager.h"

namespace Qolibs {

bool AudioChannel::PrepareOneShot(const std::string& cusPath) {
    if (cusPath.empty() || !Enable) return false;
    if (!Source) {
        Source = mMgr->AddSource();
        // A new source takes the stored volume, which may have been set before any source existed.
        Source->SetVolume(mVolume);
    } else if (Source->isPlaying()) {
        Source->Stop();
    }
    return true;
}

void AudioChannel::Play(const std::string& cusPath, FinishCall finishCall) {
    if (!PrepareOneShot(cusPath)) return;
    Path = cusPath;
    ResMgr::Ins()->PreLoad(
        cusPath,
        [this, cusPath, finishCall](const LoadArg&) {
            // Tested again because the channel may have been closed while the preload was pending.
            if (!Enable) return;
            auto clip = ResMgr::Ins()->Load<engine::AudioClip>(cusPath);
            if (!clip) {
                Debuger::Error("effect file [{0}] is null", cusPath);
                return;
            }
            // The source may have gone with a script's destroy meanwhile.
            if (Source) Source->PlayOneShot(clip);
            // The timer is added even when the source has gone, so it does not depend on the sound
            // being heard.
            mMgr->AddFinishTimer(cusPath, clip->length(), finishCall);
        },
        LoadArg());
}

void AudioChannel::PlayPCM(const std::string& cusPath, FinishCall finishCall, int frequency) {
    if (!PrepareOneShot(cusPath)) return;
    Path = cusPath;
    // No clip for a rate of 0 or less: its length would be endless and its timer never end.
    if (frequency <= 0) return;
    auto clip = WavUtility::GetAudioClipByPcmFile(cusPath, frequency, 16);
    if (!clip) return;
    Source->PlayOneShot(clip);
    mMgr->AddFinishTimer(cusPath, clip->length(), finishCall);
}

void AudioChannel::PlayMusic(const std::string& cusPath) {
    if (cusPath.empty() || !Enable) return;
    // Asking for the track that is already playing leaves it running instead of restarting it.
    if (Path == cusPath && Source && Source->isPlaying()) return;
    if (engine::AudioSource* previous = Source.get()) {
        mMgr->FadeOutAndRemove(previous);
        // Path still names the previous track here, so this must come before the new path is
        // stored.
        ResMgr::Ins()->UnLoad(Path);
        Source = nullptr;
    }
    Path = cusPath;
    ResMgr::Ins()->PreLoad(
        cusPath,
        [this, cusPath](const LoadArg&) {
            engine::AudioSource* source = mMgr->AddSource();
            Source = source;
            auto clip = ResMgr::Ins()->Load<engine::AudioClip>(cusPath);
            if (!clip) {
                Debuger::Error("music file [{0}] is null", cusPath);
                return;
            }
            source->SetClip(clip);
            source->SetLoop(true);
            // Starts silent, and the manager's fade raises the volume from there.
            source->SetVolume(0);
            source->Play();
            mMgr->FadeIn(source);
        },
        LoadArg());
}

void AudioChannel::Stop() {
    if (Source) Source->Stop();
}

void AudioChannel::Pause() {
    if (Source) Source->Pause();
}

void AudioChannel::UnPause() {
    if (Source) Source->UnPause();
}

void AudioChannel::Close() {
    // Cleared before stopping, so new requests are refused until Open. The source is kept, and
    // reopening does not resume it.
    Enable = false;
    Stop();
}

void AudioChannel::SetVolume(float volume) {
    mVolume = volume;
    if (Source) Source->SetVolume(volume);
}

}  // namespace Qolibs
