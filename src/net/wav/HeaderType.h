#pragma once
// The 44-byte RIFF/WAVE header of one-channel PCM, field by field in file order; the four tags are
// their ASCII bytes. A plain record: no invariants of its own.
#include <array>
#include <cstdint>
#include <string>

namespace Qolibs {

struct HeaderType {
    std::array<char, 4> riff{};
    std::uint32_t file_len = 0;
    std::array<char, 4> wave{};
    std::array<char, 4> fmt{};
    std::uint32_t NI1 = 0;
    std::uint16_t format_type = 0;
    std::uint16_t Channels = 0;
    std::uint32_t frequency = 0;
    std::uint32_t trans_speed = 0;
    std::uint16_t dataBlock = 0;
    std::uint16_t sample_bits = 0;
    std::array<char, 4> data{};
    std::uint32_t wav_len = 0;

    // The 44 bytes in file order, little-endian.
    std::string Bytes() const;
};

}  // namespace Qolibs
