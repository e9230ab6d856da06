// The section reader over fixture files served by the resource cache: defaults, absent and
// present text, every field of a full file, and the failures that name where the file is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/Debug.h"
#include "story/data/StorySectionReader.h"
#include "story/support/StorySections.h"

namespace {
using namespace EStory;
using Check = std::function<void(const DialogPage&)>;

// The page must have its paragraph list present, with at least one non-null entry, because neither
// is checked here. The reference points into the page, so it is only good while the page lives.
const EStoryDialogModel& First(const DialogPage& page) { return *page.AllDialogModels->at(0); }

// One row of the table of files that must load: the fixture's name, which also labels a failure,
// and the expectations to run on the page read from it.
struct Readable {
    const char* file;
    Check check;
};

// GoogleTest builds a new fixture object for each test, so each test starts with its own
// StorySections. The section numbers are still kept apart by test: from 5001, from 6001, 7001, and
// 8001 with 8002.
class StorySectionReaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetConsoleEnabled(false); }
    qotest::StorySections sections;
};

// Each row is registered under its own section number, loaded through StorySectionReader::Load and
// handed to its check. Adding a case means adding a fixture file and a row; the loop needs no
// change.
TEST_F(StorySectionReaderTest, FixtureFilesReadAsTheRecordsSay) {
    const Readable cases[] = {
        {"only_seq_id.json",
         [](const DialogPage& page) {
             EXPECT_EQ(page.SeqID, 1012);
             EXPECT_EQ(page.TimeStamp, "2023_3_14");
             // This is an ASSERT because the next line looks inside the list. In a lambda it
             // returns from the lambda alone, so the loop still goes on to the next file.
             ASSERT_TRUE(page.AllDialogModels.has_value());
             // The list is present and empty here, while AllTracks in the nulls.json row comes
             // back with no value at all. Code that reads a page has to handle both forms.
             EXPECT_TRUE(page.AllDialogModels->empty());
         }},
        {"empty_paragraph.json",
         [](const DialogPage& page) {
             const EStoryDialogModel& m = First(page);
             EXPECT_EQ(m.TotalTime, 60);
             // The expected text is the four letters null, which is a value like any other. It
             // differs from the nulls.json row, where DialogString has no value.
             EXPECT_EQ(m.DialogString, "null");
             EXPECT_EQ(m.MusicID, "0");
             // The ids and the row index start at -1, so a 0 read from a file stays distinct from
             // a number that was not given.
             EXPECT_EQ(m.UniqueID, -1);
             EXPECT_EQ(m.NextID, -1);
             EXPECT_EQ(m.pType, EStoryDialogModel::ParagraghType::normal);
             EXPECT_EQ(m.BGInfos, BGInfo::Model3D);
             EXPECT_EQ(m.Dialog, 1);
             EXPECT_EQ(m.RowIndexInTheTable, -1);
             EXPECT_EQ(m.SpeakerID, "");
             EXPECT_TRUE(m.AllTracks.has_value() && m.AllTracks->empty());
             EXPECT_TRUE(m.EffPos.EqualZero());
             EXPECT_TRUE(m.pageShowEffect.HasNotUse());
         }},
        {"event_type_only.json",
         [](const DialogPage& page) {
             // The path runs from the first paragraph to its first track to that track's first
             // event. Both the track and the event are held by pointer, hence the dereference at
             // the front.
             const PlotEventBase& e = *First(page).AllTracks->at(0)->AllEvents->at(0);
             EXPECT_EQ(e.Type, PlotEventType::animation);
             EXPECT_EQ(e.StartTime, 0);
             EXPECT_EQ(e.EndTime, 10);
             EXPECT_TRUE(e.Switch);
             // Text without a value is unequal to any string, so this comparison also proves that
             // the text is present, though empty.
             EXPECT_EQ(e.AnimationData.AnimationTarget, "");
             EXPECT_EQ(e.AnimationData.AnimationClipID, "");
             EXPECT_EQ(e.AnimationData.Priority, 0);
             EXPECT_TRUE(First(page).AllTracks->at(0)->Switch);
         }},
        {"unknown_member.json",
         [](const DialogPage& page) {
             EXPECT_EQ(page.SeqID, 2002);
             EXPECT_EQ(First(page).TotalTime, 5);
         }},
        {"nested_zero.json",
         [](const DialogPage& page) {
             const EStoryDialogModel& m = First(page);
             EXPECT_EQ(m.pageShowEffect.brightness, 0.5);
             EXPECT_FALSE(m.pageShowEffect.backgroundStartEffects.has_value());
             EXPECT_FALSE(m.pageShowEffect.HasNotUse());
             EXPECT_EQ(m.EffPos.x, 0);
             EXPECT_EQ(m.EffPos.y, 2);
             EXPECT_EQ(m.AllCharactors->at(0)->showEffect.fadeTime, 1);
             // A fadeTime of 1 does not count as use: HasNotUse still answers true here, while the
             // page effect above, with a brightness of 0.5, answers false.
             EXPECT_TRUE(m.AllCharactors->at(0)->showEffect.HasNotUse());
             const PlotEventBase& e = *m.AllEvents->at(0);
             // Present payloads start from zeros and absent text, not from the event's defaults.
             EXPECT_FALSE(e.AnimationData.AnimationTarget.has_value());
             EXPECT_FALSE(e.AnimationData.AnimationClipID.has_value());
             EXPECT_EQ(e.AnimationData.FadeTime, 0.25);
             EXPECT_FALSE(e.AudioData.AudioClipID.has_value());
             EXPECT_EQ(e.AudioData.cycle, 2);
             EXPECT_FALSE(e.DialogData.DialogTarget.has_value());
             EXPECT_EQ(e.CustomEventData.EventType, "shake");
             EXPECT_FALSE(e.CustomEventData.Parameters.has_value());
         }},
        {"nulls.json",
         [](const DialogPage& page) {
             EXPECT_FALSE(page.TimeStamp.has_value());
             const EStoryDialogModel& m = First(page);
             EXPECT_FALSE(m.DialogString.has_value());
             EXPECT_FALSE(m.WaitIDs.has_value());
             EXPECT_FALSE(m.AllTracks.has_value());
             // EffPos is a plain value and has no absent state, so it reads as zeros in the same
             // file that leaves texts and lists without a value.
             EXPECT_TRUE(m.EffPos.EqualZero());
             EXPECT_FALSE(m.AllEvents->at(0)->AnimationData.AnimationTarget.has_value());
         }},
        {"full.json",
         [](const DialogPage& page) {
             EXPECT_EQ(page.TimeStamp, "2024_1_2");
             EXPECT_EQ(page.SeqID, 1011);
             const EStoryDialogModel& m = First(page);
             EXPECT_EQ(m.TotalTime, 30);
             EXPECT_EQ(m.DialogString, "Hello");
             EXPECT_EQ(m.SpeakerID, "1101");
             // Enumerations stand in the file as integral numbers and are compared here by their
             // names in code. Writing the name into the file is an error, as the first wrong file
             // below shows.
             EXPECT_EQ(m.BGInfos, BGInfo::Texture2D);
             EXPECT_EQ(m.staticPic, "pic/s");
             EXPECT_EQ(m.BGPic, "pic/bg");
             EXPECT_EQ(m.prefabPath, "prefab/p");
             EXPECT_EQ(m.Head_path, "head/h");
             EXPECT_EQ(m.RunTalkTime, 1000);
             EXPECT_EQ(m.DestoryTime, 3000);
             EXPECT_EQ(m.ScreenShake, 2);
             EXPECT_EQ(m.Is_memory, 1);
             // The comparison covers presence, length and order at once: a list without a value,
             // or 5 before 4, would fail.
             EXPECT_EQ(m.WaitIDs, (std::vector<std::int32_t>{4, 5}));
             EXPECT_EQ(m.Dialog, 0);
             EXPECT_EQ(m.pType, EStoryDialogModel::ParagraghType::haveBranches);
             // A -1 among the targets is kept in its place and not dropped, so positions in this
             // list still match positions in the file.
             EXPECT_EQ(m.BranchTargetIds, (std::vector<std::int32_t>{7, -1}));
             EXPECT_EQ(m.UniqueID, 9);
             EXPECT_EQ(m.NextID, 10);
             EXPECT_EQ(m.ShowEffect, "fade");
             EXPECT_EQ(m.ReMark, "note");
             EXPECT_EQ(m.MusicID, "bgm_3");
             EXPECT_EQ(m.RowIndexInTheTable, 42);
             EXPECT_EQ(m.Video, "v.mp4");
             EXPECT_EQ(m.ClickTimes, 3);
             EXPECT_EQ(m.EffPos.z, 6);
             EXPECT_EQ(m.EffUrl, "fx/u");
             EXPECT_EQ(m.TextPos, 1);
             const BackgroundShowEffectParams& bg = m.pageShowEffect;
             // The exact comparison needs a field that holds a double. 0.8 has no exact binary
             // form, and a value narrowed to float would no longer equal the double 0.8. The same
             // goes for 0.1, 0.2 and 0.3 below, whereas 0.5 or 0.25 would pass in either type.
             EXPECT_EQ(bg.brightness, 0.8);
             EXPECT_EQ(bg.disappearType, DisappearType::CutInLR);
             EXPECT_EQ(bg.appearType, DisappearType::CutInTD);
             EXPECT_EQ(bg.splashCount, 3);
             EXPECT_EQ(bg.splashTime, 0.1);
             EXPECT_EQ(bg.shakeTopDownDistance, 0.2);
             EXPECT_EQ(bg.shakeLeftRightDistance, 0.3);
             EXPECT_EQ(bg.shakeTime, 0.4);
             EXPECT_EQ(bg.wordOffsetX, 5);
             EXPECT_EQ(bg.wordOffsetY, 6);
             EXPECT_EQ(bg.backgroundMusicVolume, 0.9);
             EXPECT_EQ(bg.backgroundStartEffects, (std::vector<std::string>{"a", "b"}));
             // Presence is tested before emptiness because an empty list and a missing one are
             // different results. In nested_zero.json the start effects have no value.
             EXPECT_TRUE(bg.backgroundStopEffects.has_value() && bg.backgroundStopEffects->empty());
             const EStoryDialogCharactorInfo& c = *m.AllCharactors->at(0);
             EXPECT_EQ(c.CharactorID, "1101");
             EXPECT_EQ(c.CharactorResPath, "char/1101");
             EXPECT_EQ(c.NotInShadow, 0);
             EXPECT_EQ(c.ChaLocation, EStoryDialogCharactorInfo::CharactorLocation::right);
             EXPECT_EQ(c.PosOffset.y, 2);
             EXPECT_EQ(c.modelType, EStoryDialogCharactorInfo::CharactorModelType::texture2D);
             EXPECT_EQ(c.communicationType, EStoryDialogCharactorInfo::CommunicationType::voiceCalls);
             EXPECT_EQ(c.charactorType, EStoryDialogCharactorInfo::CharactorType::monster);
             EXPECT_EQ(c.facePosition.y, -0.5);
             EXPECT_EQ(c.showEffect.disappearType, DisappearType::FadeTD);
             EXPECT_EQ(c.showEffect.fadeTime, 0.3);
             EXPECT_EQ(c.showEffect.shakeTopDownDistance, 1);
             EXPECT_EQ(c.showEffect.shakeLeftRightDistance, 2);
             EXPECT_EQ(c.showEffect.shakeTime, 0.7);
             EXPECT_EQ(c.showEffect.shakeSpeed, 9);
             // Events sit in two places: directly in the paragraph, as here, and inside its
             // tracks, as further down. The reader has to fill both.
             const PlotEventBase& custom = *m.AllEvents->at(0);
             EXPECT_EQ(custom.Type, PlotEventType::customEvent);
             EXPECT_EQ(custom.StartTime, 1);
             EXPECT_EQ(custom.EndTime, 2);
             EXPECT_FALSE(custom.Switch);
             EXPECT_EQ(custom.CustomEventData.EventType, "flash");
             EXPECT_EQ(custom.CustomEventData.Parameters->at(0).Key, "k");
             EXPECT_EQ(custom.CustomEventData.Parameters->at(0).Value, "v");
             const Track& track = *m.AllTracks->at(0);
             EXPECT_FALSE(track.Switch);
             EXPECT_EQ(track.Type, PlotEventType::audio);
             const PlotEventBase& e = *track.AllEvents->at(0);
             EXPECT_EQ(e.StartTime, 5);
             EXPECT_EQ(e.EndTime, 25);
             // An event holds its payloads side by side, so this single event yields animation,
             // audio and dialog values together, although its track is of type audio.
             EXPECT_EQ(e.AnimationData.AnimationTarget, "1101");
             EXPECT_EQ(e.AnimationData.AnimationClipID, "talk_mouth");
             EXPECT_EQ(e.AnimationData.FadeTime, 0.2);
             EXPECT_EQ(e.AnimationData.Priority, 2);
             EXPECT_EQ(e.AudioData.AudioTarget, "1102");
             EXPECT_EQ(e.AudioData.AudioClipID, "audio/cv/vo_1101_001");
             EXPECT_EQ(e.AudioData.cycle, 1);
             EXPECT_EQ(e.DialogData.DialogTarget, "1103");
         }},
    };
    // The counter is raised before each use, so the seven files become sections 5001 to 5007. A
    // number of its own keeps each case from meeting a page loaded for an earlier one.
    int seqID = 5000;
    for (const Readable& c : cases) {
        SCOPED_TRACE(c.file);
        sections.File(++seqID, c.file);
        const DialogPagePtr page = StorySectionReader::Load(seqID);
        // The check dereferences the page, so a missing page ends the whole test here and the
        // remaining files are not tried.
        ASSERT_NE(page, nullptr);
        c.check(*page);
    }
}

