#pragma once
// The fixed WAV header in front of synthesised audio: one channel of 16-bit PCM at 16,000
// samples per second. A plain record; Bytes gives its 44 little-endian bytes in field order.
#include <cstdint>
#include <string>

struct WaveHeader {
    std::int32_t RIFFID = 0x46464952;  // "RIFF"
    std::int32_t FileSize = 0;
    std::int32_t RIFFType = 0x45564157;  // "WAVE"
    std::int32_t FMTID = 0x20746D66;     // "fmt "
    std::int32_t FMTSize = 16;
    std::int16_t FMTTag = 1;
    std::uint16_t FMTChannel = 1;
    std::int32_t FMTSamplesPerSec = 16000;
    std::int32_t AvgBytesPerSec = 32000;
    std::uint16_t BlockAlign = 2;
    std::uint16_t BitsPerSample = 16;
    std::int32_t DataID = 0x61746164;  // "data"
    std::int32_t DataSize = 0;

    std::string Bytes() const;
};
