#pragma once
// The LZMA-alone file layout: 5 property bytes, the uncompressed size as 64-bit little-endian,
// then the LZMA data. We always write the real size and no end marker; when reading, a size of
// all ones means "until the end marker", as other writers of this layout put it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace Qolibs {

class LzmaAlone {
public:
    using Sink = std::function<void(const std::uint8_t* data, std::size_t size)>;

    static constexpr std::size_t HeaderSize = 13;

    // Compresses exactly `size` bytes of `in` with the default preset; throws
    // std::runtime_error on a codec failure or when `in` holds a different number of bytes.
    static void Encode(std::FILE* in, std::uint64_t size, const Sink& out);
    // Throws std::runtime_error on a bad header, damaged or truncated data, or a dictionary
    // larger than the decoder's memory limit.
    static void Decode(std::FILE* in, const Sink& out);
};

}  // namespace Qolibs
