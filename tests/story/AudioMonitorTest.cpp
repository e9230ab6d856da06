// The audio monitor cuts a voice clip's playback into sound intervals, frame by frame, from the
// clip's real spectrum: clips scripted as stretches of a tone and of exact silence, and a sox clip
// of three tone bursts loaded from a bundle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/TempDir.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavClipReader.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "net/wav/WavUtility.h"
#include "story/lipsync/AudioMonitor.h"
#include "story/lua/wrap_story.h"
#include "support/ToolRun.h"

namespace {

// The 256 spectrum bins cover half this rate, so each is 24,000 / 256 = 93.75 Hz wide.
constexpr int kRate = 48000;
// 937.5 Hz sits on the centre of spectrum bin 10 at 48,000 samples per second.
constexpr double kTone = 937.5;

// Stretches are laid end to end, so each one starts at the sum of the lengths before it.
struct Stretch {
    double seconds;
    bool sound;
};

// A mono clip at the output rate: each stretch a tone at half amplitude or exact silence.
std::shared_ptr<engine::AudioClip> Scripted(const std::vector<Stretch>& stretches) {
    std::vector<float> data;
    for (const Stretch& s : stretches) {
        // Lengths such as 0.9 - 0.7 are not exact in binary, so the product can miss a whole
        // number of samples slightly; rounding gives the intended count.
        const auto count = static_cast<std::size_t>(std::lround(s.seconds * kRate));
        for (std::size_t i = 0; i < count; ++i) {
            // The size is the index of the sample about to be added, so the phase runs from the
            // start of the clip, not of the stretch.
            const double t = static_cast<double>(data.size()) / kRate;
            data.push_back(s.sound ? static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kTone * t)) : 0.0f);
        }
    }
    auto clip = engine::AudioClip::Create("voice", static_cast<int>(data.size()), 1, kRate, false);
    clip->SetData(data, 0);
    return clip;
}

// Times are in ticks of a tenth of a second; an interval that is still open has the end -1.
struct Interval {
    int start, end;
    bool operator==(const Interval&) const = default;
};

std::vector<Interval> Ticks(const EAudioDetail& detail) {
    std::vector<Interval> ticks;
    for (const EAudioEvent& e : detail.allAEvents) ticks.push_back({e.StartTime_Int, e.EndTime_Int});
    return ticks;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Interval's namespace; a
// failure then prints [3, 8] instead of raw bytes.
void PrintTo(const Interval& i, std::ostream* os) { *os << "[" << i.start << ", " << i.end << "]"; }

// Plays clips through an AudioSource and reads the intervals AudioMonitor records. Run() starts an
// export, steps frames until the callback comes and returns a copy of the record; two tests start
// the export themselves with no callback and inspect the monitor midway. Each test gets a new
// monitor, but within a test its settings carry over from case to case.
class AudioMonitorTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        monitor = engine::GameObject::Create("Monitor")->AddComponent<AudioMonitor>();
        source = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    }

    // Plays the clip through the monitor until it calls back; the record as the callback saw it.
    EAudioDetail Run(std::shared_ptr<engine::AudioClip> clip) {
        source->SetClip(std::move(clip));
        calls = 0;
        seen.reset();
        monitor->ExportAudioSpectumInfo(source, [this](std::int32_t code, std::shared_ptr<EAudioDetail> record) {
            ++calls;
            EXPECT_EQ(code, 1);
            // The record is shared with the monitor, so a copy fixes its contents at the moment of
            // the callback.
            seen = *record;
        });
        // The clip's length at 60 frames a second, plus 10 spare: 0.8 s allows 58 frames. A
        // callback that never comes fails the count below instead of looping forever.
        const int limit = static_cast<int>(source->clip()->length() * 60) + 10;
        for (int frame = 0; frame < limit && calls == 0; ++frame) RunFrames(1);
        EXPECT_EQ(calls, 1);
        // Without a callback this gives an empty record, so the caller's comparisons fail normally
        // instead of the optional throwing.
        return seen.value_or(EAudioDetail());
    }

    AudioMonitor* monitor = nullptr;
    engine::AudioSource* source = nullptr;
    int calls = 0;
    std::optional<EAudioDetail> seen;
};

