#include "net/wav/WavChunks.h"

#include <stdexcept>
#include <string>

#include "net/wav/LittleEndian.h"

namespace Qolibs::WavChunks {
namespace {

constexpr std::size_t kFirstChunk = 12;
constexpr std::size_t kChunkHeader = 8;

// Where the chunk after the one at `pos` starts; throws when this one overruns the bytes. The pad
// byte of the very last chunk may be missing: writers differ there, and nothing is read from it.
std::size_t After(std::string_view wav, std::size_t pos) {
    const std::uint32_t length = LittleEndian::U32(wav, pos + 4);
    const std::uint64_t end = pos + kChunkHeader + static_cast<std::uint64_t>(length);
    if (end > wav.size()) {
        throw std::out_of_range("WAV chunk of " + std::to_string(length) + " bytes at " + std::to_string(pos) +
                                " overruns " + std::to_string(wav.size()) + " bytes");
    }
    return static_cast<std::size_t>(end + (length & 1U));
}

}  // namespace

Chunk Find(std::string_view wav, std::string_view tag) {
    std::size_t pos = kFirstChunk;
    for (;;) {
        LittleEndian::Need(wav, pos, kChunkHeader);
        if (wav.substr(pos, 4) == tag) return {pos + kChunkHeader, LittleEndian::U32(wav, pos + 4)};
        pos = After(wav, pos);
    }
}

void CheckAll(std::string_view wav) {
    if (wav.substr(0, 4) != "RIFF" || wav.size() < kFirstChunk || wav.substr(8, 4) != "WAVE")
        throw std::out_of_range("not RIFF/WAVE bytes");
    for (std::size_t pos = kFirstChunk; pos < wav.size() && wav.size() - pos >= kChunkHeader;) pos = After(wav, pos);
}

}  // namespace Qolibs::WavChunks