// One row of the table of contents that must be refused, with the part of the message that shows
// where the reader stopped.
struct Unreadable {
    const char* name;
    // The text is an owned string because some rows take it from a fixture file through Fixture
    // and others write the JSON in place.
    std::string text;
    const char* named;  // what the error must name
};

// Every row must end in a StorySectionError whose message holds both the path of the file and the
// row's fragment. Only a part of the message is compared, so its other wording may change freely.
TEST_F(StorySectionReaderTest, WrongFilesFailNamingTheFileAndTheMember) {
    // The fragments follow the nesting of the JSON, with list positions in brackets counted from
    // 0. For SeqID, 1.5 is not rounded, and 2147483648, one more than the largest signed 32-bit
    // value 2147483647, is not wrapped; both are errors.
    const Unreadable cases[] = {
        {"an enumeration as a name", qotest::StorySections::Fixture("enum_as_name.json"),
         "CDialogPage.AllDialogModels[0].BGInfos expects an integral number"},
        {"a member of the wrong kind", qotest::StorySections::Fixture("wrong_kind.json"),
         "CDialogPage.AllDialogModels[0].AllTracks[0].Switch expects true or false"},
        {"a fraction for an integer", R"({"CDialogPage": {"SeqID": 1.5}})", "CDialogPage.SeqID"},
        {"an integer past 32 bits", R"({"CDialogPage": {"SeqID": 2147483648}})", "CDialogPage.SeqID"},
        {"a text that is a number", R"({"CDialogPage": {"TimeStamp": 7}})", "CDialogPage.TimeStamp expects a string"},
        {"a list that is an object", R"({"CDialogPage": {"AllDialogModels": {}}})", "AllDialogModels expects a list"},
        {"a null paragraph", R"({"CDialogPage": {"AllDialogModels": [null]}})", "AllDialogModels[0] expects an object"},
        {"a value record that is a list", R"({"CDialogPage": {"AllDialogModels": [{"EffPos": []}]}})", "EffPos expects an object"},
        {"a root that is a list", "[]", "the root expects an object"},
        {"malformed JSON", R"({"CDialogPage": {"SeqID": )", "parse error"},
    };
    // Raised before use as above, so the ten contents become sections 6001 to 6010.
    int seqID = 6000;
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        sections.Text(++seqID, c.text);
        try {
            StorySectionReader::Load(seqID);
            // Reached only if Load returned normally. An exception of another type is not caught
            // below, so it leaves the loop and GoogleTest reports it as a failure of the test.
            ADD_FAILURE() << "read without an error";
        } catch (const StorySectionError& error) {
            const std::string text = error.what();
            // PathOf gives the expected path, so the test follows the reader if the folder
            // changes. For 6001 it is arts/storyPrefab/storyJson/6001.json.
            EXPECT_NE(text.find(StorySectionReader::PathOf(seqID)), std::string::npos) << text;
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
        }
    }
}

