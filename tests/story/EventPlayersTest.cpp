// The event players over real AnimatCtrl characters, with the layer states as the oracle: priority
// arbitration across tracks, seamless clips, restores with their fade, the pose kept at the end,
// characters without an object or off stage; and the events the audio, 2D texture and custom
// players raise.
#include <gtest/gtest.h>

#include "engine/support/LogRecorder.h"
#include "story/support/StoryStage.h"

namespace {
using qotest::BusRecord;

struct Expect {
    int tick;       // checked once this tick is delivered
    // In the scenarios below the body clips play on layer 0, eyes on 1, mouths on 2 and blushes on
    // 3.
    int layer;
    const char* state;
};

// Each string in tracks is the JSON array of one track, so two strings mean two tracks competing
// for the same character, and one string with two events means a sequence on one track. The
// animations are compared as a whole: one record too many fails as surely as one missing.
struct Scenario {
    const char* name;
    int totalTime;
    std::vector<std::string> tracks;
    std::vector<Expect> expects;
    std::vector<std::string> animations;  // every animationWillBePlayed, in order
};

class EventPlayersTest : public qotest::StoryStage {};

TEST_F(EventPlayersTest, AnimationScenarios) {
    // The number after start and end is the priority. With equal priorities bow takes over at 10,
    // and both ends, at 20 and at 30, restore showidle, hence two records of it. With priority 0
    // bow also takes over at 10, and the end of wave at 30 already restores showidle although bow
    // runs to 35. An event that ends at TotalTime or later leaves no restore record.
    const Scenario scenarios[] = {
        {"a lower priority on another track is skipped, and its end restores nothing while the stronger plays",
         40,
         {"[" + Anim("1101", "wave", 0, 30, 2) + "]", "[" + Anim("1101", "bow", 10, 20, 1) + "]"},
         {{10, 0, "wave"}, {20, 0, "wave"}, {30, 0, "showidle"}},
         {"animationWillBePlayed 2 wave", "animationWillBePlayed 2 showidle"}},
        {"the skipped one's end after the stronger ended restores the default",
         40,
         {"[" + Anim("1101", "wave", 0, 10, 2) + "]", "[" + Anim("1101", "bow", 5, 20, 1) + "]"},
         {{5, 0, "wave"}, {10, 0, "showidle"}, {20, 0, "showidle"}},
         {"animationWillBePlayed 2 wave", "animationWillBePlayed 2 showidle", "animationWillBePlayed 2 showidle"}},
        {"equal priorities: the later start wins",
         40,
         {"[" + Anim("1101", "wave", 0, 30, 1) + "]", "[" + Anim("1101", "bow", 10, 20, 1) + "]"},
         {{10, 0, "bow"}, {20, 0, "showidle"}},
         {"animationWillBePlayed 2 wave", "animationWillBePlayed 2 bow", "animationWillBePlayed 2 showidle",
          "animationWillBePlayed 2 showidle"}},
        {"priority 0: no arbitration",
         40,
         {"[" + Anim("1101", "wave", 0, 30, 2) + "]", "[" + Anim("1101", "bow", 10, 35, 0) + "]"},
         {{10, 0, "bow"}},
         {"animationWillBePlayed 2 wave", "animationWillBePlayed 2 bow", "animationWillBePlayed 2 showidle",
          "animationWillBePlayed 2 showidle"}},
        {"seamless mouth clips: no restore between them",
         40,
         {"[" + Anim("1101", "talk_mouth", 0, 10) + ", " + Anim("1101", "a_mouth", 10, 20) + "]"},
         {{0, 2, "talk_mouth"}, {10, 2, "a_mouth"}, {20, 2, "0_mouth"}},
         {"animationWillBePlayed 2 talk_mouth", "animationWillBePlayed 2 a_mouth", "animationWillBePlayed 2 0_mouth"}},
        {"an eye clip ending early restores the open eye at once",
         30,
         {"[" + Anim("1101", "eye_close", 0, 10) + "]"},
         {{0, 1, "eye_close"}, {10, 1, "0_eye"}},
         {"animationWillBePlayed 2 eye_close", "animationWillBePlayed 2 0_eye"}},
        {"a blush clip restores showidle on its layer",
         30,
         {"[" + Anim("1101", "blush_1", 0, 10) + "]"},
         {{0, 3, "blush_1"}, {10, 3, "showidle"}},
         {"animationWillBePlayed 2 blush_1", "animationWillBePlayed 2 showidle"}},
        {"the pose at TotalTime stays",
         20,
         {"[" + Anim("1101", "wave", 0, 20) + "]"},
         {{20, 0, "wave"}},
         {"animationWillBePlayed 2 wave"}},
        {"an event past TotalTime never ends",
         15,
         {"[" + Anim("1101", "run", 5, 30) + "]"},
         {{15, 0, "run"}},
         {"animationWillBePlayed 2 run"}},
    };
    int seqID = 3100;
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The scenarios share one test body, so characters and play state of the previous one have
        // to go before the next hero is created.
        ResetStage();
        Qolibs::AnimatCtrl* hero = Character("char_1101", 2);
        // Raised before use, so the first scenario is section 3101, and no two scenarios register
        // their text under the same id.
        ++seqID;
        sections.Text(seqID, Section(seqID, s.totalTime, {"1101:2"}, s.tracks));
        // The recorder has to exist before the play starts: tick 0 is delivered during
        // Play_RunTime, and clips starting at 0 would otherwise be missing from the comparison.
        BusRecord bus;
        EStory::PlayTimeLineEventCtr::Play_RunTime(seqID, 1);
        // The play only moves forward, so the expectations of a scenario have to be listed by
        // rising tick.
        for (const Expect& e : s.expects) {
            ASSERT_TRUE(RunThroughTick(e.tick));
            EXPECT_EQ(Playing(hero, e.layer), e.state) << "tick " << e.tick << " layer " << e.layer;
        }
        // Run to the end before comparing, because some records come after the last checked tick,
        // such as the second showidle of the equal-priority scenario at tick 30.
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(bus.Of("animationWillBePlayed"), s.animations);
    }
}

