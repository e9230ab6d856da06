// Bundle ".wav" assets come out as clips through the WAV reader the net library installs.
#include <gtest/gtest.h>

#include <string>

#include "core/TempDir.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavClipReader.h"
#include "engine/support/LogRecorder.h"
#include "net/wav/LittleEndian.h"
#include "net/wav/WavAudioInit.h"
#include "net/wav/WavUtility.h"
#include "support/ToolRun.h"

namespace {

using engine::AssetKind;
using engine::AudioClip;

// Every test starts with the WAV reader installed and leaves none behind. The reader is state
// shared by the whole process, so without the teardown it would carry over into other tests.
class WavClipBundleTest : public ::testing::Test {
protected:
    void SetUp() override { Qolibs::WavUtility::InstallAsClipReader(); }
    void TearDown() override { engine::WavClipReader::Install(nullptr); }

    // Writes a bundle of two entries and opens it: the given file and "junk.wav", whose four bytes
    // are too short for any WAV header. Each call overwrites the same bundle file.
    std::shared_ptr<engine::AssetBundle> Bundle(const std::string& wavName, const std::string& wav) {
        return engine::AssetBundle::LoadFromFile(
            dir.Write("sfx.k", engine::BundleFormat::Write({{wavName, engine::AssetKindOfFile(wavName), wav},
                                                            {"junk.wav", AssetKind::Audio, "RIFF"}})));
    }

    qotest::TempDir dir;
};

// The file with a "LIST" chunk of `extra` bytes (padded when odd) just before its "data" chunk.
std::string WithList(const std::string& wav, std::size_t extra) {
    // The four zero bytes hold the place of the length, which is filled in next. That length
    // leaves out the padding: 3 extra bytes are recorded as 3 but take up 4.
    std::string list = "LIST" + std::string(4, '\0') + std::string(extra, 'x') + std::string(extra % 2, '\0');
    Qolibs::LittleEndian::Put32(list, 4, static_cast<std::uint32_t>(extra));
    std::string listed = wav;
    listed.insert(wav.find("data"), list);
    // The insertion made the file longer, so the RIFF length has to be written again as the total
    // less 8.
    Qolibs::LittleEndian::Put32(listed, 4, static_cast<std::uint32_t>(listed.size() - 8));
    return listed;
}

// Sox makes the tones and soxi measures them, so the expected lengths do not come from the code
// under test. The rows vary depth, channels and rate, and two carry an extra chunk, one of even
// and one of odd length.
TEST_F(WavClipBundleTest, ClipsLastAsLongAsSoxiSaysAndKeepTheAssetName) {
    struct Case {
        const char* effect;  // sox's synthesis: the fixture's whole source
        std::size_t list;    // bytes of a "LIST" chunk put before the data; 0 for none
        int channels;
    } cases[] = {{"-r 8000 -b 16 -c 1 %s synth 0.75 sine 440", 0, 1},
                 {"-r 22050 -b 8 -c 1 %s synth 1.5 square 200", 0, 1},
                 {"-r 16000 -b 16 -c 2 %s synth 0.7 sine 440", 0, 2},
                 {"-r 8000 -b 24 -c 2 %s synth 0.7 sine 300", 0, 2},
                 {"-r 8000 -b 16 -c 1 %s synth 0.5 sine 440", 26, 1},
                 {"-r 11025 -b 16 -c 2 %s synth 0.3 sine 440", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " list " + std::to_string(c.list));
        const std::string wavPath = dir.File("tone.wav");
        std::string command = std::string("sox -n ") + c.effect;
        command.replace(command.find("%s"), 2, wavPath);
        ASSERT_EQ(qotest::Shell(command).status, 0);
        std::string wav = qotest::TempDir::Read(wavPath);
        // The assignment inside the call keeps memory and disk alike, so soxi measures the same
        // bytes that go into the bundle.
        if (c.list > 0) dir.Write("tone.wav", wav = WithList(wav, c.list));
        const double soxSeconds = std::stod(qotest::Shell("soxi -D " + wavPath).output);

        auto bundle = Bundle("ui/click.wav", wav);
        ASSERT_TRUE(bundle);
        auto clip = bundle->LoadAsset<AudioClip>("ui/click.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "ui/click.wav");
        // At 8000 Hz one frame lasts 0.000125 s, so a single frame too many or too few fails
        // there.
        EXPECT_NEAR(clip->length(), soxSeconds, 1e-4);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(bundle->LoadAsset("ui/click.wav"), clip);  // made once
    }
}

// A failed load gives no clip and logs one error, whether the bytes are bad or no reader is
// installed. Opening the bundle itself succeeds in both cases.
TEST_F(WavClipBundleTest, UnreadableBytesOrNoReaderGiveNoClipAndAnError) {
    auto bundle = Bundle("a.wav", "");
    ASSERT_TRUE(bundle);
    engine::testing::LogRecorder log;
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("junk.wav"));
    engine::WavClipReader::Install(nullptr);
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("a.wav"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

// What the file cannot hold is refused with an error line, before a sample is allocated.
TEST_F(WavClipBundleTest, ShapesTheBytesCannotHoldAreRefused) {
    // The sound base file: 4000 data bytes, which are 2000 mono frames. Each row below spoils one
    // thing in it.
    const std::string wav = Qolibs::WavAudioInit::ConvertToWav(std::string(4000, '\1'), 8000, 16);
    // Copies the base file and overwrites one header field of 2 or 4 bytes. The offsets used are
    // 22 for channels, 24 for the rate, 34 for the bits and 40 for the data length.
    const auto with = [&wav](std::size_t at, std::uint32_t value, int width) {
        std::string changed = wav;
        if (width == 2) Qolibs::LittleEndian::Put16(changed, at, static_cast<std::uint16_t>(value));
        else Qolibs::LittleEndian::Put32(changed, at, value);
        return changed;
    };
    std::string overlongList = WithList(wav, 4);
    // The chunk was put in at offset 36, so its length sits at 40, where a plain file keeps the
    // data length.
    Qolibs::LittleEndian::Put32(overlongList, 40, 1u << 30);
    const struct {
        const char* name;
        std::string bytes;
        // A part of the expected message. In the first row one frame would need 4000 x 2 = 8000
        // bytes, more than the 4000 there are.
        const char* error;
    } cases[] = {
        {"4000 channels in 4000 bytes", with(22, 4000, 2), "4000 channels of 16-bit samples: not one frame in 4000"},
        {"no channels", with(22, 0, 2), "0 channels"},
        {"data past the bytes", with(40, 1u << 30, 4), "truncated data"},
        {"a LIST chunk past the bytes", overlongList, "overruns"},
        {"no data chunk", wav.substr(0, 36), "truncated data"},
        {"no RIFF", "RIFX" + wav.substr(4), "not RIFF/WAVE"},
        {"no sample rate", with(24, 0, 4), "sample rate 0"},
        {"12 bits", with(34, 12, 2), "12 bit depth is not supported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = Bundle("bad.wav", c.bytes);
        ASSERT_TRUE(bundle);
        engine::testing::LogRecorder log;
        EXPECT_FALSE(bundle->LoadAsset<AudioClip>("bad.wav"));
        const auto texts = log.AllTexts();
        // All severities are counted, so a refusal may log its one line and nothing else.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("audio clip bad.wav: unreadable WAV: "), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(c.error), std::string::npos) << texts[0];
    }
}

}  // namespace