// The accepted side of the limits that the wrong files probe from outside, together with
// enumeration numbers that the reader passes through unchecked.
TEST_F(StorySectionReaderTest, NumbersReadWithinTheirRulesAndOddEnumerationsAreKept) {
    // -2147483648 is the smallest signed 32-bit value and is still accepted. TotalTime 1.0 counts
    // as an integer because it has no fraction, and FadeTime takes the integer 2 although it holds
    // fractions.
    sections.Text(7001, R"({"CDialogPage": {"SeqID": -2147483648, "AllDialogModels": [{"BGInfos": 99, "TotalTime": 1.0,
                           "AllEvents": [{"Type": 17, "AnimationData": {"FadeTime": 2}}]}]}})");
    const DialogPagePtr page = StorySectionReader::Load(7001);
    ASSERT_NE(page, nullptr);
    // The literal 2147483648 does not fit a 32-bit int, so it takes a wider type before the minus
    // applies, and the comparison is made exactly in that type.
    EXPECT_EQ(page->SeqID, -2147483648);
    // The number is not checked against the enumeration's names, here or for Type 17 below. Code
    // that switches on these values must therefore cope with one it does not know.
    EXPECT_EQ(static_cast<int>(First(*page).BGInfos), 99);
    EXPECT_EQ(First(*page).TotalTime, 1);
    EXPECT_EQ(static_cast<int>(First(*page).AllEvents->at(0)->Type), 17);
    EXPECT_EQ(First(*page).AllEvents->at(0)->AnimationData.FadeTime, 2.0);
}

TEST_F(StorySectionReaderTest, ASectionThatDoesNotLoadIsNone) {
    // Nothing was registered under 8001 in this test. A section that cannot be found gives null
    // and no StorySectionError, so callers need a null check besides a catch.
    EXPECT_EQ(StorySectionReader::Load(8001), nullptr);
    // A null page also counts as no section, whereas a null paragraph inside the list is an error
    // in the test of wrong files.
    sections.Text(8002, R"({"CDialogPage": null})");
    EXPECT_EQ(StorySectionReader::Load(8002), nullptr);
    EXPECT_EQ(StorySectionReader::PathOf(1011), "arts/storyPrefab/storyJson/1011.json");
}

}  // namespace
