// Spectrum files of voice clips, and the mouth tracks the authoring tools derive from voice
// tracks: one mouth event per voice event, or one per sound interval of the clip's spectrum file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TempDir.h"
#include "engine/support/LogRecorder.h"
#include "story/data/EStoryDialogModel.h"
#include "story/lipsync/EAudioDetail.h"
#include "story/support/StorySettings.h"

namespace EStory {
namespace {

namespace fs = std::filesystem;

// The path is relative, so it holds only while the fixture's working folder is current. Its
// trailing slash lets the tests append a file name directly.
const std::string kFolder = "Assets/Editor/EStory/Data/AudioSpectumInfo/";

// Takes ticks, ten to a second, and fills both forms of the interval: Sound(3, 8) gives 0.3 and
// 0.8 seconds beside ticks 3 and 8. Dividing by 10.0 rather than 10 keeps the fraction.
EAudioEvent Sound(int start, int end) { return {start / 10.0, end / 10.0, start, end}; }

// Builds one audio event. Passing "" as the target leaves the speaker to be worked out from the
// clip's name, which several tests below depend on.
PlotEventPtr Voice(const std::string& target, const std::string& clip, int start, int end) {
    auto e = std::make_shared<PlotEventBase>();
    e->Type = PlotEventType::audio;
    e->StartTime = start;
    e->EndTime = end;
    e->AudioData = {target, clip, 1};
    return e;
}

// The track takes over the list but shares the events themselves, so a test that keeps a pointer
// from Voice still sees the same event the track holds.
TrackPtr TrackOf(std::vector<PlotEventPtr> events) {
    auto track = std::make_shared<Track>();
    track->AllEvents = std::move(events);
    return track;
}

// Start and end stay at their defaults, because the search for unanswered voice tracks is tested
// on target and clip alone.
PlotEventPtr Animation(const std::string& target, const std::string& clip) {
    auto e = std::make_shared<PlotEventBase>();
    e->Type = PlotEventType::animation;
    e->AnimationData = {target, clip};
    return e;
}

// Every test runs in a working folder of its own, where the spectrum folder lies.
class MouthTracksTest : public ::testing::Test {
protected:
    // The order matters: the old folder is saved before the switch, and the spectrum folder is
    // created after it. Creating it earlier would put the relative path under the folder the test
    // program was started in.
    void SetUp() override {
        mPrevious = fs::current_path();
        fs::current_path(dir.File(""));
        fs::create_directories(kFolder);
    }
    // Runs before the fixture's members are destroyed, so the process has already left the
    // temporary folder when dir goes away.
    void TearDown() override { fs::current_path(mPrevious); }

    // The same relative path serves twice: dir.Write resolves it against the temporary folder, and
    // the tested code resolves it against the current folder, which SetUp made the same place.
    void WriteSpectrum(const std::string& clipID, const EAudioDetail& detail) {
        dir.Write(Track::AudioSpectrumFilePath(clipID), detail.ToJson());
    }

