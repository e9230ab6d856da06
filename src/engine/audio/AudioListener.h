#pragma once
// The listener's side of the sound output: one global volume over every source, and the output
// sample rate. Without a sound device the volume only scales what would be heard; tests read it
// back. Main thread only (asserted).

namespace engine {

class AudioListener {
public:
    // Samples per second the output mixes at; spectrum bins map to frequencies by it.
    static constexpr int kOutputSampleRate = 48000;

    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
};

}  // namespace engine
