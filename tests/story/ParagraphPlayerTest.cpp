// The paragraph player: the order of the section and paragraph events, ten ticks a second of
// scaled time, TotalTime 0, the first tick inside the call, a paragraph number past the end, two
// calls in a row, the skip, switched-off tracks, the mouth reset, the section cache and a file
// that does not read.
#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/support/LogRecorder.h"
#include "story/player/DialogTaskPageCtr.h"
#include "story/player/EStoryTimelineRunTimeDataCtr.h"
#include "story/support/StoryStage.h"

namespace {
using EStory::PlayTimeLineEventCtr;
using qotest::BusRecord;

// Builds one audio event as JSON text. The clip name is inserted without escaping, so it must hold
// no quotes or backslashes.
std::string Audio(const std::string& clip, int start, int end) {
    return R"({"Type": 3, "StartTime": )" + std::to_string(start) + R"(, "EndTime": )" + std::to_string(end) +
           R"(, "AudioData": {"AudioClipID": ")" + clip + R"("}})";
}

class ParagraphPlayerTest : public qotest::StoryStage {
protected:
    // Two paragraphs: a sound at ticks 0, 5 and 10 of the first, one at tick 2 of the second.
    void TwoParagraphs(int seqID) {
        // The stated SeqID equals the id the file is stored under, which lets the section cache
        // recognise it. The unique ids 7 and 8 differ from the positions 0 and 1, so a test can
        // tell which of the two an event or log line reports.
        sections.Text(seqID, R"({"CDialogPage": {"SeqID": )" + std::to_string(seqID) + R"(, "AllDialogModels": [
            {"UniqueID": 7, "TotalTime": 10, "AllTracks": [{"AllEvents": [)" + Audio("a", 0, 5) + ", " + Audio("b", 10, 12) + R"(]}]},
            {"UniqueID": 8, "TotalTime": 4, "AllTracks": [{"AllEvents": [)" + Audio("c", 2, 3) + R"(]}]}]}})");
    }
};

TEST_F(ParagraphPlayerTest, AParagraphRaisesItsEventsInOrderAtTenTicksASecond) {
    engine::testing::LogRecorder log;
    TwoParagraphs(1011);
    BusRecord bus;
    std::vector<float> times;
    // The lambda writes to a local vector by reference, so it must be unsubscribed before the test
    // ends.
    const auto token = EStory::EStoryEvent::plotEventWillBePlayed().Subscribe(
        [&times](int, const std::string&, int) { times.push_back(engine::Time::time()); });
    const float start = engine::Time::time();
    // Paragraph numbers in calls count from 1, while the events report positions from 0: number 1
    // appears as "dialogModeWillBePlayed 1011 0".
    ASSERT_NE(PlayTimeLineEventCtr::Play_RunTime(1011, 1), nullptr);
    ASSERT_TRUE(RunToEnd());
    EStory::EStoryEvent::plotEventWillBePlayed().Unsubscribe(token);
    // Sound "b" starts at tick 10, which is still delivered because it equals TotalTime. Its end
    // at 12 lies past the last tick, so it gets no plotEventFinished line.
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"plotSectionPlayPrepare 1011", "plotSectionWillBePlayed 1011",
                                                   "dialogModeWillBePlayed 1011 0", "plotEventWillBePlayed 3 a 0",
                                                   "plotEventFinished 3 a", "plotEventWillBePlayed 3 b 0",
                                                   "dialogModeFinished 1011 0"}));
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0], start);  // in the call's own frame
    // Tick 10 at ten ticks a second is due after 1.0 second. The tolerance is one and a half
    // frames at 60 frames a second, 0.025 seconds, because a tick can only fall on a frame.
    EXPECT_NEAR(times[1] - start, 1.0f, 1.5f / 60);
    const auto infos = log.Texts(engine::LogType::Log);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "播放DialogModel - uniqueID = 7"), infos.end());
}

TEST_F(ParagraphPlayerTest, TotalTimeZeroDeliversOneTick) {
    sections.Text(1012, R"({"CDialogPage": {"SeqID": 1012, "AllDialogModels": [{"TotalTime": 0,
                           "AllTracks": [{"AllEvents": [)" + Audio("a", 0, 0) + R"(]}]}]}})");
    BusRecord bus;
    // Tick 0 is delivered even when the length is 0. The event from 0 to 0 starts, but the
    // paragraph ends without a finish event for it.
    PlayTimeLineEventCtr::Play_RunTime(1012, 1);
    // Ended inside the call.
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"plotSectionPlayPrepare 1012", "plotSectionWillBePlayed 1012",
                                                   "dialogModeWillBePlayed 1012 0", "plotEventWillBePlayed 3 a 0",
                                                   "dialogModeFinished 1012 0"}));
    EXPECT_FALSE(Timeline()->IsPlaying());
}

