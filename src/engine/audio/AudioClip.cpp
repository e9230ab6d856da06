/*
 * Stores a clip's interleaved samples in one flat vector of samples times channels, and copies
 * ranges in and out of it as a ring. Create checks the shape first, so the vector of a loaded clip
 * is never empty, which the wrapping relies on.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    if (lengthSamples <= 0) throw std::invalid_argument("AudioClip: length must be above 0 samples");
    if (channels <= 0) throw std::invalid_argument("AudioClip: channels must be above 0");
    if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be above 0");
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency, stream));
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream)
    : Asset(std::move(name), Kind),
      mSamples(lengthSamples),
      mChannels(channels),
      mFrequency(frequency),
      mStream(stream),
      mData(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f) {}

// The base is built anew from name and kind, not copied. The loaded flag is copied, so a copy of
// an unloaded clip is unloaded too.
AudioClip::AudioClip(const AudioClip& other)
    : Asset(other.name(), Kind),
      mSamples(other.mSamples),
      mChannels(other.mChannels),
      mFrequency(other.mFrequency),
      mStream(other.mStream),
      mLoaded(other.mLoaded),
      mData(other.mData) {}

float AudioClip::length() const { return static_cast<float>(mSamples) / static_cast<float>(mFrequency); }

std::size_t AudioClip::Wrapped(int offsetSamples) const {
    const auto total = static_cast<long long>(mData.size());
    // Widened before multiplying so that large offsets cannot overflow an int. With 100 stereo
    // samples (200 values), offset 103 gives index 6, and offset -1 gives -2, then 198, the last
    // frame.
    const long long index = static_cast<long long>(offsetSamples) * mChannels % total;
    return static_cast<std::size_t>(index < 0 ? index + total : index);
}

// Both copy in runs up to the end of the samples, then on from the start.
bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    // This must come before Wrapped: an unloaded clip has no values, and the remainder would
    // divide by zero.
    if (!mLoaded) return false;
    for (std::size_t done = 0, at = Wrapped(offsetSamples); done < data.size(); at = 0) {
        // Writing 5 values at index 7 of 10 copies 3 to the end, then 2 from index 0.
        const std::size_t run = std::min(data.size() - done, mData.size() - at);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), run,
                    mData.begin() + static_cast<std::ptrdiff_t>(at));
        done += run;
    }
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!mLoaded) return false;
    for (std::size_t done = 0, at = Wrapped(offsetSamples); done < data.size(); at = 0) {
        const std::size_t run = std::min(data.size() - done, mData.size() - at);
        std::copy_n(mData.begin() + static_cast<std::ptrdiff_t>(at), run,
                    data.begin() + static_cast<std::ptrdiff_t>(done));
        done += run;
    }
    return true;
}

void AudioClip::UnloadAudioData() {
    mLoaded = false;
    mData.clear();
    mData.shrink_to_fit();
}

}  // namespace engine
