/*
 * Sends each play, pause or stop request to one of four channels, opening a channel before it
 * plays and closing it only while it is enabled. Two lists on the manager carry work over several
 * frames: finish timers, filled by AddFinishTimer and counted down by Update, and weak handles to
 * music sources on their way out, filled by FadeOutAndRemove and emptied by the fade routine or
 * StopMusic. Both lists are empty optionals until first use, so their readers test for that.
 * Callers reach the manager through one file-level pointer, which SetupInstance has to fill first.
 */
#include "scene/audio/AudioManager.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <stdexcept>

#include "core/log/Debuger.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "resources/cache/ResMgr.h"

namespace Qolibs {
namespace {

// Borrowed pointer: SetupInstance sets it, OnDestroy clears it, and nothing here deletes the
// manager.
AudioManager* gInstance = nullptr;

// Decimal text as the platform's integer parse reads it: an optional sign, then digits only.
int DecimalFrequency(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus, so the plus is stepped over first.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Tested before leftover text, so a number that is too large reports its range even when
    // letters follow it.
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    }
    // "8000" is read to its end and passes; "8000Hz" stops at the H and throws.
    if (error != std::errc() || stop != end || begin == end) {
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    return value;
}

engine::Routine FadeInRoutine(AudioManager* mgr, engine::Weak<engine::AudioSource> source) {
    if (!source) co_return;
    const float start = source->volume();
    float elapsed = 0;
    // The channel's volume is read anew each frame, so a change during the fade moves its target.
    while (elapsed < AudioManager::FadeTime && source) {
        // From 0 towards a music volume of 0.8, one second into a two-second fade sets 0.4.
        source->SetVolume(start + std::clamp(elapsed / AudioManager::FadeTime, 0.0f, 1.0f) *
                                      (mgr->MusicVolume() - start));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine FadeOutRoutine(AudioManager* mgr, engine::Weak<engine::AudioSource> source) {
    if (!source) co_return;
    const float start = source->volume();
    float elapsed = 0;
    while (true) {
        // The time test stands before the liveness test, so the handle leaves the list at the end
        // of the fade even if the source has died by then.
        if (elapsed >= AudioManager::FadeTime) {
            if (mgr->mMusicFadeOutList) std::erase(*mgr->mMusicFadeOutList, source);
            if (source) engine::Object::Destroy(source.get());
            co_return;
        }
        if (!source) co_return;
        const float level = start - start * std::clamp(elapsed / AudioManager::FadeTime, 0.0f, 1.0f);
        const float music = mgr->MusicVolume();
        if (level > music) {
            // Never louder than the music volume: jump to where the linear fade reaches it.
            source->SetVolume(music);
            // From 1.0 with the music at 0.5 and a FadeTime of 2, elapsed becomes 1.0, where the
            // fade itself gives 0.5; the next frame carries on from there.
            elapsed = AudioManager::FadeTime * (1 - music / start);
        } else {
            source->SetVolume(level);
            elapsed += engine::Time::deltaTime();
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace

// Returns null after the log when nothing is installed, so callers must test the result.
AudioManager* AudioManager::Instance() {
    if (gInstance == nullptr) Debuger::Error("AudioManager instance is not setup ! please setup first !");
    return gInstance;
}

void AudioManager::SetupInstance(AudioManager* ins) {
    assert(engine::MainThread::IsMainThread());
    if (gInstance != nullptr) {
        Debuger::Error("ins is setup already !");
        return;
    }
    gInstance = ins;
}

// The channels receive the manager while it is still being built, before the lists declared after
// them exist.
AudioManager::AudioManager() : mBgmChannel(this), mPcmChannel(this), mEffectChannel(this), mCvChannel(this) {}

void AudioManager::OnDestroy() {
    // A refused second manager can be destroyed without uninstalling the first.
    if (gInstance == this) gInstance = nullptr;
}

void AudioManager::PlayMusic(const std::string& cusPath) {
    mBgmChannel.Open();
    mBgmChannel.PlayMusic(cusPath);
}

void AudioManager::StopMusic() {
    // With the channel closed, fade-outs already running are left to finish by themselves.
    if (!mBgmChannel.Enable) return;
    mBgmChannel.Close();
    if (!mMusicFadeOutList) return;
    for (const auto& source : *mMusicFadeOutList) {
        // A fade whose source dies early ends without removing its handle, so entries here may be
        // dead.
        if (source) engine::Object::Destroy(source.get());
    }
    mMusicFadeOutList->clear();
}

void AudioManager::PauseMusic() {
    if (mBgmChannel.Enable) mBgmChannel.Pause();
}

void AudioManager::UnPauseMusic() {
    if (mBgmChannel.Enable) mBgmChannel.UnPause();
}

void AudioManager::PlayEffect(const std::string& cusPath, AudioChannel::FinishCall finishCall) {
    mEffectChannel.Open();
    mEffectChannel.Play(cusPath, std::move(finishCall));
}

void AudioManager::StopEffect() {
    if (mEffectChannel.Enable) mEffectChannel.Close();
}

void AudioManager::PlayCv(const std::string& cusPath, AudioChannel::FinishCall finishCall) {
    mCvChannel.Open();
    mCvChannel.Play(cusPath, std::move(finishCall));
}

void AudioManager::StopCv() {
    if (mCvChannel.Enable) mCvChannel.Close();
}

void AudioManager::PlayPcm(const std::string& cusPath, const std::string& frequency,
                           AudioChannel::FinishCall finishCall) {
    mPcmChannel.Open();
    mPcmChannel.PlayPCM(cusPath, std::move(finishCall), DecimalFrequency(frequency));
}

void AudioManager::StopPcm() {
    if (mPcmChannel.Enable) mPcmChannel.Close();
}

void AudioManager::FadeIn(engine::AudioSource* source) { StartCoroutine(FadeInRoutine(this, source)); }

void AudioManager::FadeOutAndRemove(engine::AudioSource* source) {
    if (!mMusicFadeOutList) mMusicFadeOutList.emplace();
    const engine::Weak<engine::AudioSource> weak(source);
    // One entry per source, however often it is asked to fade out.
    if (std::ranges::find(*mMusicFadeOutList, weak) == mMusicFadeOutList->end()) mMusicFadeOutList->push_back(weak);
    StartCoroutine(FadeOutRoutine(this, weak));
}

// Drops pending timers without calling their callbacks; only paths flagged for it are unloaded.
void AudioManager::ClearAll() {
    if (!mReleaseEffectList) return;
    // Taken out first: an unload cannot reach a list that is being emptied.
    auto timers = std::move(*mReleaseEffectList);
    mReleaseEffectList->clear();
    for (const auto& timer : timers) {
        if (timer->IsNeedUnLoad) ResMgr::Ins()->UnLoad(timer->Path);
    }
}

void AudioManager::ChangeMixerSnapshot(int snapShotIdx) {
    if (AudioMixerMono* mixer = mMixerMono.get()) mixer->ChangeSnapshot(snapShotIdx);
}

void AudioManager::AddFinishTimer(const std::string& path, float seconds, AudioChannel::FinishCall finishCall) {
    if (!mReleaseEffectList) mReleaseEffectList.emplace();
    // The unload flag starts false, so the path is released only if the flag is raised later.
    mReleaseEffectList->push_back(std::make_shared<AudioFinishInfo>(AudioFinishInfo{path, seconds, std::move(finishCall), false}));
}

engine::AudioSource* AudioManager::AddSource() { return gameObject()->AddComponent<engine::AudioSource>(); }

void AudioManager::Update() { TickFinishTimers(engine::Time::deltaTime()); }

void AudioManager::TickFinishTimers(float deltaTime) {
    if (!mReleaseEffectList) return;
    std::vector<std::shared_ptr<AudioFinishInfo>> collected;
    // Expired timers leave the list even when a callback throws, so a failing callback runs once
    // and is not called again every frame.
    struct RemoveCollected {
        AudioManager* mgr;
        std::vector<std::shared_ptr<AudioFinishInfo>>& collected;
        ~RemoveCollected() {
            // Matches by pointer, so two timers for the same path stay distinct.
            std::erase_if(*mgr->mReleaseEffectList,
                          [&](const auto& timer) { return std::ranges::find(collected, timer) != collected.end(); });
        }
    } removeCollected{this, collected};
    // By index with the length read at every step: callbacks may add timers (counted in this same
    // pass) or clear them all (which ends the pass).
    for (std::size_t i = 0; i < mReleaseEffectList->size(); ++i) {
        // This copy keeps the timer alive if its callback clears the list.
        const std::shared_ptr<AudioFinishInfo> timer = (*mReleaseEffectList)[i];
        timer->Time -= deltaTime;
        // With 0.02 s left, a 0.05 s frame gives -0.03 and the timer expires; exactly 0 expires
        // too.
        if (timer->Time > 0) continue;
        // Must stand before the callback, or a throw there would leave the timer in the list.
        collected.push_back(timer);
        if (timer->FinishCall) timer->FinishCall(timer->Path);
        if (timer->IsNeedUnLoad) ResMgr::Ins()->UnLoad(timer->Path);
    }
}

}  // namespace Qolibs
