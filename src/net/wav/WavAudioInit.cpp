/*
 * Builds a header from a length, rate and depth, and parses one back field by field. Both
 * directions go through the static wavHeader, so a later call overwrites what an earlier one left.
 * InitHeader and ConvertToWav share Header for their bytes; readWav loads a file's start into buff
 * and passes a copy to fixedData, which parses and logs it.
 */
#include "net/wav/WavAudioInit.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/runtime/Debug.h"
#include "net/wav/LittleEndian.h"

namespace Qolibs {
namespace {
// Must equal the size of buff and of the string HeaderType::Bytes returns, which InitHeader copies
// whole.
constexpr std::size_t kHeaderSize = 44;

std::array<char, 4> Tag(std::string_view bytes, std::size_t at) {
    LittleEndian::Need(bytes, at, 4);
    std::array<char, 4> tag{};
    std::memcpy(tag.data(), bytes.data() + at, 4);
    return tag;
}

void Field(const char* label, std::uint32_t value) { engine::Debug::Log(label + std::to_string(value)); }
}  // namespace

HeaderType WavAudioInit::wavHeader;
std::array<char, 44> WavAudioInit::buff{};

std::string WavAudioInit::Header(std::size_t dataLength, int frequency, int samplebits) {
    // With one channel a block is one sample: 16 bits make 2 bytes, so 8000 Hz gives 16000 bytes a
    // second.
    const auto blockAlign = static_cast<std::uint16_t>(samplebits / 8);
    HeaderType& h = wavHeader;
    h.riff = {'R', 'I', 'F', 'F'};
    // The RIFF length leaves out its own tag and length field, 8 bytes: 1000 audio bytes give
    // 1036.
    h.file_len = static_cast<std::uint32_t>(dataLength + kHeaderSize - 8);
    h.wave = {'W', 'A', 'V', 'E'};
    h.fmt = {'f', 'm', 't', ' '};
    // The body length of the "fmt " chunk, 16 bytes for plain PCM; format 1 below is integer PCM.
    h.NI1 = 16;
    h.format_type = 1;
    h.Channels = 1;
    h.frequency = static_cast<std::uint32_t>(frequency);
    h.trans_speed = static_cast<std::uint32_t>(frequency) * blockAlign;
    h.dataBlock = blockAlign;
    h.sample_bits = static_cast<std::uint16_t>(samplebits);
    h.data = {'d', 'a', 't', 'a'};
    h.wav_len = static_cast<std::uint32_t>(dataLength);
    return h.Bytes();
}

std::string WavAudioInit::InitHeader(std::string databuff, int frequency, int samplebits) {
    // Must come before the subtraction below, which would wrap for a shorter buffer.
    LittleEndian::Need(databuff, 0, kHeaderSize);
    const std::string header = Header(databuff.size() - kHeaderSize, frequency, samplebits);
    std::memcpy(databuff.data(), header.data(), header.size());
    return databuff;
}

std::string WavAudioInit::ConvertToWav(const std::string& data, int frequency, int samplebits) {
    return Header(data.size(), frequency, samplebits) + data;
}

bool WavAudioInit::readWav(const std::string& filepath) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as no file instead of throwing a
    // filesystem error.
    if (!std::filesystem::is_regular_file(filepath, ec)) throw std::runtime_error("1");
    {
        std::ifstream in(filepath, std::ios::binary);
        in.read(buff.data(), static_cast<std::streamsize>(buff.size()));
        if (in.gcount() < static_cast<std::streamsize>(buff.size())) throw std::runtime_error("s2");
    }
    if (!fixedData(std::string(buff.data(), buff.size()))) throw std::runtime_error("3");
    return false;
}

bool WavAudioInit::fixedData(const std::string& pbuff) {
    using namespace LittleEndian;
    // Tested before the length, so short bytes without the tag answer false, and only a truncated
    // "RIFF" header throws. That throw comes before wavHeader is touched, so its earlier values
    // survive.
    if (pbuff.size() < 4 || pbuff.compare(0, 4, "RIFF") != 0) return false;
    Need(pbuff, 0, kHeaderSize);
    HeaderType& h = wavHeader;
    h.riff = Tag(pbuff, 0);
    h.file_len = U32(pbuff, 4);
    h.wave = Tag(pbuff, 8);
    h.fmt = Tag(pbuff, 12);
    h.NI1 = U32(pbuff, 16);
    h.format_type = U16(pbuff, 20);
    h.Channels = U16(pbuff, 22);
    h.frequency = U32(pbuff, 24);
    h.trans_speed = U32(pbuff, 28);
    h.dataBlock = U16(pbuff, 32);
    h.sample_bits = U16(pbuff, 34);
    h.data = Tag(pbuff, 36);
    h.wav_len = U32(pbuff, 40);
    engine::Debug::Log("riff: ");
    Field("file_len: ", h.file_len);
    Field("NI1: ", h.NI1);
    Field("format_type: ", h.format_type);
    Field("channels: ", h.Channels);
    Field("frequency: ", h.frequency);
    Field("trans_speed: ", h.trans_speed);
    Field("dataBlock: ", h.dataBlock);
    Field("sample_bits: ", h.sample_bits);
    Field("wav_len: ", h.wav_len);
    return true;
}

}  // namespace Qolibs
