/*
 * Turns the bytes of a WAV file into an audio clip. Read checks the RIFF/WAVE frame, takes the
 * layout from the format chunk, and decodes the data chunk's whole frames into a new clip. Input
 * it rejects ends in an exception, before any clip is created.
 */
#include "net/wav/BundleWavReader.h"

#include <limits>
#include <stdexcept>

#include "net/wav/LittleEndian.h"
#include "net/wav/PcmSamples.h"
#include "net/wav/WavChunks.h"

namespace Qolibs::BundleWavReader {
namespace {

constexpr std::size_t kPcmFormatLength = 16;

}  // namespace

std::shared_ptr<engine::AudioClip> Read(const std::string& bytes, const std::string& name) {
    using namespace LittleEndian;
    // The size test must precede the second compare, which throws its own exception when position
    // 8 lies beyond the end.
    if (bytes.compare(0, 4, "RIFF") != 0 || bytes.size() < 12 || bytes.compare(8, 4, "WAVE") != 0)
        throw std::out_of_range("not RIFF/WAVE bytes");
    const WavChunks::Chunk format = WavChunks::Find(bytes, "fmt ");
    if (format.length < kPcmFormatLength)
        throw std::out_of_range("WAV format chunk of " + std::to_string(format.length) + " bytes");
    Need(bytes, format.at, kPcmFormatLength);
    const int channels = U16(bytes, format.at + 2);
    const std::uint32_t rate = U32(bytes, format.at + 4);
    const int bits = U16(bytes, format.at + 14);
    if (!PcmSamples::Supported(bits)) throw std::runtime_error(std::to_string(bits) + " bit depth is not supported.");

    const WavChunks::Chunk data = WavChunks::Find(bytes, "data");
    Need(bytes, data.at, data.length);
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    // Zero channels would make the division below divide by zero. With 2 channels of 16 bits a
    // frame is 4 bytes, so 10 data bytes give 2 frames and the last 2 bytes are ignored.
    if (frameBytes == 0 || data.length < frameBytes) {
        throw std::out_of_range(std::to_string(channels) + " channels of " + std::to_string(bits) +
                                "-bit samples: not one frame in " + std::to_string(data.length) + " data bytes");
    }
    constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // Rate and frame count are cast to int below, so larger values must stop here.
    if (rate == 0 || rate > kIntMax) throw std::out_of_range("WAV sample rate " + std::to_string(rate));
    const std::size_t frames = data.length / frameBytes;
    if (frames > kIntMax) throw std::out_of_range(std::to_string(frames) + " frames are more than a clip holds");
    auto clip = engine::AudioClip::Create(name, static_cast<int>(frames), channels, static_cast<int>(rate), false);
    PcmSamples::DecodeIntoClip(*clip, reinterpret_cast<const unsigned char*>(bytes.data() + data.at), frames * channels, bits);
    return clip;
}

}  // namespace Qolibs::BundleWavReader