TEST_F(ParagraphPlayerTest, ANumberPastTheLastParagraphEndsTheSection) {
    engine::testing::LogRecorder log;
    TwoParagraphs(1013);
    BusRecord bus;
    // Number 3 means index 2, outside 0 to 1. The section is still prepared and announced, then
    // finishes at once without any paragraph event; the call returns the player and not null.
    EXPECT_NE(PlayTimeLineEventCtr::Play_RunTime(1013, 3), nullptr);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"plotSectionPlayPrepare 1013", "plotSectionWillBePlayed 1013",
                                                   "plotSectionFinished 1013"}));
    EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"Invalid key: 2. Index must be between 0 and 1"}));
    // Number 0 lies before the first paragraph and ends the section in the same way.
    PlayTimeLineEventCtr::Play_RunTime(1013, 0);
    EXPECT_EQ(bus.Of("plotSectionFinished").size(), 2u);
}

TEST_F(ParagraphPlayerTest, TwoCallsInARowTickOnlyTheSecond) {
    TwoParagraphs(1014);
    BusRecord bus;
    // The first tick runs inside this call, so "a" has already started when the next line replaces
    // the paragraph. It gets neither its own finish nor a dialogModeFinished.
    PlayTimeLineEventCtr::Play_RunTime(1014, 1);
    PlayTimeLineEventCtr::Play_RunTime(1014, 2);
    ASSERT_TRUE(RunToEnd());
    // Two more seconds at 60 frames a second, longer than the first paragraph lasts, so leftover
    // ticks from it would show up in the record.
    RunFrames(120);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"plotSectionPlayPrepare 1014", "plotSectionWillBePlayed 1014",
                                                   "dialogModeWillBePlayed 1014 0", "plotEventWillBePlayed 3 a 0",
                                                   "plotSectionPlayPrepare 1014", "plotSectionWillBePlayed 1014",
                                                   "dialogModeWillBePlayed 1014 1", "plotEventWillBePlayed 3 c 0",
                                                   "plotEventFinished 3 c", "dialogModeFinished 1014 1"}));
    // The second call uses the existing player again and does not create another.
    EXPECT_EQ(engine::Object::FindObjectsOfType<PlayTimeLineEventCtr>().size(), 1u);
}

TEST_F(ParagraphPlayerTest, ASkipStopsTickingWithoutAnEnd) {
    TwoParagraphs(1015);
    BusRecord bus;
    PlayTimeLineEventCtr::Play_RunTime(1015, 1);
    // Stops while "a", which runs from tick 0 to 5, is still playing, so the skip interrupts an
    // event as well as the paragraph.
    ASSERT_TRUE(RunThroughTick(2));
    view->ClickedTheSkipButton_LuaCall(1015, 0);
    // Long enough for ticks 5 and 10 to come round if the skip had left the clock running.
    RunFrames(120);
    EXPECT_TRUE(bus.Of("dialogModeFinished").empty());
    EXPECT_TRUE(bus.Of("plotEventFinished").empty());
    EXPECT_EQ(bus.lines.back(), "clickedTheSkipButton_LuaCall 1015 0");
    // A skip does not block the player: the next call plays to its normal end.
    PlayTimeLineEventCtr::Play_RunTime(1015, 2);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(bus.lines.back(), "dialogModeFinished 1015 1");
}

