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

// A list chunk's body: its four-byte type, then chunks of its own, each within the body. libsndfile
// walks them as it opens the file, and one that overruns its list can keep it there without end.
void CheckList(std::string_view body, std::size_t listAt) {
    constexpr std::size_t kListType = 4;
    for (std::size_t pos = kListType; pos < body.size() && body.size() - pos >= kChunkHeader;) {
        const std::uint32_t length = LittleEndian::U32(body, pos + 4);
        const std::uint64_t end = pos + kChunkHeader + static_cast<std::uint64_t>(length);
        if (end > body.size()) {
            throw std::out_of_range("WAV list entry of " + std::to_string(length) + " bytes in the list at " +
                                    std::to_string(listAt) + " overruns its " + std::to_string(body.size()) + " bytes");
        }
        pos = static_cast<std::size_t>(end + (length & 1U));
    }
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
    for (std::size_t pos = kFirstChunk; pos < wav.size() && wav.size() - pos >= kChunkHeader;) {
        const std::size_t next = After(wav, pos);
        if (wav.substr(pos, 4) == "LIST") CheckList(wav.substr(pos + kChunkHeader, LittleEndian::U32(wav, pos + 4)), pos);
        pos = next;
    }
}

}  // namespace Qolibs::WavChunks
