#pragma once
// The chunk walk of RIFF/WAVE bytes, as RIFF lays them out: from byte 12 (after "RIFF", the
// length and "WAVE") chunk follows chunk, each a four-byte ASCII tag, a 32-bit little-endian
// length and that many bytes, an odd length followed by one pad byte. A chunk walked past must
// lie within the bytes present and move the walk on; one that does not throws
// std::out_of_range, as truncated data does. Stateless.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Qolibs::WavChunks {

struct Chunk {
    std::size_t at = 0;        // the first byte of its body
    std::uint32_t length = 0;  // as the chunk declares it: whether the body fits is the caller's check
};

// The first chunk with the tag; throws std::out_of_range when a chunk before it overruns the bytes
// or none has it.
Chunk Find(std::string_view wav, std::string_view tag);
// Throws std::out_of_range unless the bytes are "RIFF" ... "WAVE" and every chunk, to the last,
// lies within them (bytes too few for another chunk header end the walk), and every entry of a
// "LIST" chunk within its list.
void CheckAll(std::string_view wav);

}  // namespace Qolibs::WavChunks