TEST_F(AudioMonitorTest, SoundOpensAnIntervalAndSilenceClosesItOrDropsItWhenTooShort) {
    // An interval stays only when its end minus its start is more than the minimum width. With a
    // width of 2, ticks 3 to 5 are dropped and 3 to 6 stay; with a width of 3, 3 to 6 is dropped
    // as well.
    struct Case {
        const char* what;
        std::vector<Stretch> clip;
        int minWidth;
        std::vector<Interval> intervals;
    } cases[] = {
        {"silent start, then sound", {{0.3, false}, {0.5, true}, {0.3, false}}, 2, {{3, 8}}},
        {"2 ticks of sound are too short", {{0.3, false}, {0.2, true}, {0.3, false}}, 2, {}},
        {"3 ticks of sound stay", {{0.3, false}, {0.3, true}, {0.3, false}}, 2, {{3, 6}}},
        {"3 ticks against a width of 3", {{0.3, false}, {0.3, true}, {0.3, false}}, 3, {}},
        {"sound from the first frame", {{0.4, true}, {0.3, false}}, 2, {{0, 4}}},
        {"two bursts", {{0.2, false}, {0.4, true}, {0.5, false}, {0.6, true}, {0.2, false}}, 2, {{2, 6}, {11, 17}}},
        {"silence throughout", {{1.0, false}}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        monitor->MinEventWidth = c.minWidth;
        const EAudioDetail record = Run(Scripted(c.clip));
        EXPECT_EQ(Ticks(record), c.intervals);
        EXPECT_NEAR(record.ClipLength, source->clip()->length(), 1e-9);
        for (const EAudioEvent& e : record.allAEvents) {
            // The tick is the time in tenths with the fraction cut off, not rounded: 0.39 s is
            // tick 3.
            EXPECT_EQ(static_cast<int>(e.StartTime_double * 10), e.StartTime_Int);
            EXPECT_EQ(static_cast<int>(e.EndTime_double * 10), e.EndTime_Int);
        }
        // The next case reuses this monitor, so it must be idle with no interval open.
        EXPECT_FALSE(monitor->m_isPlaying);
        EXPECT_FALSE(monitor->m_newEvent);
    }
}

TEST_F(AudioMonitorTest, NothingOpensWhileTheStartIsSilent) {
    source->SetClip(Scripted({{0.5, false}, {0.5, true}}));
    // With no callback given, the test watches the monitor's live record while the clip plays.
    monitor->ExportAudioSpectumInfo(source, nullptr);
    while (source->time() < 0.45f) RunFrames(1);
    ASSERT_TRUE(monitor->m_isPlaying);
    EXPECT_TRUE(monitor->m_currentAudioDetail->allAEvents.empty());
    EXPECT_FALSE(monitor->m_newEvent);
    while (source->time() < 0.55f) RunFrames(1);
    // The interval joins the list as soon as it opens at 0.5 s, before its end is known; the -1
    // below marks it as open.
    ASSERT_EQ(monitor->m_currentAudioDetail->allAEvents.size(), 1u);
    EXPECT_EQ(monitor->m_currentAudioDetail->LastAEvent().StartTime_Int, 5);
    EXPECT_EQ(monitor->m_currentAudioDetail->LastAEvent().EndTime_Int, -1);
    EXPECT_TRUE(monitor->m_newEvent);
}

TEST_F(AudioMonitorTest, ANewIntervalCloseAfterThePreviousStartsOnTheTickAfterItsEnd) {
    // The first sound closes at tick 7; the second starts at `gapEnd` seconds.
    struct Case {
        // The distance is counted in ticks from the first end, 7. If the current tick is more than
        // this far past it, the second interval starts there; otherwise it starts at 7 + 1. With
        // 2, sound at 0.9 s gives 9 - 7 = 2 and starts at 8, while 1.0 s gives 10 - 7 = 3 and
        // starts at 10.
        int minInterval;
        double gapEnd;
        int start;      // of the second interval
        int fresh;      // "a new interval begins" lines: only starts at the current tick say so
    } cases[] = {
        {0, 0.75, 8, 1},   // sound on the very tick the first ended: end + 1
        {0, 0.8, 8, 2},    // one tick later: the current tick
        {2, 0.9, 8, 1},    // two ticks later, not more than 2: end + 1, not 9
        {2, 1.0, 10, 2},   // three ticks later: the current tick
        {5, 1.0, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.minInterval << " gap to " << c.gapEnd);
        monitor->MinEventInterval = c.minInterval;
        // Created anew for each case, so only that run's lines are counted.
        engine::testing::LogRecorder log;
        // The first tone ends at 0.3 + 0.4 = 0.7 s, so a silence of gapEnd - 0.7 puts the second
        // tone at gapEnd.
        const EAudioDetail record =
            Run(Scripted({{0.3, false}, {0.4, true}, {c.gapEnd - 0.7, false}, {0.5, true}, {0.3, false}}));
        ASSERT_EQ(record.allAEvents.size(), 2u);
        EXPECT_EQ(Ticks(record)[0], (Interval{3, 7}));
        EXPECT_EQ(record.allAEvents[1].StartTime_Int, c.start);
        // Only the tick is pulled back to end + 1; the time stays where the sound was noticed, a
        // frame after it began. For 0.9 s the tick is 8 but the time is about 0.917.
        EXPECT_NEAR(record.allAEvents[1].StartTime_double, c.gapEnd + 1.0 / 60, 0.002);
        const auto lines = log.AllTexts();
        // The first interval accounts for one line, so 1 means the second began without the line
        // and 2 means it logged its own.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "新的音频播放事件开始"), c.fresh);
    }
}

TEST_F(AudioMonitorTest, AClipEndingDuringSoundClosesAtTheClipsLengthBeforeTheCallback) {
    struct Case {
        std::vector<Stretch> clip;
        // No silence follows the tone, so the end of the clip has to close the interval: 0.3 + 0.5
        // s ends at tick 8. The width rule still holds there, which drops ticks 3 to 5.
        std::vector<Interval> intervals;
    } cases[] = {
        {{{0.3, false}, {0.5, true}}, {{3, 8}}},
        {{{0.3, false}, {0.2, true}}, {}},  // too short at the end: dropped
        {{{1.2, true}}, {{0, 12}}},
    };
    for (const Case& c : cases) {
        const EAudioDetail record = Run(Scripted(c.clip));  // the record as the callback saw it
        EXPECT_EQ(Ticks(record), c.intervals);
        if (!record.allAEvents.empty()) {
            // The end is the clip's length itself, not the time of the last frame that heard
            // sound.
            EXPECT_NEAR(record.allAEvents.back().EndTime_double, record.ClipLength, 1e-9);
        }
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioMonitorTest, ThePeakBinGivesTheFrequencyAtTheOutputRate) {
    // The bin number times 93.75, cut to an integer: bin 2 is 187.5 and gives 187, bin 255 is
    // 23906.25 and gives 23906.
    const std::pair<int, int> bins[] = {{0, 0}, {1, 93}, {2, 187}, {10, 937}, {255, 23906}};
    for (const auto& [bin, hertz] : bins) EXPECT_EQ(AudioMonitor::FrequencyOfBin(bin), hertz) << bin;

    engine::testing::LogRecorder log;
    Run(Scripted({{0.2, true}}));
    const auto lines = log.Texts(engine::LogType::Log);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Max intensity: ") && line.find(" at frequency: 937, playTime = ") != std::string::npos;
    }));
    // These two progress lines are logged at error level; comparing the whole list means one more
    // error would fail the test.
    const auto errors = log.Texts(engine::LogType::Error);
    EXPECT_EQ(errors, (std::vector<std::string>{"音频总时长：0.2", "startPlay"}));
}

