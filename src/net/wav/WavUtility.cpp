/*
 * Converts between clips, raw sample bytes and WAV bytes. Raw bytes, and WAV bytes with the data
 * chunk right behind the format block, are decoded where they lie through ClipOfSamples.
 * ByteToAudioClip instead checks the chunks, has libsndfile decode the bytes and rewrite them as
 * 16-bit PCM, and reads that result with WAV. The libsndfile steps run on a MemoryStream through
 * callbacks, so they need no temporary file.
 */
#include "net/wav/WavUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <sndfile.h>

#include "core/io/FileProxy.h"
#include "core/log/Debuger.h"
#include "engine/audio/WavClipReader.h"
#include "engine/io/ReplaceFile.h"
#include "net/wav/BundleWavReader.h"
#include "net/wav/LittleEndian.h"
#include "net/wav/PcmSamples.h"
#include "net/wav/WAV.h"
#include "net/wav/WavAudioInit.h"
#include "net/wav/WavChunks.h"

namespace Qolibs {
namespace {

// The ceiling for a header's claimed sample count: 1000 bytes may claim 8000 samples. As a double
// it keeps the comparison in floating point, where a huge claim cannot overflow.
constexpr double kMaxSamplesPerByte = 8;

// A byte array as a libsndfile stream: reads from it, or writes into it (growing it).
struct MemoryStream {
    std::string bytes;
    // May lie past the end of the bytes after a seek; Read then gives nothing, and Write grows the
    // string.
    sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryStream*>(user)->bytes.size()); }
// A target before the start is pulled up to 0, while one past the end is kept.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->position : Length(user);
    s->position = std::max<sf_count_t>(0, base + offset);
    return s->position;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    // With 100 bytes and the position at 90, a request for 20 gives 10; at or past the end it
    // gives 0.
    const sf_count_t n = std::clamp<sf_count_t>(Length(user) - s->position, 0, count);
    std::memcpy(out, s->bytes.data() + s->position, static_cast<std::size_t>(n));
    s->position += n;
    return n;
}
sf_count_t Write(const void* in, sf_count_t count, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const auto end = static_cast<std::size_t>(s->position + count);
    // Grows but never shrinks, so libsndfile can go back and rewrite the header without losing the
    // samples behind it.
    if (end > s->bytes.size()) s->bytes.resize(end);
    std::memcpy(s->bytes.data() + s->position, in, static_cast<std::size_t>(count));
    s->position += count;
    return count;
}
sf_count_t Tell(void* user) { return static_cast<MemoryStream*>(user)->position; }

// The order is that of the SF_VIRTUAL_IO fields: length, seek, read, write, tell.
SF_VIRTUAL_IO MemoryIo() { return SF_VIRTUAL_IO{&Length, &Seek, &Read, &Write, &Tell}; }

// Owns one libsndfile handle and closes it at the end of its scope. The stream must outlive it,
// since closing a written file still calls back into the stream. Copying is off because two owners
// would close the same handle twice.
class SoundFile {
public:
    SoundFile(MemoryStream& stream, int mode, SF_INFO& info) {
        SF_VIRTUAL_IO io = MemoryIo();
        mFile = sf_open_virtual(&io, mode, &info, &stream);
        // A constructor that throws never has its destructor run, so sf_close does not see the
        // null handle.
        if (mFile == nullptr) throw std::runtime_error(std::string("WAV conversion: ") + sf_strerror(nullptr));
    }
    ~SoundFile() { sf_close(mFile); }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    SNDFILE* get() const { return mFile; }

private:
    SNDFILE* mFile;
};

// The WAV libsndfile writes for the decoded samples: 16-bit PCM with the source's rate and channels.
std::string ConvertToPcmWav(const std::string& bytes) {
    MemoryStream source{bytes, 0};
    // Zeroed because libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO in{};
    std::vector<short> samples;
    {
        SoundFile reader(source, SFM_READ, in);
        // No WAV encoding packs more than a few samples into a byte: a count past that is a
        // header's claim, not audio, and is refused before it is allocated.
        if (in.frames < 0 || static_cast<double>(in.frames) * in.channels > kMaxSamplesPerByte * bytes.size())
            throw std::runtime_error("WAV conversion: " + std::to_string(in.frames) + " frames of " +
                                     std::to_string(in.channels) + " channels in " + std::to_string(bytes.size()) +
                                     " bytes");
        samples.resize(static_cast<std::size_t>(in.frames) * static_cast<std::size_t>(in.channels));
        // Cuts the buffer to the samples really decoded, which can be fewer than the header
        // claimed.
        samples.resize(static_cast<std::size_t>(
            sf_read_short(reader.get(), samples.data(), static_cast<sf_count_t>(samples.size()))));
    }
    MemoryStream converted;
    SF_INFO out{};
    out.samplerate = in.samplerate;
    out.channels = in.channels;
    out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    {
        // This scope has to end before the bytes are taken: closing the writer is what completes
        // the header's lengths.
        SoundFile writer(converted, SFM_WRITE, out);
        sf_write_short(writer.get(), samples.data(), static_cast<sf_count_t>(samples.size()));
    }
    // A member of a local is not moved implicitly, so without std::move the whole string would be
    // copied.
    return std::move(converted.bytes);
}

// Has to run before ClipOfSamples, where a depth below 8 would make the divisor zero.
void RequireSupported(int bits) {
    if (!PcmSamples::Supported(bits)) throw std::runtime_error(std::to_string(bits) + " bit depth is not supported.");
}

