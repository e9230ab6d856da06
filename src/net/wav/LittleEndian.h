/*
 * Turns fields of a byte string into integers and back, byte by byte, so the host's byte order
 * plays no part. The signed readers go through the unsigned ones, and those call Need first. The
 * Put functions check nothing: the caller must have sized the string already.
 */
#pragma once
// Little-endian fields of a byte array, bounded by the bytes present: a read past the end
// throws std::out_of_range, so truncated input never reads beyond its buffer. No state.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Qolibs::LittleEndian {

// Compares width with what is left rather than adding it to `at`, since a sum could wrap. The
// first test keeps the subtraction from wrapping: 4 bytes at 42 of 44 fail because 4 > 2.
inline void Need(std::string_view bytes, std::size_t at, std::size_t width) {
    if (at > bytes.size() || width > bytes.size() - at) {
        throw std::out_of_range("truncated data: " + std::to_string(width) + " bytes at " + std::to_string(at) +
                                " of " + std::to_string(bytes.size()));
    }
}

inline std::uint32_t U32(std::string_view bytes, std::size_t at) {
    Need(bytes, at, 4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t I32(std::string_view bytes, std::size_t at) { return static_cast<std::int32_t>(U32(bytes, at)); }
inline std::uint16_t U16(std::string_view bytes, std::size_t at) {
    Need(bytes, at, 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t I16(std::string_view bytes, std::size_t at) { return static_cast<std::int16_t>(U16(bytes, at)); }

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace Qolibs::LittleEndian
