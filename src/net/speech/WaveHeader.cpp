#include "net/speech/WaveHeader.h"

#include "net/wav/LittleEndian.h"

std::string WaveHeader::Bytes() const {
    using namespace Qolibs::LittleEndian;
    std::string bytes(44, '\0');
    Put32(bytes, 0, static_cast<std::uint32_t>(RIFFID));
    Put32(bytes, 4, static_cast<std::uint32_t>(FileSize));
    Put32(bytes, 8, static_cast<std::uint32_t>(RIFFType));
    Put32(bytes, 12, static_cast<std::uint32_t>(FMTID));
    Put32(bytes, 16, static_cast<std::uint32_t>(FMTSize));
    Put16(bytes, 20, static_cast<std::uint16_t>(FMTTag));
    Put16(bytes, 22, FMTChannel);
    Put32(bytes, 24, static_cast<std::uint32_t>(FMTSamplesPerSec));
    Put32(bytes, 28, static_cast<std::uint32_t>(AvgBytesPerSec));
    Put16(bytes, 32, BlockAlign);
    Put16(bytes, 34, BitsPerSample);
    Put32(bytes, 36, static_cast<std::uint32_t>(DataID));
    Put32(bytes, 40, static_cast<std::uint32_t>(DataSize));
    return bytes;
}