    qotest::TempDir dir;

private:
    fs::path mPrevious;
};

TEST_F(MouthTracksTest, AVoiceClipsSpectrumFileIsNamedAfterItsOggClip) {
    // The name is built in steps: "Assets/" goes in front, each ".prefab" becomes ".ogg", slashes
    // and dots become underscores, and ".json" is added. So "a.prefab/b.prefab" turns into
    // Assets/a.ogg/b.ogg and then Assets_a_ogg_b_ogg.json. An id without ".prefab" gets no ogg
    // part, as the second row shows.
    const std::pair<const char*, const char*> names[] = {
        {"arts/audio/cv/vo_1101_001.prefab", "Assets_arts_audio_cv_vo_1101_001_ogg.json"},
        {"arts/audio/cv/vo_1101_001", "Assets_arts_audio_cv_vo_1101_001.json"},
        {"a.prefab/b.prefab", "Assets_a_ogg_b_ogg.json"},
    };
    for (const auto& [clip, file] : names) EXPECT_EQ(Track::AudioSpectrumFilePath(clip), kFolder + file) << clip;

    // The name is reached from two sides: from the asset path stored in the detail and from the
    // clip id in an event. Both must give the same result, or a file saved under one would not be
    // found through the other.
    EAudioDetail detail;
    detail.AudioPath = "Assets/arts/audio/cv/vo_1101_001.ogg";
    EXPECT_EQ(detail.GetFileName() + ".json", "Assets_arts_audio_cv_vo_1101_001_ogg.json");
    EXPECT_EQ(detail.SpectrumFilePath(), Track::AudioSpectrumFilePath("arts/audio/cv/vo_1101_001.prefab"));
}

TEST_F(MouthTracksTest, ASpectrumFileRoundTripsAsJson) {
    EAudioDetail detail;
    detail.AudioPath = "Assets/arts/audio/cv/vo_1101_001.ogg";
    detail.ClipLength = 2.5333333333333332;
    // These doubles have no short decimal form; 0.1 + 0.2 is 0.30000000000000004. Since the checks
    // below compare exactly, the writer must keep full precision. The second entry ends before it
    // starts, which shows that reading and writing do not judge the order of the times.
    detail.allAEvents = {{0.1 + 0.2, 1.0 / 3, 3, 8}, {1.2, 0, 12, -1}};
    const EAudioDetail back = EAudioDetail::FromJson(detail.ToJson(), "x.json");
    EXPECT_EQ(back.AudioPath, detail.AudioPath);
    EXPECT_EQ(back.ClipLength, detail.ClipLength);
    ASSERT_EQ(back.allAEvents.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.allAEvents[i].StartTime_double, detail.allAEvents[i].StartTime_double);
        EXPECT_EQ(back.allAEvents[i].EndTime_double, detail.allAEvents[i].EndTime_double);
        EXPECT_EQ(back.allAEvents[i].StartTime_Int, detail.allAEvents[i].StartTime_Int);
        EXPECT_EQ(back.allAEvents[i].EndTime_Int, detail.allAEvents[i].EndTime_Int);
    }
    // An audio path that was never set comes back unset, not as an empty string.
    EXPECT_EQ(EAudioDetail::FromJson(EAudioDetail().ToJson(), "x.json").AudioPath, std::nullopt);

    // Members the file lacks keep their defaults; integral doubles read as integers.
    const EAudioDetail sparse = EAudioDetail::FromJson(R"({"allAEvents": [{"StartTime_Int": 4.0}], "extra": 1})", "x.json");
    // The unknown member "extra" is passed over without an error, and the one partial entry is
    // still read.
    ASSERT_EQ(sparse.allAEvents.size(), 1u);
    EXPECT_EQ(sparse.allAEvents[0].StartTime_Int, 4);
    EXPECT_EQ(sparse.allAEvents[0].EndTime_Int, 0);
    EXPECT_EQ(sparse.ClipLength, 0);
}

TEST_F(MouthTracksTest, ABrokenSpectrumFileIsRefusedNamingTheFileAndTheMember) {
    // Each row pairs a text with a fragment its message must contain. List positions in messages
    // count from 0, so a fault in the second entry is reported as allAEvents[1]. A fraction such
    // as 1.5 and a number beyond the 32-bit limit of 2147483647, such as 3000000000, get the same
    // "expects an integral" message.
    const std::pair<const char*, const char*> broken[] = {
        {"not json", "bad.json"},
        {"[]", "the root expects an object"},
        {R"({"ClipLength": "2"})", "ClipLength expects a number"},
        {R"({"AudioPath": 3})", "AudioPath expects a string"},
        {R"({"allAEvents": {}})", "allAEvents expects a list"},
        {R"({"allAEvents": [1]})", "allAEvents[0] expects an object"},
        {R"({"allAEvents": [{}, {"StartTime_Int": 1.5}]})", "allAEvents[1].StartTime_Int expects an integral"},
        {R"({"allAEvents": [{"EndTime_Int": 3000000000}]})", "allAEvents[0].EndTime_Int expects an integral"},
    };
    for (const auto& [text, message] : broken) {
        // A plain try block is used because the message itself is checked, not just the exception
        // type. The failure line is reached only when the text was accepted.
        try {
            EAudioDetail::FromJson(text, "bad.json");
            ADD_FAILURE() << text << " read";
        } catch (const SpectrumFileError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("bad.json"), std::string::npos) << error.what();
        }
    }
}

