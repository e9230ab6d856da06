#pragma once
// The minimal reader of 16-bit PCM WAV bytes: walks the chunks from the first one after "WAVE"
// to "data" (an odd-sized chunk is followed by its pad byte, as RIFF has it) and reads the
// samples behind it. Every read is bounded by the bytes present; a chunk length that overruns
// the array or does not move the walk on throws std::out_of_range, as truncated data does.
// Immutable once built.
#include <optional>
#include <string_view>
#include <vector>

class WAV {
public:
    explicit WAV(std::string_view wav);

    const std::vector<float>& LeftChannel() const { return mLeft; }
    // None for one channel.
    const std::optional<std::vector<float>>& RightChannel() const { return mRight; }
    int ChannelCount() const { return mChannelCount; }
    int SampleCount() const { return mSampleCount; }
    int Frequency() const { return mFrequency; }

    static float BytesToFloat(unsigned char firstByte, unsigned char secondByte);
    static int BytesToInt(std::string_view bytes, std::size_t offset = 0);

private:
    std::vector<float> mLeft;
    std::optional<std::vector<float>> mRight;
    int mChannelCount = 0;
    int mSampleCount = 0;
    int mFrequency = 0;
};
