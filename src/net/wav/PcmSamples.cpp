/*
 * Moves samples between packed integer bytes and a clip's floats, one chunk at a time in either
 * direction. Decoding fills a buffer in DecodeTo and hands it to the clip; encoding has the clip
 * fill the buffer and packs each value into two bytes. Counts are single values, while the clip's
 * offsets are frames, so both loops divide by the channel count.
 */
#include "net/wav/PcmSamples.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Qolibs::PcmSamples {
namespace {

// Values per pass through a clip: small enough to stay in the first-level cache between the
// clip copy and the conversion, a whole number of frames of any channel count.
constexpr std::size_t kChunkFrames = 2048;

std::size_t ChunkValues(const engine::AudioClip& clip) {
    return kChunkFrames * static_cast<std::size_t>(clip.channels());
}

// Expects a depth that Supported accepts, since whatever is not 8, 16 or 24 is read as 32 bits.
// The lambda holds `p` by reference and moves it on by one sample width per value.
void DecodeTo(const unsigned char* p, std::size_t count, int bits, float* out) {
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    auto each = [&](auto convert) {
        for (std::size_t i = 0; i < count; ++i, p += width) out[i] = convert(p);
    };
    switch (bits) {
        case 8:
            // 0 becomes -1, 128 becomes 0 and 255 becomes 0.9921875.
            each([](const unsigned char* b) { return (static_cast<float>(b[0]) - 128.0f) / 128.0f; });
            break;
        case 16:
            each([](const unsigned char* b) {
                return static_cast<float>(static_cast<std::int16_t>(b[0] | (b[1] << 8))) / 32767.0f;
            });
            break;
        case 24:
            each([](const unsigned char* b) {
                // The three bytes fill the top of the word, which puts the sign bit in place and
                // lets the 32-bit divisor serve: bytes 00 00 40 give 0x40000000, or 0.5.
                const auto v = static_cast<std::int32_t>((static_cast<std::uint32_t>(b[0]) << 8) |
                                                         (static_cast<std::uint32_t>(b[1]) << 16) |
                                                         (static_cast<std::uint32_t>(b[2]) << 24));
                return static_cast<float>(v) / 2147483648.0f;
            });
            break;
        default:
            each([](const unsigned char* b) {
                const auto v = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                                         (static_cast<std::uint32_t>(b[3]) << 24));
                return static_cast<float>(v) / 2147483648.0f;
            });
            break;
    }
}

}  // namespace

bool Supported(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

void DecodeIntoClip(engine::AudioClip& clip, const unsigned char* p, std::size_t count, int bits) {
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // With a count of zero the buffer is empty, but the loop below never starts, so its step of
    // zero does no harm. A stereo clip of 10000 values takes passes of 4096, 4096 and 1808 values
    // at frames 0, 2048 and 4096.
    std::vector<float> chunk(std::min(count, ChunkValues(clip)));
    for (std::size_t done = 0; done < count; done += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), count - done);
        DecodeTo(p + done * width, n, bits, chunk.data());
        // Every chunk but the last is whole frames, so its start is a frame offset.
        clip.SetData(std::span<const float>(chunk.data(), n), static_cast<int>(done / static_cast<std::size_t>(clip.channels())));
    }
}

std::string EncodeClip16(const engine::AudioClip& clip) {
    const std::size_t count = static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels());
    std::string pcm(count * 2, '\0');
    auto* out = reinterpret_cast<unsigned char*>(pcm.data());
    std::vector<float> chunk(std::min(count, ChunkValues(clip)));
    for (std::size_t done = 0; done < count; done += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), count - done);
        clip.GetData(std::span<float>(chunk.data(), n), static_cast<int>(done / static_cast<std::size_t>(clip.channels())));
        for (std::size_t i = 0; i < n; ++i, out += 2) {
            // The conversion to an integer truncates toward zero.
            const auto value = static_cast<std::int16_t>(std::clamp(chunk[i] * 32767.0f, -32767.0f, 32767.0f));
            // Low byte first: 0.5 scales to 16383.5, is cut to 16383 (0x3FFF) and is stored as FF
            // 3F.
            out[0] = static_cast<unsigned char>(value & 0xFF);
            out[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
        }
    }
    return pcm;
}

}  // namespace Qolibs::PcmSamples