TEST_F(ParagraphPlayerTest, ASwitchedOffTrackIsBuiltAndInitialisedButNeverTicked) {
    Character("char_1101", 2);
    // Covers both ways of switching off: the first track as a whole, and a single event inside a
    // track that stays on.
    sections.Text(1016, R"({"CDialogPage": {"SeqID": 1016, "AllDialogModels": [{"TotalTime": 10,
        "AllCharactors": [{"CharactorID": "1101"}],
        "AllTracks": [{"Switch": false, "AllEvents": [)" + Anim("1101", "eye_close", 0, 5) + R"(]},
                      {"AllEvents": [{"Type": 3, "Switch": false, "StartTime": 1}, )" + Audio("on", 2, 3) + R"(]}]}]}})");
    BusRecord bus;
    PlayTimeLineEventCtr::Play_RunTime(1016, 1);
    const auto* timeline = Timeline();
    // Switched-off tracks and events keep their players, so the player lists line up with the data
    // by index.
    ASSERT_EQ(timeline->AllTrackPlayers.size(), 2u);
    ASSERT_EQ(timeline->AllTrackPlayers[0]->AllEventPlayer.size(), 1u);
    // The cast checks that the right kind of player was built and gives access to its layer data;
    // the track player still owns the object.
    const auto* off = dynamic_cast<EStory::PlayDialogModelEventAnimation*>(timeline->AllTrackPlayers[0]->AllEventPlayer[0].get());
    ASSERT_NE(off, nullptr);
    // Layer index and previous clip are filled in although this event is not going to play.
    EXPECT_EQ(off->m_previousAnimationLayerData.layerIndex, 1);  // initialised
    EXPECT_EQ(off->m_previousAnimationLayerData.ClipName, "0_eye");
    EXPECT_EQ(timeline->AllTrackPlayers[1]->AllEventPlayer.size(), 2u);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(bus.Of("animationWillBePlayed").empty());
    // Only "on" is announced. The switched-off event at tick 1 would have added a line before it.
    EXPECT_EQ(bus.Of("plotEventWillBePlayed"), (std::vector<std::string>{"plotEventWillBePlayed 3 on 0"}));
}

TEST_F(ParagraphPlayerTest, AMouthTrackLeavesTheMouthClosed) {
    Qolibs::AnimatCtrl* hero = Character("char_1101", 2);
    sections.Text(1017, Section(1017, 10, {"1101:2"}, {"[" + Anim("1101", "talk_mouth", 0, 10) + "]"}));
    PlayTimeLineEventCtr::Play_RunTime(1017, 1);
    // Tick 9 is the last one before the clip and the paragraph both end at 10, so the mouth is
    // still talking here.
    ASSERT_TRUE(RunThroughTick(9));
    EXPECT_EQ(Playing(hero, 2), "talk_mouth");
    ASSERT_TRUE(RunToEnd());
    // After the end the mouth layer is back on its resting clip instead of holding the last
    // talking pose.
    EXPECT_EQ(Playing(hero, 2), "0_mouth");
}

TEST_F(ParagraphPlayerTest, TheSectionCacheComparesTheStatedId) {
    TwoParagraphs(1018);
    PlayTimeLineEventCtr* ctr = PlayTimeLineEventCtr::Play_RunTime(1018, 2);
    const auto cached = ctr->CurrentPlotSectionData;
    PlayTimeLineEventCtr::Play_RunTime(1018, 2);
    // The same object is still held, so the second call did not read the file again.
    EXPECT_EQ(ctr->CurrentPlotSectionData, cached);
    // A file stating another id is read again on every call.
    sections.Text(1019, R"({"CDialogPage": {"SeqID": 77, "AllDialogModels": [{"TotalTime": 1}]}})");
    // The cache compares the id inside the file, 77, with the requested 1019. They do not match,
    // so the second call loads a new object.
    PlayTimeLineEventCtr::Play_RunTime(1019, 1);
    const auto first = ctr->CurrentPlotSectionData;
    PlayTimeLineEventCtr::Play_RunTime(1019, 1);
    EXPECT_NE(ctr->CurrentPlotSectionData, first);
    EXPECT_EQ(ctr->CurrentPlotSectionData->SeqID, 77);
    // A missing file plays nothing and leaves the cache.
    BusRecord bus;
    // Null is returned before any event is raised, so listeners do not hear of a section that
    // cannot play.
    EXPECT_EQ(PlayTimeLineEventCtr::Play_RunTime(1020, 1), nullptr);
    EXPECT_TRUE(bus.lines.empty());
    EXPECT_EQ(ctr->CurrentPlotSectionData->SeqID, 77);
}

TEST_F(ParagraphPlayerTest, AFileThatDoesNotReadThrowsWithThePlayerCleanedAndTheCacheKept) {
    TwoParagraphs(1021);
    // Leaves a paragraph running, so the failing call below has something to stop.
    PlayTimeLineEventCtr* ctr = PlayTimeLineEventCtr::Play_RunTime(1021, 1);
    const auto cached = ctr->CurrentPlotSectionData;
    sections.Text(1022, R"({"CDialogPage": {"SeqID": "x"}})");
    // Created after the first call, so it records only what the failing call and the frames after
    // it raise.
    BusRecord bus;
    EXPECT_THROW(PlayTimeLineEventCtr::Play_RunTime(1022, 1), EStory::StorySectionError);
    // The running paragraph is stopped even though the new section could not be read, while its
    // section data stays cached.
    EXPECT_FALSE(ctr->IsPlaying());
    EXPECT_FALSE(Timeline()->IsPlaying());
    EXPECT_EQ(ctr->CurrentPlotSectionData, cached);
    // One second would cover the remaining ticks of the first paragraph if they were still being
    // delivered.
    RunFrames(60);
    EXPECT_TRUE(bus.lines.empty());
}

