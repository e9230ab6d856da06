/*
 * Copies the record field by field into a Qolibs::HeaderType, which produces the bytes; the
 * integer tags are split into four characters on the way.
 */
#include "net/speech/WaveHeader.h"

#include <array>

#include "net/wav/HeaderType.h"

namespace {
// Takes the lowest byte first, whatever the host's byte order: 0x46464952 gives 0x52, 0x49, 0x46,
// 0x46, which reads "RIFF".
std::array<char, 4> Tag(std::int32_t tag) {
    std::array<char, 4> bytes{};
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<std::uint32_t>(tag) >> (8 * i)) & 0xFF);
    return bytes;
}
}  // namespace

std::string WaveHeader::Bytes() const {
    Qolibs::HeaderType header;
    header.riff = Tag(RIFFID);
    header.file_len = static_cast<std::uint32_t>(FileSize);
    header.wave = Tag(RIFFType);
    header.fmt = Tag(FMTID);
    header.NI1 = static_cast<std::uint32_t>(FMTSize);
    header.format_type = static_cast<std::uint16_t>(FMTTag);
    header.Channels = FMTChannel;
    header.frequency = static_cast<std::uint32_t>(FMTSamplesPerSec);
    header.trans_speed = static_cast<std::uint32_t>(AvgBytesPerSec);
    header.dataBlock = BlockAlign;
    header.sample_bits = BitsPerSample;
    header.data = Tag(DataID);
    header.wav_len = static_cast<std::uint32_t>(DataSize);
    return header.Bytes();
}
