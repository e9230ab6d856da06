#pragma once
// A sound source without a sound device: it holds its clip and keeps play heads that the player
// advances once per frame by unscaled frame time (AdvanceAll), so that tests read what would be
// heard. The main voice plays the clip (looping or stopping at its end); one-shots are extra
// voices that end after their clip's length. An object may carry several sources. Main thread.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpectrumAnalyzer.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

class AudioSource final : public MonoBehaviour {
public:
    AudioSource();

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // A new clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    float volume() const { return mVolume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    // The main voice, or a one-shot, is sounding (a paused source is not playing).
    bool isPlaying() const;
    bool isPaused() const { return mPaused; }
    // Seconds into the clip of the main voice.
    float time() const { return mTime; }
    // Clamped to the clip's length; 0 without a clip.
    void SetTime(float seconds);
    // One-shot voices still sounding.
    int oneShotCount() const { return static_cast<int>(mOneShots.size()); }

    // Starts the main voice from the beginning; nothing sounds without a live clip.
    void Play();
    // An extra voice of the clip, ended after its length; the volume scale is kept for tests.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Ends the main voice (back to the start) and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The spectrum of what the main voice has just played (SpectrumAnalyzer): the last 512 samples
    // of `channel` before the play head, zeros where that reaches before the clip's start. Zeros
    // without a live clip; a channel the clip lacks gives zeros and an error line.
    void GetSpectrumData(std::span<float, SpectrumAnalyzer::kBins> bins, int channel) const;

    // One frame of playback: each live, active and enabled source moves its play heads on.
    static void AdvanceAll(float unscaledDeltaTime);
    void Advance(float seconds);

    // The fields templates set, write back and copy.
    static const FieldTable<AudioSource>& Fields();

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float left;
    };

    std::shared_ptr<AudioClip> mClip;
    bool mLoop = false;
    float mVolume = 1.0f;
    bool mPlaying = false;
    bool mPaused = false;
    float mTime = 0;
    std::vector<OneShot> mOneShots;
};

}  // namespace engine
