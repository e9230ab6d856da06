#pragma once
// Writes the 44-byte WAV header of one-channel PCM in front of audio bytes, and reads one back
// for diagnosis. The last header written or read stays in shared static state (wavHeader and
// the 44-byte buff), so one thread at a time uses the class: the main thread in this system.
#include <array>
#include <cstddef>
#include <string>

#include "net/wav/HeaderType.h"

namespace Qolibs {

class WavAudioInit {
public:
    static HeaderType wavHeader;
    static std::array<char, 44> buff;

    // Writes the header over the first 44 bytes of databuff, whose audio starts at 44; throws
    // std::out_of_range when databuff is shorter than 44 bytes.
    static std::string InitHeader(std::string databuff, int frequency = 8000, int samplebits = 16);
    // The 44 header bytes for `dataLength` audio bytes, also kept in wavHeader.
    static std::string Header(std::size_t dataLength, int frequency = 8000, int samplebits = 16);
    // data behind a header: data length + 44 bytes.
    static std::string ConvertToWav(const std::string& data, int frequency = 8000, int samplebits = 16);
    // Parses the file's first 44 bytes into wavHeader and answers false once they were read.
    // Throws std::runtime_error "1" (no file), "s2" (shorter than 44 bytes), "3" (not "RIFF").
    static bool readWav(const std::string& filepath);
    // False when pbuff does not start with "RIFF"; otherwise fills wavHeader, logs its fields
    // and answers true. Throws std::out_of_range when pbuff is shorter than 44 bytes.
    static bool fixedData(const std::string& pbuff);
};

}  // namespace Qolibs