TEST_F(MouthTracksTest, TheSpectrumEventsOfAClipComeFromItsFileOrAreNone) {
    const std::string clip = "arts/audio/cv/vo_1101_001.prefab";
    engine::testing::LogRecorder log;
    // A missing file is reported by an empty optional and an error in the log, not by an
    // exception.
    EXPECT_EQ(Track::GetAudioSpectrumEvent(clip), std::nullopt);
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              std::vector<std::string>{"specturmInfoFilePath = " + kFolder + "Assets_arts_audio_cv_vo_1101_001_ogg.json"});

    EAudioDetail detail;
    detail.allAEvents = {Sound(3, 8), Sound(12, 18)};
    // Once the file exists, the same call returns its intervals in file order.
    WriteSpectrum(clip, detail);
    const auto events = Track::GetAudioSpectrumEvent(clip);
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[1].StartTime_Int, 12);
    EXPECT_EQ((*events)[1].EndTime_Int, 18);

    // Overwrites the good file with one that FromJson refuses. The lookup turns that exception
    // into an empty result, so callers need not catch it.
    dir.Write(Track::AudioSpectrumFilePath(clip), R"({"allAEvents": [{"EndTime_Int": "x"}]})");
    engine::testing::LogRecorder brokenLog;
    EXPECT_EQ(Track::GetAudioSpectrumEvent(clip), std::nullopt);
    // Two errors: the path line, which is logged on each lookup even when the file is fine, and
    // one for the failed read.
    EXPECT_EQ(brokenLog.Count(engine::LogType::Error), 2u);
}

// Adds a voice track of two events: one names its speaker, the other leaves it to the clip's name.
class MouthTrackGenerationTest : public MouthTracksTest {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so it has to call it; otherwise spectrum lookups
        // would run against the wrong working folder.
        MouthTracksTest::SetUp();
        auto first = Voice("1101", "arts/audio/cv/vo_1101_001.prefab", 5, 25);
        first->DialogData.DialogTarget = "line 1";
        // These values show what a mouth event takes over from its voice event. The fade time 0.3
        // must survive, while the target, the clip and the priority 9 must be replaced.
        first->AnimationData = {"someone", "wave", 0.3, 9};
        voice = TrackOf({first, Voice("", "arts/audio/cv/vo_1102_004.prefab", 30, 50)});
    }
    TrackPtr voice;
    const Track::MouthClip mouth{"m_mouth", 3};
};

