/*
 * Covers the conversions between raw PCM, WAV bytes and audio clips, in both directions and
 * through each of the readers. Small helpers build PCM and WAV bytes in memory, and Python's wave
 * module and soxi serve as independent judges of the files. Broken inputs are made by overwriting
 * single header fields at their offsets. The scale differs by path and the expected values follow
 * it: the PCM conversions use 32767, while the WAV class and the libsndfile path use 32768.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/TempDir.h"
#include "engine/support/LogRecorder.h"
#include "net/speech/XunFeiSdk.h"
#include "net/wav/LittleEndian.h"
#include "net/wav/WAV.h"
#include "net/wav/WavAudioInit.h"
#include "net/wav/WavUtility.h"
#include "support/ToolRun.h"

namespace {

using Qolibs::WavAudioInit;
using Qolibs::WavUtility;
namespace LE = Qolibs::LittleEndian;

// Python's wave module reads the file: "channels width rate frames" and then the samples.
std::string WaveOracle(const std::string& path) {
    // The script is passed inside double quotes, so the Python text may use only single quotes. It
    // unpacks signed 16-bit values, so it suits files of that depth only. Error output is merged
    // in, so a file Python refuses shows its message in the failed comparison.
    const std::string script =
        "import struct, sys, wave\n"
        "w = wave.open(sys.argv[1])\n"
        "n = w.getnframes()\n"
        "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), n)\n"
        "print(' '.join(str(v) for v in struct.unpack('<%dh' % (n * w.getnchannels()), w.readframes(n))))\n";
    return qotest::Shell("/usr/bin/python3 -c \"" + script + "\" " + path + " 2>&1").output;
}

// soxi's channels, rate, bits and samples.
std::string SoxiOracle(const std::string& path) {
    // Turning line ends into spaces leaves one after the last value too, which is why the expected
    // strings end in a space.
    return qotest::Shell("for o in c r b s; do soxi -$o " + path + "; done | tr '\\n' ' '").output;
}

std::string Pcm(const std::vector<std::int16_t>& samples) {
    std::string bytes(samples.size() * 2, '\0');
    // The cast keeps the bit pattern of negative values: -200 becomes 0xFF38 and is stored as 38
    // FF.
    for (std::size_t i = 0; i < samples.size(); ++i) LE::Put16(bytes, i * 2, static_cast<std::uint16_t>(samples[i]));
    return bytes;
}

// A 16-bit mono WAV at 8000 Hz with a chunk of `extra` bytes (padded when odd) before "data".
std::string WavWithList(const std::vector<std::int16_t>& samples, std::size_t extra) {
    const std::string audio = Pcm(samples);
    std::string list = "LIST" + std::string(4, '\0') + std::string(extra, 'x') + std::string(extra % 2, '\0');
    LE::Put32(list, 4, static_cast<std::uint32_t>(extra));
    // Despite its name this holds the whole file, audio included. Its first 36 bytes are the RIFF
    // and format parts, and the data chunk starts right after them.
    std::string header = WavAudioInit::ConvertToWav(audio, 8000, 16);
    // The added chunk therefore has its name at 36, its length at 40 and its content from 44.
    // Tests below overwrite fields at these places.
    std::string wav = header.substr(0, 36) + list + header.substr(36);
    LE::Put32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    return wav;
}

// One second is 8000 samples of 2 bytes, so 16000 bytes of audio and 44 of header.
TEST(WavUtilityTest, HeaderOfOneSecondAt8000HzAsWaveAndSoxiReadIt) {
    qotest::TempDir dir;
    const std::string wav = WavAudioInit::ConvertToWav(std::string(16000, '\0'), 8000, 16);
    ASSERT_EQ(wav.size(), 16044u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The total less the first 8 bytes: 16044 - 8.
    EXPECT_EQ(LE::U32(wav, 4), 16036u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LE::U32(wav, 16), 16u);
    EXPECT_EQ(LE::U16(wav, 20), 1);
    EXPECT_EQ(LE::U16(wav, 22), 1);
    EXPECT_EQ(LE::U32(wav, 24), 8000u);
    // Bytes per second: 8000 frames x 1 channel x 2 bytes. The next field is the size of one
    // frame.
    EXPECT_EQ(LE::U32(wav, 28), 16000u);
    EXPECT_EQ(LE::U16(wav, 32), 2);
    EXPECT_EQ(LE::U16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(LE::U32(wav, 40), 16000u);
    // Building a WAV also leaves its header in this static member, which later calls overwrite.
    EXPECT_EQ(WavAudioInit::wavHeader.file_len, 16036u);

    const std::string path = dir.Write("one.wav", wav);
    // The first 14 characters are the summary line with its line end; the 8000 zero samples
    // printed after it are left out.
    EXPECT_EQ(WaveOracle(path).substr(0, 14), "1 2 8000 8000\n");
    EXPECT_EQ(SoxiOracle(path), "1 8000 16 8000 ");

    const auto clip = WavUtility::PcmBytesToAudioClip(std::string(16000, '\0'), 8000, 16);
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

// Values are clamped to -1..1, multiplied by 32767 and cut towards zero: 0.5 gives 16383.5 and so
// 16383, and 0.99999 gives 32766, not 32767. The lowest result is -32767, as the scale is the same
// on both sides of zero.
TEST(WavUtilityTest, FloatSamplesBecomeClampedTruncatedPcm) {
    const struct {
        float value;
        std::int16_t pcm;
    } cases[] = {{1.0f, 32767}, {-1.0f, -32767}, {0.5f, 16383}, {-0.5f, -16383},
                 {1.5f, 32767}, {-1.5f, -32767}, {0.0f, 0},     {0.99999f, 32766}};
    std::vector<float> values;
    for (const auto& c : cases) values.push_back(c.value);
    auto clip = engine::AudioClip::Create("c", static_cast<int>(values.size()), 1, 8000, false);
    clip->SetData(values, 0);
    const std::string pcm = WavUtility::AudioClipToPcmByte(*clip);
    ASSERT_EQ(pcm.size(), values.size() * 2);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(LE::I16(pcm, i * 2), cases[i].pcm) << "value " << cases[i].value;
    }
}

TEST(WavUtilityTest, PcmFilesBecomeClipsOfWholeSamples) {
    qotest::TempDir dir;
    // Four bytes of samples and one stray byte: the half sample at the end is dropped.
    const auto odd = WavUtility::GetAudioClipByPcmFile(dir.Write("odd.pcm", Pcm({100, -200}) + "\x7f"), 8000, 16);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->samples(), 2);
    std::vector<float> back(2);
    odd->GetData(back, 0);
    EXPECT_FLOAT_EQ(back[0], 100.0f / 32767.0f);
    EXPECT_FLOAT_EQ(back[1], -200.0f / 32767.0f);

    // Lengths are whole seconds, rounded up. At 16000 bytes per second, 19200 bytes last 1.2 s and
    // give 2, while exactly one second stays 1.
    EXPECT_EQ(WavUtility::GetPcmLenByPcmFile(dir.Write("1.2s.pcm", std::string(19200, '\1')), 8000, 16), 2);
    EXPECT_EQ(WavUtility::GetPcmLenByPcmFile(dir.Write("1s.pcm", std::string(16000, '\1')), 8000, 16), 1);
}

// A missing file and an empty one are treated alike: one warning each, no exception, and a null
// clip or a length of 0.
TEST(WavUtilityTest, MissingOrEmptyPcmWarnsAndGivesNothing) {
    qotest::TempDir dir;
    engine::testing::LogRecorder log;
    EXPECT_EQ(WavUtility::GetAudioClipByPcmFile(dir.File("none.pcm")), nullptr);
    EXPECT_EQ(WavUtility::GetPcmLenByPcmFile(dir.Write("empty.pcm", "")), 0);
    const auto warnings = log.Texts(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& w : warnings) EXPECT_NE(w.find("pcm字节数据为空"), std::string::npos) << w;
}

TEST(WavUtilityTest, ToAudioClipReadsEachDepthAndRefusesOthers) {
    // The explicit length is needed because the literal begins with a zero byte. Samples of 8 bits
    // are unsigned with their middle at 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
    std::string wav8 = WavAudioInit::ConvertToWav(std::string("\x00\x80\xff", 3), 8000, 8);
    const auto clip8 = WavUtility::ToAudioClip(wav8);
    std::vector<float> values(3);
    clip8->GetData(values, 0);
    EXPECT_FLOAT_EQ(values[0], -1.0f);
    EXPECT_FLOAT_EQ(values[1], 0.0f);
    EXPECT_FLOAT_EQ(values[2], 127.0f / 128.0f);

    // The bytes are little-endian, so they read as 0x400000, which is half of the 24-bit full
    // scale of 0x800000.
    std::string wav24 = WavAudioInit::ConvertToWav(std::string("\x00\x00\x40", 3), 8000, 24);
    const auto clip24 = WavUtility::ToAudioClip(wav24);
    // The span covers one value because this clip holds just one sample.
    clip24->GetData(std::span<float>(values.data(), 1), 0);
    EXPECT_FLOAT_EQ(values[0], 0.5f);

    // Writing a header with 12 bits succeeds; the refusal comes only when the file is read.
    const std::string wav12 = WavAudioInit::ConvertToWav(std::string(4, '\0'), 8000, 12);
    try {
        WavUtility::ToAudioClip(wav12);
        FAIL() << "12 bits were read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "12 bit depth is not supported.");
    }
}

TEST(WavUtilityTest, TruncatedOrOverlongInputThrowsInsteadOfReadingPastTheEnd) {
    const std::string wav = WavAudioInit::ConvertToWav(Pcm({1, 2, 3, 4}), 8000, 16);
    std::string overlong = wav;
    // The data chunk now claims 1000 bytes where 8 follow.
    LE::Put32(overlong, 40, 1000);
    std::string badList = WavWithList({1, 2}, 4);
    // Offset 40 is the length of the inserted chunk here, not that of the data.
    LE::Put32(badList, 40, 0x7FFFFFF0);
    const struct {
        const char* name;
        std::string bytes;
        // Chooses the reader under test: the WAV class when true, ToAudioClip otherwise. Both must
        // throw std::out_of_range.
        bool wavReader;
    } cases[] = {
        {"header cut at 30 bytes", wav.substr(0, 30), false},
        {"data length beyond the bytes", overlong, false},
        {"header cut at 20 bytes (WAV)", wav.substr(0, 20), true},
        {"chunk length beyond the bytes (WAV)", badList, true},
        {"no data chunk (WAV)", wav.substr(0, 36), true},
    };
    for (const auto& c : cases) {
        if (c.wavReader) {
            EXPECT_THROW(WAV{c.bytes}, std::out_of_range) << c.name;
        } else {
            EXPECT_THROW(WavUtility::ToAudioClip(c.bytes), std::out_of_range) << c.name;
        }
    }
}

TEST(WavUtilityTest, WavReaderSkipsEvenAndOddChunksAsWaveAndSoxDo) {
    qotest::TempDir dir;
    const std::vector<std::int16_t> samples = {0, 16384, -16384, 32767, -32768};
    // A chunk of 3 bytes is followed by one of padding. A reader that skipped only 3 would look
    // for the next chunk one byte too early.
    for (const std::size_t extra : {4u, 3u}) {
        const std::string bytes = WavWithList(samples, extra);
        const std::string path = dir.Write("list" + std::to_string(extra) + ".wav", bytes);
        EXPECT_EQ(WaveOracle(path), "1 2 8000 5\n0 16384 -16384 32767 -32768\n") << extra;
        EXPECT_EQ(SoxiOracle(path), "1 8000 16 5 ") << extra;
        const WAV wav(bytes);
        EXPECT_EQ(wav.ChannelCount(), 1);
        EXPECT_EQ(wav.Frequency(), 8000);
        ASSERT_EQ(wav.SampleCount(), 5) << extra;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // This reader divides by 32768, so 16384 gives 0.5, -32768 gives exactly -1 and 32767
            // stays just below 1.
            EXPECT_FLOAT_EQ(wav.LeftChannel()[i], samples[i] / 32768.0f) << extra << " sample " << i;
        }
        // A mono file has no right channel at all, rather than an empty or copied one.
        EXPECT_FALSE(wav.RightChannel().has_value());
    }
}

// The exception text is only a short code: "1" for a file that is not there, "s2" for one of 8
// bytes, and "3" for one that is long enough but does not begin with RIFF.
TEST(WavUtilityTest, ReadWavReportsEachFailureByItsCode) {
    qotest::TempDir dir;
    const std::string good = dir.Write("good.wav", WavAudioInit::ConvertToWav(std::string(8, '\0'), 16000, 16));
    // False is the return value of a successful read; failures throw. The header just read then
    // stays in the static member checked next.
    EXPECT_FALSE(WavAudioInit::readWav(good));
    EXPECT_EQ(WavAudioInit::wavHeader.frequency, 16000u);
    const struct {
        std::string path;
        const char* code;
    } cases[] = {{dir.File("missing.wav"), "1"},
                 {dir.Write("short.wav", "RIFF1234"), "s2"},
                 {dir.Write("rifx.wav", "RIFX" + std::string(40, '\0')), "3"}};
    for (const auto& c : cases) {
        try {
            WavAudioInit::readWav(c.path);
            // This records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << c.path << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.code) << c.path;
        }
    }
}

TEST(WavUtilityTest, ByteToAudioClipDecodesTheSynthesisHeaderThroughLibsndfile) {
    const std::vector<std::int16_t> samples = {0, 8192, -8192, 16384, -32768, 32767};
    const std::string audio = Pcm(samples);
    const auto clip =
        WavUtility::ByteToAudioClip(XunFeiSdk::GetWaveHeader(static_cast<int>(audio.size()) + 44).Bytes() + audio);
    EXPECT_EQ(clip->name(), "new audio clip");
    EXPECT_EQ(clip->frequency(), 16000);
    ASSERT_EQ(clip->samples(), 6);
    std::vector<float> values(6);
    clip->GetData(values, 0);
    // Values on this path are scaled by 32768, unlike those of the PCM conversions above.
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_FLOAT_EQ(values[i], samples[i] / 32768.0f) << i;
    EXPECT_THROW(WavUtility::ByteToAudioClip("not a sound file at all"), std::runtime_error);
}

// Each row makes one length claim more than its container holds: the data, an added chunk, the
// format chunk, or an entry inside a list. The check has to run before libsndfile sees the bytes.
TEST(WavUtilityTest, ByteToAudioClipRefusesOverrunningChunksBeforeLibsndfileReadsThem) {
    const std::string audio = Pcm({1, 2, 3, 4});
    const std::string wav = XunFeiSdk::GetWaveHeader(static_cast<int>(audio.size()) + 44).Bytes() + audio;
    std::string overlongData = wav;
    LE::Put32(overlongData, 40, 0x7FFFFFF0);
    std::string overlongList = WavWithList({1, 2}, 4);
    LE::Put32(overlongList, 40, 1000);
    std::string overlongFormat = wav;
    // Offset 16 is the length of the format chunk, normally 16.
    LE::Put32(overlongFormat, 16, 0xFFFFFFF0);
    // A list of twenty bytes: its type, then one entry's header and eight bytes of its own (at 44).
    std::string listWithEntry = WavWithList({1, 2}, 20);
    // The content starts at 44 with a type of 4 bytes and an entry name of 4, so the entry's
    // length is at 52. Its 8 bytes then fill the list exactly: 4 + 8 + 8 = 20.
    LE::Put32(listWithEntry, 44 + 8, 8);
    // The same list with a true entry length must still open; otherwise the last row could pass
    // merely because lists were refused altogether.
    EXPECT_EQ(WavUtility::ByteToAudioClip(listWithEntry)->samples(), 2);
    // An entry claiming more than its list holds, though the list fits the file: libsndfile spun on
    // such a file without end.
    std::string overlongListEntry = listWithEntry;
    LE::Put32(overlongListEntry, 44 + 8, 0x908CDF9E);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"data", overlongData},
                 {"LIST", overlongList},
                 {"fmt ", overlongFormat},
                 {"LIST entry", overlongListEntry}};
    for (const auto& c : cases) {
        try {
            WavUtility::ByteToAudioClip(c.bytes);
            ADD_FAILURE() << c.name << " was read";
        } catch (const std::runtime_error& error) {
            // The word looked for ties the refusal to the length check and not to some other error
            // of the decoder.
            EXPECT_NE(std::string(error.what()).find("overruns"), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

// Clips of several thousand frames pass the conversions in pieces: every value must land at its
// own index whatever the channel count, and a WAV clip of several channels keeps its documented
// shape (one value per sample, the rest of its frames silent).
TEST(WavUtilityTest, LongAudioKeepsEveryValueInPlaceThroughTheConversions) {
    constexpr int kFrames = 5000;  // more than two of the conversions' pieces of frames
    for (const int channels : {1, 2, 3}) {
        SCOPED_TRACE("channels " + std::to_string(channels));
        // One value per channel and frame: 5000, 10000 or 15000.
        const std::size_t count = static_cast<std::size_t>(kFrames) * static_cast<std::size_t>(channels);
        // Sixty-one steps of 1/32: the products with 32767 are exact in float, and no piece's
        // length is a multiple of the pattern, so a value at the wrong index shows.
        auto step = [](std::size_t i) { return static_cast<int>(i % 61) - 30; };
        std::vector<float> values(count);
        for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<float>(step(i)) / 32.0f;
        auto clip = engine::AudioClip::Create("c", kFrames, channels, 8000, false);
        clip->SetData(values, 0);
        const std::string pcm = WavUtility::AudioClipToPcmByte(*clip);
        ASSERT_EQ(pcm.size(), count * 2);
        // Misplaced values are counted and checked once, so a fault gives one message and not
        // thousands.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // 32767 / 32 = 1023.96875 is one step at full scale. Step 16, a value of 0.5, gives
            // 16383.5 and is cut to 16383.
            wrong += LE::I16(pcm, i * 2) != static_cast<std::int16_t>(std::trunc(step(i) * 1023.96875));
        }
        EXPECT_EQ(wrong, 0u) << "16-bit samples out of place";

        std::string wav = WavAudioInit::ConvertToWav(pcm, 8000, 16);
        // ConvertToWav wrote a mono header, so the channel count is put in by hand at offset 22.
        // The audio bytes stay as they are.
        LE::Put16(wav, 22, static_cast<std::uint16_t>(channels));
        const auto back = WavUtility::ToAudioClip(wav);
        ASSERT_EQ(back->samples(), static_cast<int>(count));
        ASSERT_EQ(back->channels(), channels);
        // The clip has one frame per stored sample, and every frame holds all channels. With 2
        // channels that is 10000 frames and 20000 values, of which the first 10000 carry sound and
        // the rest are 0.
        std::vector<float> read(count * static_cast<std::size_t>(channels));
        back->GetData(read, 0);
        wrong = 0;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const float expected = i < count ? static_cast<float>(LE::I16(pcm, i * 2)) / 32767.0f : 0.0f;
            // An exact comparison works here because the expected value comes from the same
            // division in float.
            wrong += read[i] != expected;
        }
        EXPECT_EQ(wrong, 0u) << "clip values out of place";
    }
    // Five chosen samples and 20000 filler bytes: 10 + 20000 bytes make 10005 samples, again
    // enough for several pieces.
    const auto mono = WavUtility::PcmBytesToAudioClip(Pcm({-32768, -1, 0, 1, 32767}) + std::string(20000, '\x11'), 8000, 16);
    ASSERT_EQ(mono->samples(), 10005);
    std::vector<float> read(10005);
    mono->GetData(read, 0);
    // The lowest sample comes out slightly below -1, because this direction does not clamp.
    EXPECT_EQ(read[0], -32768.0f / 32767.0f);
    EXPECT_EQ(read[4], 1.0f);
    EXPECT_EQ(read[10004], static_cast<float>(0x1111) / 32767.0f) << "the last value, in the last piece";
}

}  // namespace