TEST_F(ParagraphPlayerTest, AListenerMayStartAnotherParagraphOrDestroyThePlayerDuringATick) {
    TwoParagraphs(1023);
    BusRecord bus;
    // The second paragraph also finishes an event, "c". Without this flag the listener would start
    // that paragraph again each time it finished.
    bool restarted = false;
    auto token = EStory::EStoryEvent::plotEventFinished().Subscribe([&restarted](int, const std::string&) {
        if (restarted) return;
        restarted = true;
        // Runs inside tick 5 of the first paragraph, so the player is restarted while it is still
        // delivering that tick.
        PlayTimeLineEventCtr::Play_RunTime(1023, 2);
    });
    PlayTimeLineEventCtr::Play_RunTime(1023, 1);
    ASSERT_TRUE(RunToEnd());
    // A second and a half, enough for the first paragraph's later ticks to appear if they had
    // survived the restart.
    RunFrames(90);
    EStory::EStoryEvent::plotEventFinished().Unsubscribe(token);
    // The first paragraph's tick 5 ends with its own finish; the rest of that tick and its
    // later ticks never come.
    EXPECT_TRUE(bus.Of("plotEventWillBePlayed 3 b").empty());
    EXPECT_EQ(bus.Of("dialogModeFinished"), (std::vector<std::string>{"dialogModeFinished 1023 1"}));

    // The listener destroys the player from within tick 0, which is itself inside Play_RunTime.
    // The code that raised the event has to notice this when control returns to it.
    token = EStory::EStoryEvent::plotEventWillBePlayed().Subscribe([](int, const std::string&, int) {
        engine::Object::DestroyImmediate(engine::GameObject::Find("PlayTimeLineEventCtr"));
    });
    PlayTimeLineEventCtr::Play_RunTime(1023, 1);
    RunFrames(90);
    EStory::EStoryEvent::plotEventWillBePlayed().Unsubscribe(token);
    EXPECT_EQ(Timeline(), nullptr);
    // The count is still the one from the first half: the destroyed player ended no paragraph.
    EXPECT_EQ(bus.Of("dialogModeFinished").size(), 1u);
}

TEST_F(ParagraphPlayerTest, TheLookupFindsCharactersByNameInTheOrderPositionsWereFirstStored) {
    auto* a = engine::GameObject::Create("hero_1101_b");
    auto* b = engine::GameObject::Create("hero_1101_a");
    // Position 3 is filled before position 1, and each is then replaced by the other object. In
    // the order of first storing, 3 holds b and is looked at first; ordered by position number, 1
    // would come first and give a.
    view->SetObjectDic(3, a);
    view->SetObjectDic(1, b);
    view->SetObjectDic(3, b);  // replaces, keeps position 3 first
    view->SetObjectDic(1, a);
    auto* lookup = engine::GameObject::Create("lookup")->AddComponent<EStory::EStoryTimelineRunTimeDataCtr>();
    EXPECT_EQ(lookup->StoryBgComp(), view);
    EXPECT_EQ(lookup->GetCharactorGO("1101"), b);
    // The entry at position 3 now refers to a destroyed object. The lookup passes over it and goes
    // on to position 1.
    engine::Object::DestroyImmediate(b);
    EXPECT_EQ(lookup->GetCharactorGO("1101"), a);
    EXPECT_EQ(lookup->GetCharactorGO("1102"), nullptr);
}

TEST_F(ParagraphPlayerTest, TheAuthoringLoadTakesTheHeldSection) {
    auto* holder = engine::GameObject::Create("editor")->AddComponent<EStory::DialogTaskPageCtr>();
    holder->DataSO = std::make_shared<EStoryDialogPageDataSO>();
    // The id is set only on the held data; the test writes no section file for it.
    holder->DataSO->CDialogPage->SeqID = 4040;
    // The result is the editor's own object and not a copy, so the player works on the data being
    // edited. It also becomes the current section, as a normal load would make it.
    EXPECT_EQ(PlayTimeLineEventCtr::LoadPlotJsonData_InEdior(4040), holder->DataSO->CDialogPage);
    EXPECT_EQ(PlayTimeLineEventCtr::GetCtr()->CurrentPlotSectionData, holder->DataSO->CDialogPage);
    // An id other than the held one gives null.
    EXPECT_EQ(PlayTimeLineEventCtr::LoadPlotJsonData_InEdior(4041), nullptr);
}

}  // namespace