TEST_F(EventPlayersTest, ABodyRestoreCrossFadesWithTheEventsFadeTime) {
    Qolibs::AnimatCtrl* hero = Character("char_1101", 1);
    // The last argument is the fade time of 0.5 seconds. The event ends at 10 of 30 ticks, which
    // leaves room to watch the fade.
    sections.Text(3002, Section(3002, 30, {"1101:1"}, {"[" + Anim("1101", "wave", 0, 10, 0, 0.5) + "]"}));
    EStory::PlayTimeLineEventCtr::Play_RunTime(3002, 1);
    // One tick before the end the clip must still be playing, which pins the restore to tick 10
    // exactly.
    ASSERT_TRUE(RunThroughTick(9));
    EXPECT_EQ(Playing(hero, 0), "wave");
    ASSERT_TRUE(RunThroughTick(10));
    EXPECT_TRUE(Fading(hero, 0));
    // While the fade runs, the state reported is already the one being faded to, so the state name
    // alone would not show that there is a fade.
    EXPECT_EQ(Playing(hero, 0), "showidle");
    // Half a second of a one-second state: still fading after a quarter, done after six tenths.
    RunFrames(15);
    EXPECT_TRUE(Fading(hero, 0));
    // Together with the 15 frames above this makes 36, which is 0.6 seconds at 60 frames per
    // second and so past the fade of 0.5.
    RunFrames(21);
    EXPECT_FALSE(Fading(hero, 0));
    EXPECT_EQ(Playing(hero, 0), "showidle");
}