TEST_F(MouthTrackGenerationTest, OneMouthEventPerVoiceEventSpeaksForTheSpeaker) {
    struct Case {
        BGInfo bg;
        PlotEventType kind;
    } cases[] = {{BGInfo::Model3D, PlotEventType::animation},
                 {BGInfo::Model2D, PlotEventType::animationModel2D},
                 {BGInfo::Texture2D, PlotEventType::animationTexture2D}};
    // The background kind decides only the type of the mouth events; all other checks are the same
    // for the three kinds.
    for (const Case& c : cases) {
        const TrackPtr track = voice->AutoCreateCharaterExpressionTrack(c.bg, mouth);
        ASSERT_NE(track, nullptr);
        const auto& events = Items(track->AllEvents);
        ASSERT_EQ(events.size(), 2u);
        const std::pair<int, int> times[] = {{5, 25}, {30, 50}};
        const char* speakers[] = {"1101", "1102"};  // the second speaker named by its clip
        for (std::size_t i = 0; i < 2; ++i) {
            const PlotEventBase& e = *events[i];
            EXPECT_EQ(e.Type, c.kind);
            EXPECT_EQ(std::make_pair(e.StartTime, e.EndTime), times[i]);
            EXPECT_TRUE(e.Switch);
            EXPECT_EQ(e.AnimationData.AnimationTarget, speakers[i]);
            EXPECT_EQ(e.AnimationData.AnimationClipID, "m_mouth");
            EXPECT_EQ(e.AnimationData.Priority, 3);
            // The audio fields are blanked, so the mouth event does not carry the voice clip along
            // with the animation.
            EXPECT_EQ(e.AudioData.AudioClipID, "");
            EXPECT_EQ(e.AudioData.AudioTarget, "");
            // Mouth events must be new objects. If they were shared, setting the animation fields
            // would change the voice track as well.
            EXPECT_NE(events[i], Items(voice->AllEvents)[i]);
        }
        // Dialog data and fade time come over from the voice event unchanged.
        EXPECT_EQ(events[0]->DialogData.DialogTarget, "line 1");
        EXPECT_DOUBLE_EQ(events[0]->AnimationData.FadeTime, 0.3);
        EXPECT_EQ(track->GetTrackType(), Track::TrackType::animation_mouth);
    }
    EXPECT_EQ(Track::MouthClip().clipID, "talk_mouth");
}

TEST_F(MouthTrackGenerationTest, ThePreciseTrackHasAnEventPerSoundIntervalAndSkipsClipsWithoutAFile) {
    EAudioDetail detail;
    detail.allAEvents = {Sound(3, 8), Sound(12, 18)};
    WriteSpectrum("arts/audio/cv/vo_1101_001.prefab", detail);
    engine::testing::LogRecorder log;
    const TrackPtr track = voice->AutoCreateCharaterExpressionTrack_precise(BGInfo::Model3D, mouth);
    ASSERT_NE(track, nullptr);
    const auto& events = Items(track->AllEvents);
    ASSERT_EQ(events.size(), 2u);
    // Sound ticks count from the start of the clip, so the voice event's start, 5, is added: 3 to
    // 8 becomes 8 to 13, and 12 to 18 becomes 17 to 23. The second voice event has no spectrum
    // file and adds nothing.
    EXPECT_EQ(std::make_pair(events[0]->StartTime, events[0]->EndTime), std::make_pair(8, 13));
    EXPECT_EQ(std::make_pair(events[1]->StartTime, events[1]->EndTime), std::make_pair(17, 23));
    for (const PlotEventPtr& e : events) {
        EXPECT_EQ(e->AnimationData.AnimationTarget, "1101");
        EXPECT_EQ(e->AnimationData.AnimationClipID, "m_mouth");
        EXPECT_EQ(e->Type, PlotEventType::animation);
    }
    const auto errors = log.Texts(engine::LogType::Error);
    // The clip without a file is handled last, so its message closes the log.
    EXPECT_EQ(errors.back(), "没有音频频谱信息文件 - arts/audio/cv/vo_1102_004.prefab");
    EXPECT_EQ(errors.size(), 3u);  // each clip's file path, and the missing file
}

// Without a mouth clip given, the editor settings name it and its priority group.
TEST_F(MouthTrackGenerationTest, TheEditorSettingsNameTheMouthClipAndItsPriority) {
    // The priority is the position of the clip's group, counted from 1: "mouth_b" is in the second
    // group and gets 2. The settings must be in place before the tracks are made, because the
    // calls below pass no mouth clip.
    const qotest::StorySettings stage(R"({"DefaultMouseAnimationClipID": "mouth_b",
        "AnimationPriorityInfos": [{"SameLevelAnimations": ["idle"]}, {"SameLevelAnimations": ["mouth_b"]}]})");
    EAudioDetail detail;
    detail.allAEvents = {Sound(3, 8)};
    WriteSpectrum("arts/audio/cv/vo_1101_001.prefab", detail);
    for (const TrackPtr& track : {voice->AutoCreateCharaterExpressionTrack(BGInfo::Model3D),
                                  voice->AutoCreateCharaterExpressionTrack_precise(BGInfo::Model3D)}) {
        ASSERT_NE(track, nullptr);
        // Without this check an empty track would pass, as the loop after it would test nothing.
        ASSERT_FALSE(Items(track->AllEvents).empty());
        for (const PlotEventPtr& e : Items(track->AllEvents)) {
            EXPECT_EQ(e->AnimationData.AnimationClipID, "mouth_b");
            EXPECT_EQ(e->AnimationData.Priority, 2);
        }
    }
}