TEST_F(AudioMonitorTest, CleanForgetsTheSourceTheRecordAndTheOpenInterval) {
    source->SetClip(Scripted({{0.5, true}}));
    monitor->ExportAudioSpectumInfo(source, nullptr);
    RunFrames(3);
    ASSERT_TRUE(monitor->m_newEvent);
    // Puts a known non-zero value in the buffer, so the comparison with 256 zeros cannot pass
    // unless Clean() resets it.
    monitor->spectrum[4] = 1;
    monitor->Clean();
    EXPECT_EQ(monitor->audioSource.get(), nullptr);
    EXPECT_EQ(monitor->m_currentAudioDetail, nullptr);
    EXPECT_FALSE(monitor->m_isPlaying);
    EXPECT_FALSE(monitor->m_newEvent);
    EXPECT_EQ(monitor->spectrum, std::vector<float>(256));
    // The clip lasts 30 frames, so 40 also cover the moment it would have ended.
    RunFrames(40);  // no source: nothing happens
    EXPECT_EQ(monitor->m_currentAudioDetail, nullptr);
}

TEST_F(AudioMonitorTest, ThreeSoxBurstsFromABundleGiveThreeIntervalsWithinATick) {
    if (!qotest::HaveTool("sox")) GTEST_SKIP() << "sox is not installed";
    qotest::TempDir dir;
    // Bursts at 0.3-0.8, 1.2-1.8 and 2.1-2.5 s. Without -D sox dithers, and its silence is not zero.
    struct Burst {
        // The silence between two bursts is the first one's `after` plus the next one's `before`:
        // 0.4 + 0 separates 0.8 s from 1.2 s. The joined file lasts 2.8 s.
        double before, length, after;
    } bursts[] = {{0.3, 0.5, 0.4}, {0.0, 0.6, 0.3}, {0.0, 0.4, 0.3}};
    std::string parts;
    for (int i = 0; i < 3; ++i) {
        const std::string part = dir.File("burst" + std::to_string(i) + ".wav");
        const Burst& b = bursts[i];
        // The -n option makes sox generate the tone without an input file, and pad adds the
        // silence around it. At 1000 Hz the tone falls between bins 10 and 11, unlike kTone.
        ASSERT_EQ(qotest::Shell("sox -D -n -r 48000 -b 16 -c 1 " + part + " synth " + std::to_string(b.length) +
                                " sine 1000 pad " + std::to_string(b.before) + " " + std::to_string(b.after))
                      .status,
                  0);
        parts += part + " ";
    }
    const std::string wav = dir.File("vo_1101_001.wav");
    // Given several inputs, sox joins them in order into the last file named.
    ASSERT_EQ(qotest::Shell("sox -D " + parts + wav).status, 0);
    // The expected length comes from soxi, so the engine's reading of the file is checked against
    // an outside value.
    const double seconds = std::stod(qotest::Shell("soxi -D " + wav).output);

    Qolibs::WavUtility::InstallAsClipReader();
    const std::string name = "arts/audio/cv/vo_1101_001.wav";
    auto bundle = engine::AssetBundle::LoadFromFile(
        dir.Write("voice.k", engine::BundleFormat::Write({{name, engine::AssetKindOfFile(name), qotest::TempDir::Read(wav)}})));
    ASSERT_TRUE(bundle);
    auto clip = bundle->LoadAsset<engine::AudioClip>(name);
    // Done before the clip is checked, so a failed load does not leave the reader installed for
    // later tests.
    engine::WavClipReader::Install(nullptr);
    ASSERT_TRUE(clip);

    const EAudioDetail record = Run(clip);
    EXPECT_NEAR(record.ClipLength, seconds, 1e-4);
    const double expected[3][2] = {{0.3, 0.8}, {1.2, 1.8}, {2.1, 2.5}};
    ASSERT_EQ(record.allAEvents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const EAudioEvent& e = record.allAEvents[i];
        // One tick of slack either way: an end at 0.8 s may read as 8, or as 7 when noticed
        // slightly sooner.
        EXPECT_LE(std::abs(e.StartTime_Int - expected[i][0] * 10), 1.0);
        EXPECT_LE(std::abs(e.EndTime_Int - expected[i][1] * 10), 1.0);
        EXPECT_NEAR(e.StartTime_double, expected[i][0], 0.1);
        EXPECT_NEAR(e.EndTime_double, expected[i][1], 0.1);
    }
}