TEST_F(EventPlayersTest, CharactersWithoutAnObjectOrOffStage) {
    engine::testing::LogRecorder log;
    // The guest has an object but is missing from the character list of the section, which names
    // only 1101. Its records therefore carry -1 and not the 3 given here.
    Qolibs::AnimatCtrl* guest = Character("guest_1102", 3);
    // The two tracks cover the two cases side by side: 9999 has no object at all, 1102 has one but
    // is not listed. Neither may stop the play from reaching its end.
    sections.Text(3003, Section(3003, 20, {"1101:1"},
                                {"[" + Anim("9999", "wave", 0, 10) + "]", "[" + Anim("1102", "bow", 0, 10) + "]"}));
    BusRecord bus;
    EStory::PlayTimeLineEventCtr::Play_RunTime(3003, 1);
    ASSERT_TRUE(RunThroughTick(0));
    EXPECT_EQ(Playing(guest, 0), "bow");
    ASSERT_TRUE(RunToEnd());
    // The character without an object plays and restores nothing; the one off stage plays at -1.
    EXPECT_EQ(bus.Of("animationWillBePlayed"),
              (std::vector<std::string>{"animationWillBePlayed -1 bow", "animationWillBePlayed -1 showidle"}));
    // The messages are looked up one by one and not compared as a list, so other lines logged
    // during the play do not matter.
    const auto infos = log.Texts(engine::LogType::Log);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "没有这个角色， charactorID = 9999"), infos.end());
    const auto errors = log.Texts(engine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "错误！没有找到对应的角色 characterID = 1102"), errors.end());
}

TEST_F(EventPlayersTest, AudioTextureAndCustomEvents) {
    const std::string audio = R"({"Type": 3, "StartTime": 0, "EndTime": 4, "AudioData": {"AudioClipID": "audio/cv/vo_1101_001", "cycle": 1}})";
    const std::string texture = R"({"Type": 5, "StartTime": 2, "EndTime": 6, "AnimationData": {"AnimationTarget": "bg", "AnimationClipID": "pic_3", "FadeTime": 0.5}})";
    const std::string custom = R"({"Type": 4, "StartTime": 1, "EndTime": 3, "CustomEventData": {"EventType": "flash"}})";
    // Start and end fall on the same tick. The event is announced at tick 5 but gets no finished
    // record, and as it names no cycle the record shows 0.
    const std::string sameTick = R"({"Type": 3, "StartTime": 5, "EndTime": 5, "AudioData": {"AudioClipID": "sfx"}})";
    // No characters are listed, as none of these events needs one. The events overlap across three
    // tracks, so the record shows their order by tick and not by track.
    sections.Text(3004, Section(3004, 10, {}, {"[" + audio + ", " + sameTick + "]", "[" + texture + "]", "[" + custom + "]"}));
    BusRecord bus;
    EStory::PlayTimeLineEventCtr::Play_RunTime(3004, 1);
    // Tick 0 is delivered inside the call.
    EXPECT_EQ(bus.Of("plotEventWillBePlayed"), (std::vector<std::string>{"plotEventWillBePlayed 3 audio/cv/vo_1101_001 1"}));
    ASSERT_TRUE(RunToEnd());
    // The first three records precede those of the events and are left out. What remains follows
    // the ticks: audio at 0, texture at 2, audio finished at 4, sfx at 5, texture finished at 6,
    // then the end of the dialog. The custom event from 1 to 3 leaves no line here.
    const std::vector<std::string> played(bus.lines.begin() + 3, bus.lines.end());
    EXPECT_EQ(played, (std::vector<std::string>{"plotEventWillBePlayed 3 audio/cv/vo_1101_001 1",
                                                "listEventWillBePlayed 5 bg pic_3 0.5", "plotEventFinished 3 audio/cv/vo_1101_001",
                                                "plotEventWillBePlayed 3 sfx 0", "listEventFinished 5 bg pic_3",
                                                "dialogModeFinished 3004 0"}));
}

}  // namespace
