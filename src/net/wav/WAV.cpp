/*
 * Splits 16-bit samples into floats for a left and, with two channels, a right array. Channel
 * count and rate come from fixed offsets, which suits bytes whose "fmt " chunk comes first; the
 * samples' start comes from the chunk walk.
 */
#include "net/wav/WAV.h"

#include <stdexcept>
#include <string>

#include "net/wav/LittleEndian.h"
#include "net/wav/WavChunks.h"

WAV::WAV(std::string_view wav) {
    using namespace Qolibs::LittleEndian;
    Need(wav, 22, 1);
    mChannelCount = static_cast<unsigned char>(wav[22]);
    mFrequency = BytesToInt(wav, 24);

    std::size_t pos = Qolibs::WavChunks::Find(wav, "data").at;

    // Both divisions round down, which keeps the loop inside the bytes: 10 bytes give 5 mono
    // samples or 2 stereo frames.
    const std::size_t values = (wav.size() - pos) / 2;
    mSampleCount = static_cast<int>(mChannelCount == 2 ? values / 2 : values);
    mLeft.resize(static_cast<std::size_t>(mSampleCount));
    if (mChannelCount == 2) mRight.emplace(static_cast<std::size_t>(mSampleCount));
    const auto* p = reinterpret_cast<const unsigned char*>(wav.data());
    for (int i = 0; i < mSampleCount; ++i) {
        mLeft[i] = BytesToFloat(p[pos], p[pos + 1]);
        pos += 2;
        if (mRight) {
            (*mRight)[i] = BytesToFloat(p[pos], p[pos + 1]);
            pos += 2;
        }
    }
}

float WAV::BytesToFloat(unsigned char firstByte, unsigned char secondByte) {
    const auto s = static_cast<std::int16_t>((secondByte << 8) | firstByte);
    return static_cast<float>(s) / 32768.0f;
}

int WAV::BytesToInt(std::string_view bytes, std::size_t offset) { return Qolibs::LittleEndian::I32(bytes, offset); }