TEST_F(AudioMonitorTest, ATemplateCopyKeepsTheMonitorsFieldsAndSource) {
    // Must come before the template is instantiated, which has to find the story components by
    // their type names.
    Qolibs::RegisterStoryLua();
    // In a raw string the double backslash reaches the JSON parser, which turns it into one; the
    // ordinary literal compared below also holds one.
    const char* text = R"({"name": "Collect", "children": [
      {"name": "Voice", "components": [{"type": "AudioSource", "fields": {"volume": 0.5}}]},
      {"name": "Monitor", "components": [
        {"type": "AudioMonitor", "fields": {"audioSource": "Voice", "MinEventInterval": 3, "MinEventWidth": 4}},
        {"type": "AudioSpectumInfoCollect", "fields": {"AudioMonitor": "Monitor", "AudioFilePath": "Assets\\voice",
                                                       "TargetString": "vo_11", "AllTargetAudioSources": ["Voice", ""]}}]}]})";
    engine::GameObject* root = engine::ObjectTemplate("collect.prefab", text).Instantiate();
    ASSERT_NE(root, nullptr);
    auto* placed = engine::GameObject::Find("Collect/Monitor")->GetComponent<AudioMonitor>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->MinEventInterval, 3);
    EXPECT_EQ(placed->MinEventWidth, 4);
    EXPECT_EQ(placed->audioSource.get(), engine::GameObject::Find("Collect/Voice")->GetComponent<engine::AudioSource>());

    const nlohmann::json captured = engine::ObjectTemplate::Capture(*root);
    const auto& collect = captured.at("children").at(1).at("components").at(1).at("fields");
    EXPECT_EQ(collect.at("AudioFilePath"), "Assets\\voice");
    EXPECT_EQ(collect.at("AllTargetAudioSources"), nlohmann::json({"Voice", ""}));
    engine::GameObject* copy = engine::Object::Instantiate(root);
    // The captures are compared whole, names included, so the copy takes the root's name first.
    copy->SetName(root->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured);
    auto* copied = copy->transform().GetChild(1)->gameObject()->GetComponent<AudioMonitor>();
    // The copy's monitor must refer to the copy's own Voice. Comparing captures would not show a
    // link back to the original, since both sources have the same name.
    EXPECT_EQ(copied->audioSource.get(), copy->transform().GetChild(0)->gameObject()->GetComponent<engine::AudioSource>());
}

}  // namespace
