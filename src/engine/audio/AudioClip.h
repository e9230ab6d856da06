#pragma once
// A clip of float samples, channels interleaved, as recordings and decoders fill it; bundles hand
// their ".wav" assets out as clips. Owned through shared_ptr by whoever holds it (the microphone
// while it records into it, the resource cache, the sources that play it); used from one thread
// at a time. Offsets count samples (frames of all channels); reads and writes that run past the
// end wrap to the start, as a looping recording does.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Audio;

    // Throws std::invalid_argument when the length, channels or frequency is not positive.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream);

    // A new, live clip with the same name, shape and samples.
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip&) = delete;

    int samples() const { return mSamples; }
    int channels() const { return mChannels; }
    int frequency() const { return mFrequency; }
    bool stream() const { return mStream; }
    // Seconds: samples / frequency.
    float length() const;
    // False once the audio data was unloaded.
    bool loaded() const { return mLoaded; }

    // Copies data in from offsetSamples on; false (nothing copied) once unloaded.
    bool SetData(std::span<const float> data, int offsetSamples);
    // Fills data from offsetSamples on; false (data left as it was) once unloaded.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Frees the samples; the clip keeps its name and shape.
    void UnloadAudioData();

private:
    AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream);
    // The index of the value at offsetSamples, wrapped into the samples.
    std::size_t Wrapped(int offsetSamples) const;

    int mSamples;
    int mChannels;
    int mFrequency;
    bool mStream;
    bool mLoaded = true;
    std::vector<float> mData;
};

}  // namespace engine
