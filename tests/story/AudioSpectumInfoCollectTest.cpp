// Collecting the spectrum files of the voice clips below the working folder: each matching clip
// is played through the monitor in turn and its record written under the clip's file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/TempDir.h"
#include "engine/audio/WavClipReader.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "net/wav/WavUtility.h"
#include "story/data/Track.h"
#include "story/lipsync/AudioSpectumInfoCollect.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

class AudioSpectumInfoCollectTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        mPrevious = fs::current_path();
        fs::current_path(dir.File(""));
        Qolibs::WavUtility::InstallAsClipReader();
        collect = engine::GameObject::Create("Collect")->AddComponent<AudioSpectumInfoCollect>();
        monitor = engine::GameObject::Create("Monitor")->AddComponent<AudioMonitor>();
    }
    void TearDown() override {
        engine::WavClipReader::Install(nullptr);
        fs::current_path(mPrevious);
        SceneFixture::TearDown();
    }
    // A clip of tone bursts (start and length in seconds) in exact silence, made by sox.
    void Voice(const std::string& path, const std::string& bursts) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_EQ(qotest::Shell("sox -D -n -r 48000 -b 16 -c 1 " + path + " synth 1.2 sine 1000 " + bursts).status, 0);
    }

    qotest::TempDir dir;
    AudioSpectumInfoCollect* collect = nullptr;
    AudioMonitor* monitor = nullptr;

private:
    fs::path mPrevious;
};

TEST_F(AudioSpectumInfoCollectTest, EveryMatchingClipIsPlayedAndItsRecordWritten) {
    if (!qotest::HaveTool("sox")) GTEST_SKIP() << "sox is not installed";
    const std::string folder = "Assets/arts/audio/cv/";
    Voice(folder + "vo_1101_001.wav", "gain -3 trim 0 0.5 pad 0.3 0.4");   // one burst, 0.3 to 0.8
    Voice(folder + "day1/vo_1102_001.wav", "trim 0 0.4 pad 0.2 0.6");      // one burst, 0.2 to 0.6
    Voice(folder + "bgm_001.wav", "");                                      // not a voice clip
    dir.Write(folder + "vo_1101_009.wav", "RIFF, but nothing more");         // does not read
    dir.Write(folder + "vo_notes.txt", "not a clip");
    EXPECT_EQ(collect->AudioFolder(), "Assets/arts/audio/cv");
    collect->TargetString = "vo_";
    collect->AudioMonitor = monitor;

    engine::testing::LogRecorder log;
    ASSERT_TRUE(collect->Collect());
    EXPECT_EQ(collect->AllTargetAudioSources.size(), 2u);
    for (int frame = 0; frame < 400 && !collect->finished(); ++frame) RunFrames(1);
    ASSERT_TRUE(collect->finished());

    const struct {
        const char* path;
        const char* file;
        int start, end;
    } clips[] = {{"Assets/arts/audio/cv/day1/vo_1102_001.wav", "Assets_arts_audio_cv_day1_vo_1102_001_wav.json", 2, 6},
                 {"Assets/arts/audio/cv/vo_1101_001.wav", "Assets_arts_audio_cv_vo_1101_001_wav.json", 3, 8}};
    ASSERT_EQ(collect->AllEvents.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(clips[i].path);
        EXPECT_EQ(collect->AllEvents[i]->AudioPath, clips[i].path);
        const std::string file = std::string(EAudioDetail::kSpectrumFolder) + clips[i].file;
        const EAudioDetail written = EAudioDetail::FromJson(qotest::TempDir::Read(file), file);
        EXPECT_EQ(written.AudioPath, clips[i].path);
        ASSERT_EQ(written.allAEvents.size(), 1u);
        EXPECT_LE(std::abs(written.allAEvents[0].StartTime_Int - clips[i].start), 1);
        EXPECT_LE(std::abs(written.allAEvents[0].EndTime_Int - clips[i].end), 1);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u + 2 * 2);  // the unreadable clip; each clip's length and start

    // The mouth tracks find what was collected, by the clip id a paragraph names.
    const auto found = EStory::Track::GetAudioSpectrumEvent("arts/audio/cv/vo_1101_001.prefab");
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ((*found)[0].StartTime_Int, collect->AllEvents[1]->allAEvents[0].StartTime_Int);
}

TEST_F(AudioSpectumInfoCollectTest, WithoutAMonitorNothingIsCollected) {
    engine::testing::LogRecorder log;
    EXPECT_FALSE(collect->Collect());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(collect->AllTargetAudioSources.empty());

    collect->AudioMonitor = monitor;  // a folder that is not there: nothing to play, and said so
    EXPECT_TRUE(collect->Collect());
    EXPECT_TRUE(collect->finished());
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

}  // namespace
