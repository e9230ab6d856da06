/*
 * Simulates playback by moving numbers: a play head for the main voice and a countdown for each
 * one-shot. Sources join a shared roster when constructed, and AdvanceAll steps those that are
 * live and enabled. The play head set there is also what GetSpectrumData reads back, so the
 * spectrum follows the frame steps and not the real clock.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <array>
#include <string>
#include <cmath>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/BehaviourRoster.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {
// Every source from its making to its destroy, for the frame's playback step.
RosterOf<AudioSource>& sources() {
    static RosterOf<AudioSource> roster;
    return roster;
}
}  // namespace

AudioSource::AudioSource() { sources().Join(*this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves the main voice playing where it is.
    if (clip == mClip) return;
    mClip = std::move(clip);
    mPlaying = false;
    mTime = 0;
}

void AudioSource::SetVolume(float volume) { mVolume = std::clamp(volume, 0.0f, 1.0f); }

// Pausing silences the one-shots as well, though they stay in the list and go on after UnPause or
// Play.
bool AudioSource::isPlaying() const { return !mPaused && (mPlaying || !mOneShots.empty()); }

void AudioSource::SetTime(float seconds) {
    mTime = IsAlive(mClip) ? std::clamp(seconds, 0.0f, mClip->length()) : 0.0f;
}

void AudioSource::Play() {
    mPaused = false;
    mTime = 0;
    mPlaying = IsAlive(mClip);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!IsAlive(clip)) return;
    // Read before the push: the braces are evaluated left to right, so the clip pointer is already
    // moved from when the third value is reached.
    const float length = clip->length();
    mOneShots.push_back({std::move(clip), volumeScale, length});
}

void AudioSource::Stop() {
    mPlaying = false;
    mPaused = false;
    mTime = 0;
    mOneShots.clear();
}

void AudioSource::Pause() { mPaused = true; }
void AudioSource::UnPause() { mPaused = false; }

void AudioSource::GetSpectrumData(std::span<float, SpectrumAnalyzer::kBins> bins, int channel) const {
    // Starts as silence, so every path that copies nothing still analyses zeros and fills the
    // bins.
    std::array<float, SpectrumAnalyzer::kFrameSize> frame{};
    if (IsAlive(mClip) && (channel < 0 || channel >= mClip->channels())) {
        Debug::LogError(std::string("AudioSource.GetSpectrumData: the clip has no channel ").append(std::to_string(channel)));
    } else if (IsAlive(mClip)) {
        const int channels = mClip->channels();
        // The played part ends at the head and is right-aligned in the frame. At 0.25 s of a 1000
        // Hz clip, head is 250 and first is 0, so with a frame of 512 the first 262 values stay
        // zero.
        const int head = std::min(static_cast<int>(mTime * mClip->frequency()), mClip->samples());
        const int first = std::max(0, head - SpectrumAnalyzer::kFrameSize);
        std::vector<float> played(static_cast<std::size_t>(head - first) * channels);
        if (!played.empty() && mClip->GetData(played, first)) {
            const int pad = SpectrumAnalyzer::kFrameSize - (head - first);
            for (int i = 0; i < head - first; ++i) frame[pad + i] = played[static_cast<std::size_t>(i) * channels + channel];
        }
    }
    // One analyser for every source: sources live on the main thread.
    static SpectrumAnalyzer analyzer;
    analyzer.Analyse(frame, bins);
}

void AudioSource::Advance(float seconds) {
    if (mPaused) return;
    if (mPlaying) {
        // A clip that died while playing counts as length 0, which stops the voice below even when
        // it loops and keeps fmod from dividing by zero.
        const float length = IsAlive(mClip) ? mClip->length() : 0.0f;
        mTime += seconds;
        if (mTime >= length) {
            if (mLoop && length > 0) {
                // Keeps the overshoot so that loops do not drift: in a 2 s clip, 1.9 s plus a 0.3
                // s step lands at about 0.2 s. A step longer than the clip wraps too.
                mTime = std::fmod(mTime, length);
            } else {
                mPlaying = false;
                mTime = 0;
            }
        }
    }
    // One-shots run down whether or not the main voice plays.
    for (OneShot& shot : mOneShots) shot.left -= seconds;
    std::erase_if(mOneShots, [](const OneShot& shot) { return shot.left <= 0; });
}

void AudioSource::AdvanceAll(float unscaledDeltaTime) {
    sources().ForEach([unscaledDeltaTime](AudioSource& source) {
        if (!source.IsDestroyed() && source.isActiveAndEnabled()) source.Advance(unscaledDeltaTime);
    });
}

const FieldTable<AudioSource>& AudioSource::Fields() {
    static const auto table = FieldTable<AudioSource>()
                                  .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
                                  .Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    return table;
}

}  // namespace engine
