/*
 * Serialises the header record by writing each field at its fixed offset, so neither struct
 * padding nor the host's byte order reaches the result.
 */
#include "net/wav/HeaderType.h"

#include <cstring>

#include "net/wav/LittleEndian.h"

namespace Qolibs {

std::string HeaderType::Bytes() const {
    using namespace LittleEndian;
    // Sized up front, because Put32 and Put16 write in place and never grow the string.
    std::string bytes(44, '\0');
    std::memcpy(bytes.data(), riff.data(), 4);
    Put32(bytes, 4, file_len);
    std::memcpy(bytes.data() + 8, wave.data(), 4);
    std::memcpy(bytes.data() + 12, fmt.data(), 4);
    Put32(bytes, 16, NI1);
    Put16(bytes, 20, format_type);
    Put16(bytes, 22, Channels);
    Put32(bytes, 24, frequency);
    Put32(bytes, 28, trans_speed);
    Put16(bytes, 32, dataBlock);
    Put16(bytes, 34, sample_bits);
    std::memcpy(bytes.data() + 36, data.data(), 4);
    Put32(bytes, 40, wav_len);
    return bytes;
}

}  // namespace Qolibs
