// Bundle ".wav" assets come out as clips through the WAV reader the net library installs.
#include <gtest/gtest.h>

#include <string>

#include "core/TempDir.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavClipReader.h"
#include "engine/support/LogRecorder.h"
#include "net/wav/WavUtility.h"
#include "support/ToolRun.h"

namespace {

using engine::AssetKind;
using engine::AudioClip;

class WavClipBundleTest : public ::testing::Test {
protected:
    void SetUp() override { Qolibs::WavUtility::InstallAsClipReader(); }
    void TearDown() override { engine::WavClipReader::Install(nullptr); }

    std::shared_ptr<engine::AssetBundle> Bundle(const std::string& wavName, const std::string& wav) {
        return engine::AssetBundle::LoadFromFile(
            dir.Write("sfx.k", engine::BundleFormat::Write({{wavName, engine::AssetKindOfFile(wavName), wav},
                                                            {"junk.wav", AssetKind::Audio, "RIFF"}})));
    }

    qotest::TempDir dir;
};

TEST_F(WavClipBundleTest, ClipsLastAsLongAsSoxiSaysAndKeepTheAssetName) {
    struct Case {
        const char* effect;  // sox's synthesis: the fixture's whole source
    } cases[] = {{"-r 8000 -b 16 -c 1 %s synth 0.75 sine 440"}, {"-r 22050 -b 8 -c 1 %s synth 1.5 square 200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const std::string wavPath = dir.File("tone.wav");
        std::string command = std::string("sox -n ") + c.effect;
        command.replace(command.find("%s"), 2, wavPath);
        ASSERT_EQ(qotest::Shell(command).status, 0);
        const double soxSeconds = std::stod(qotest::Shell("soxi -D " + wavPath).output);

        auto bundle = Bundle("ui/click.wav", qotest::TempDir::Read(wavPath));
        ASSERT_TRUE(bundle);
        auto clip = bundle->LoadAsset<AudioClip>("ui/click.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "ui/click.wav");
        EXPECT_NEAR(clip->length(), soxSeconds, 1e-4);
        EXPECT_EQ(bundle->LoadAsset("ui/click.wav"), clip);  // made once
    }
}

TEST_F(WavClipBundleTest, UnreadableBytesOrNoReaderGiveNoClipAndAnError) {
    auto bundle = Bundle("a.wav", "");
    ASSERT_TRUE(bundle);
    engine::testing::LogRecorder log;
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("junk.wav"));
    engine::WavClipReader::Install(nullptr);
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("a.wav"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

}  // namespace
