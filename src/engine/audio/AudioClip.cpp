#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    if (lengthSamples <= 0) throw std::invalid_argument("AudioClip: length must be above 0 samples");
    if (channels <= 0) throw std::invalid_argument("AudioClip: channels must be above 0");
    if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be above 0");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency, stream));
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream)
    : mName(std::move(name)),
      mSamples(lengthSamples),
      mChannels(channels),
      mFrequency(frequency),
      mStream(stream),
      mData(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f) {}

float AudioClip::length() const { return static_cast<float>(mSamples) / static_cast<float>(mFrequency); }

std::size_t AudioClip::Wrapped(int offsetSamples, std::size_t i) const {
    const std::size_t total = mData.size();
    const long long start = static_cast<long long>(offsetSamples) * mChannels;
    const long long index = (start + static_cast<long long>(i)) % static_cast<long long>(total);
    return static_cast<std::size_t>(index < 0 ? index + static_cast<long long>(total) : index);
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!mLoaded) return false;
    for (std::size_t i = 0; i < data.size(); ++i) mData[Wrapped(offsetSamples, i)] = data[i];
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!mLoaded) return false;
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = mData[Wrapped(offsetSamples, i)];
    return true;
}

void AudioClip::UnloadAudioData() {
    mLoaded = false;
    mData.clear();
    mData.shrink_to_fit();
}

}  // namespace engine