TEST_F(MouthTrackGenerationTest, ATrackThatIsNoCharacterVoiceTrackGivesNoMouthTrack) {
    // In the first track a single event without a clip disqualifies the whole track, although its
    // other event is complete. The answer is a null track rather than an empty one, for both ways
    // of creating it.
    const TrackPtr notVoice[] = {
        TrackOf({Voice("1101", "arts/audio/cv/vo_1101_001.prefab", 0, 10), Voice("1101", "", 10, 20)}),
        TrackOf({Voice("", "sfx_boom", 0, 10)}),  // no speaker in the clip's name
    };
    for (const TrackPtr& track : notVoice) {
        EXPECT_EQ(track->AutoCreateCharaterExpressionTrack(BGInfo::Model3D, mouth), nullptr);
        EXPECT_EQ(track->AutoCreateCharaterExpressionTrack_precise(BGInfo::Model3D, mouth), nullptr);
    }
}

TEST_F(MouthTrackGenerationTest, VoiceTracksWithoutAMouthTrackForTheirTargetAreFound) {
    // The variables are named after the expected outcome: only the voice track called answered has
    // a mouth track whose target equals its own.
    auto paragraph = std::make_shared<EStoryDialogModel>();
    const TrackPtr answered = TrackOf({Voice("1101", "arts/audio/cv/vo_1101_001.prefab", 0, 10)});
    const TrackPtr bodyOnly = TrackOf({Voice("1102", "arts/audio/cv/vo_1102_001.prefab", 0, 10)});
    const TrackPtr derived = TrackOf({Voice("", "arts/audio/cv/vo_1103_001.prefab", 0, 10)});
    const TrackPtr lone = TrackOf({Voice("1104", "arts/audio/cv/vo_1104_001.prefab", 0, 10)});
    paragraph->AllTracks = std::vector<TrackPtr>{
        answered,
        bodyOnly,
        derived,
        TrackOf({Voice("1101", "", 0, 10)}),                   // no clip: no character voice track
        TrackOf({Animation("1101", "talk_mouth")}),            // answers 1101
        TrackOf({Animation("1102", "wave")}),                  // a body track answers nothing
        TrackOf({Animation("1103", "talk_mouth")}),            // targets the derived speaker, not the AudioTarget ""
        lone,
        std::make_shared<Track>(),                             // no events
    };
    // The result keeps the order of AllTracks. The derived track is listed although a mouth track
    // for 1103 exists, because the comparison uses the stored target "" and not the speaker found
    // in the clip's name.
    EXPECT_EQ(paragraph->GetAllCharacterAudioTrack_NoCorrespondingMouthAnimationTrack(),
              (std::vector<TrackPtr>{bodyOnly, derived, lone}));

    // A mouth track with target "" now matches that stored value, so derived drops out while the
    // other two stay.
    paragraph->AllTracks->push_back(TrackOf({Animation("", "mouth_open")}));  // answers the "" target
    EXPECT_EQ(paragraph->GetAllCharacterAudioTrack_NoCorrespondingMouthAnimationTrack(),
              (std::vector<TrackPtr>{bodyOnly, lone}));
    // A paragraph with nothing set gives an empty list.
    EXPECT_TRUE(EStoryDialogModel().GetAllCharacterAudioTrack_NoCorrespondingMouthAnimationTrack().empty());
}

}  // namespace
}  // namespace EStory