// A clip of the first length / (bits / 8) samples at `data`, each a value of its own (so a clip of
// several channels holds that many frames, the rest silent).
std::shared_ptr<engine::AudioClip> ClipOfSamples(const std::string& name, const char* data, std::size_t length,
                                                 int channels, int rate, int bits) {
    // The division drops an incomplete last sample: 5 bytes at 16 bits give 2 samples.
    const std::size_t count = length / static_cast<std::size_t>(bits / 8);
    auto clip = engine::AudioClip::Create(name, static_cast<int>(count), channels, rate, false);
    PcmSamples::DecodeIntoClip(*clip, reinterpret_cast<const unsigned char*>(data), count, bits);
    return clip;
}

}  // namespace

std::string WavUtility::AudioClipToPcmByte(const engine::AudioClip& clip) { return PcmSamples::EncodeClip16(clip); }

void WavUtility::SaveAudioClipToPcmFile(const engine::AudioClip& clip, const std::string& pcmPath) {
    // Encoded before the target file is opened, so a failure here leaves the old file as it was.
    const std::string pcm = AudioClipToPcmByte(clip);
    engine::ReplaceFile file(pcmPath);
    file.Write(pcm.data(), pcm.size());
    file.Commit();
}

std::shared_ptr<engine::AudioClip> WavUtility::GetAudioClipByPcmFile(const std::string& filePath, int frequency,
                                                                     int samplebits) {
    const std::string bytes = FileProxy::GetFileByte(filePath);
    if (bytes.empty()) {
        Debuger::Warning("pcm字节数据为空");
        return nullptr;
    }
    return PcmBytesToAudioClip(bytes, frequency, samplebits);
}

std::shared_ptr<engine::AudioClip> WavUtility::PcmBytesToAudioClip(const std::string& bytes, int frequency,
                                                                   int samplebits) {
    // The samples are read where they lie, as ToAudioClip would read them behind this header.
    const std::string header = WavAudioInit::Header(bytes.size(), frequency, samplebits);
    // Depth, length and rate are read back from the header's own fields, at the offsets
    // ToAudioClip would use for a 16-byte format block.
    const int bits = LittleEndian::U16(header, 34);
    RequireSupported(bits);
    return ClipOfSamples("wav", bytes.data(), LittleEndian::U32(header, 40), 1, LittleEndian::I32(header, 24), bits);
}

int WavUtility::GetPcmLenByPcmFile(const std::string& filePath, int frequency, int samplebits) {
    const auto clip = GetAudioClipByPcmFile(filePath, frequency, samplebits);
    if (!clip) return 0;
    // 20000 bytes at the default rate and depth are 10000 samples, or 1.25 s, and give 2. The
    // samples are released afterwards, as only the length was wanted.
    const int seconds = static_cast<int>(std::ceil(clip->length()));
    clip->UnloadAudioData();
    return seconds;
}

std::shared_ptr<engine::AudioClip> WavUtility::ToAudioClip(const std::string& fileBytes, int, const std::string& name) {
    using namespace LittleEndian;
    const std::int32_t formatLength = I32(fileBytes, 16);
    const int channels = U16(fileBytes, 22);
    const std::int32_t rate = I32(fileBytes, 24);
    const int bits = U16(fileBytes, 34);
    RequireSupported(bits);
    // Refused before the cast, where a negative length would wrap: -4 would put the data length at
    // 20, inside the format block.
    if (formatLength < 0) throw std::out_of_range("WAV format block length " + std::to_string(formatLength));
    // The format body starts at 20 and is followed by the four-byte data tag, hence 24. A body of
    // 16 bytes puts the length at 40 and the samples at 44; one of 18 puts them at 42 and 46.
    const std::size_t lengthAt = 24 + static_cast<std::size_t>(formatLength);
    const std::uint32_t length = U32(fileBytes, lengthAt);
    const std::size_t start = lengthAt + 4;
    // The decoder checks no bounds itself, so the declared length must be proved here, before a
    // clip is created.
    Need(fileBytes, start, length);
    return ClipOfSamples(name, fileBytes.data() + start, length, channels, rate, bits);
}

std::shared_ptr<engine::AudioClip> WavUtility::ByteToAudioClip(const std::string& bytes) {
    // libsndfile believes the lengths it reads: an overrunning one can keep it seeking for minutes.
    try {
        WavChunks::CheckAll(bytes);
    } catch (const std::out_of_range& error) {
        // Rethrown as the type ConvertToPcmWav throws, since std::out_of_range is not a
        // std::runtime_error.
        throw std::runtime_error(std::string("WAV conversion: ") + error.what());
    }
    const WAV wav(ConvertToPcmWav(bytes));
    // SampleCount is per channel, so for a stereo source this one-channel clip still has the full
    // duration.
    auto clip = engine::AudioClip::Create("new audio clip", wav.SampleCount(), 1, wav.Frequency(), false);
    clip->SetData(wav.LeftChannel(), 0);
    return clip;
}

void WavUtility::InstallAsClipReader() {
    // The lambda captures nothing, so the installed reader depends on no object's lifetime.
    engine::WavClipReader::Install(
        [](const std::string& bytes, const std::string& name) { return BundleWavReader::Read(bytes, name); });
}

}  // namespace Qolibs
