// The small operations on story records: lookups and their error texts, ids, track kinds by clip
// name, speakers from voice clip paths, seamless events, copies that share or copy records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Debug.h"
#include "engine/support/LogRecorder.h"
#include "story/data/DialogPage.h"
#include "story/data/EnumTypeParser.h"

namespace {
using namespace EStory;

// Everything but the id keeps its default. The synchronize test depends on two of these defaults,
// the text "null" and a total time of 60.
DialogModelPtr Paragraph(int uniqueID) {
    auto model = std::make_shared<EStoryDialogModel>();
    model->UniqueID = uniqueID;
    return model;
}

// Target and clip are written to both the animation and the audio data, whatever the type, so one
// helper serves both kinds and the code under test picks the part that fits. The dialog and custom
// event data stay at their defaults.
PlotEventPtr Event(PlotEventType type, int start, int end, const std::string& target = "", const std::string& clip = "") {
    auto event = std::make_shared<PlotEventBase>();
    event->Type = type;
    event->StartTime = start;
    event->EndTime = end;
    event->AnimationData.AnimationTarget = target;
    event->AnimationData.AnimationClipID = clip;
    event->AudioData.AudioTarget = target;
    event->AudioData.AudioClipID = clip;
    return event;
}

// The recorder is a member, so each test has its own and sees only the texts logged during that
// test. Several tests provoke errors on purpose; console output is switched off to keep them out
// of the test run's output, and the recorder still receives them.
class StoryRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetConsoleEnabled(false); }
    engine::testing::LogRecorder log;
};

// GetModel takes a position in the list, not a unique id: index 1 gives the paragraph with id 2.
// With two paragraphs 0 and 1 are valid, so 2 and -1 are refused with that range in the text. A
// list that is absent altogether has its own message.
TEST_F(StoryRecordsTest, GetModelLogsWhyItGivesNone) {
    DialogPage page;
    page.AllDialogModels = std::vector<DialogModelPtr>{Paragraph(1), Paragraph(2)};
    EXPECT_EQ(page.GetModel(1)->UniqueID, 2);
    EXPECT_EQ(page.GetModel(2), nullptr);
    EXPECT_EQ(page.GetModel(-1), nullptr);
    page.AllDialogModels.reset();
    EXPECT_EQ(page.GetModel(0), nullptr);
    EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"Invalid key: 2. Index must be between 0 and 1",
                                                                            "Invalid key: -1. Index must be between 0 and 1",
                                                                            "AllDialogModels is null"}));
}

TEST_F(StoryRecordsTest, SectionLookups) {
    DialogPage page;
    const auto a = Paragraph(1);
    const auto b = Paragraph(2);
    const auto c = Paragraph(4);
    b->pType = EStoryDialogModel::ParagraghType::haveBranches;
    // Branch targets are unique ids, not positions: the 4 points at c, which stands at index 2.
    b->BranchTargetIds = std::vector<std::int32_t>{4};
    page.AllDialogModels = std::vector<DialogModelPtr>{a, b, c};
    // The ids in use are 1, 2 and 4, and the new one is 3, which fills the gap, not 5, one above
    // the highest. A page without paragraphs starts at 1.
    EXPECT_EQ(page.GetNewUniqueID(), 3);
    EXPECT_EQ(DialogPage{}.GetNewUniqueID(), 1);
    EXPECT_EQ(page.GetNextDialogModel(0), b);
    EXPECT_EQ(page.GetNextDialogModel(2), nullptr);
    // Despite its name this gives the position of the next paragraph as text. After index 1 comes
    // index 2, hence "2", although the unique id there is 4. After the last paragraph the text is
    // empty.
    EXPECT_EQ(page.GetNextDialogModelID(1), "2");
    EXPECT_EQ(page.GetNextDialogModelID(2), "");
    EXPECT_EQ(page.GetModelKey(c.get()), 2);
    // The key is found by comparing pointers. A new paragraph with the same id 4 is another
    // object, so it gives -1; use GetModelWithUniqueId to search by id.
    EXPECT_EQ(page.GetModelKey(Paragraph(4).get()), -1);
    EXPECT_EQ(page.GetModelWithUniqueId(4), c);
    EXPECT_EQ(page.GetModelWithUniqueId(3), nullptr);
    EXPECT_EQ(page.GetCurrentBranchParentModel(2), b);
    EXPECT_EQ(page.GetCurrentBranchParentModel(0), nullptr);
    EXPECT_TRUE(page.IsBranchFirstModel(2, 4));
    EXPECT_FALSE(page.IsBranchFirstModel(2, 1));
}

TEST_F(StoryRecordsTest, TrackKindsByClipName) {
    // The order of the checks shows in "mouth_eye", which is a mouth clip because mouth is tested
    // before eye. Mouth may stand at the end of a name, but "red_blush_x" does not count as blush.
    // "eyebrow" falls under eye, and whatever matches nothing, the empty name included, is body.
    const std::pair<const char*, Track::TrackType> cases[] = {
        {"talk_mouth", Track::TrackType::animation_mouth}, {"eye_close", Track::TrackType::animation_eye},
        {"mouth_eye", Track::TrackType::animation_mouth},  {"blush", Track::TrackType::animation_blush},
        {"red_blush_x", Track::TrackType::animation_body}, {"eyebrow", Track::TrackType::animation_eye},
        {"showidle", Track::TrackType::animation_body},    {"", Track::TrackType::animation_body},
    };
    for (const auto& [clip, kind] : cases) EXPECT_EQ(Track::GetCorrespondingTrackType(clip), kind) << clip;

    Track track;
    EXPECT_EQ(track.GetTrackType(), Track::TrackType::none);
    const std::pair<PlotEventType, Track::TrackType> kinds[] = {
        {PlotEventType::audio, Track::TrackType::audio},
        {PlotEventType::dialog, Track::TrackType::dialog},
        {PlotEventType::customEvent, Track::TrackType::customEvent},
        {PlotEventType::animationTexture2D, Track::TrackType::animation_eye},
        {PlotEventType::none, Track::TrackType::none},
    };
    // The kind of a track comes from its event. For animationTexture2D the clip name decides as
    // well, so "eye_close" gives the eye track; the other types in the table ignore it.
    for (const auto& [type, kind] : kinds) {
        track.AllEvents = std::vector<PlotEventPtr>{Event(type, 0, 10, "1101", "eye_close")};
        EXPECT_EQ(track.GetTrackType(), kind);
    }
    // The track still holds the event from the last pass, whose type is none, and the character is
    // found all the same.
    EXPECT_EQ(track.GetCharacterID(), "1101");
}

TEST_F(StoryRecordsTest, SpeakersFromVoiceClips) {
    // The speaker is the text between the first two underscores after the last slash:
    // "audio/cv/vo_1101_001" gives 1101. Without a slash, with fewer than two underscores there,
    // or with nothing between them the result is empty. In "a/x_/b" the underscore lies in a
    // folder name and does not count.
    const std::pair<const char*, const char*> cases[] = {
        {"audio/cv/vo_1101_001", "1101"}, {"vo_1101_001", ""}, {"audio/cv/vo1101", ""}, {"audio/cv/vo_1101", ""},
        {"a/x_/b", ""},                   {"a/vo__1", ""},
    };
    for (const auto& [clip, speaker] : cases) {
        AudioEvent audio;
        audio.AudioClipID = clip;
        EXPECT_EQ(audio.GetAudioTargetFromClipID(), speaker) << clip;
    }

    Track track;
    // A track without events counts as a character track, since no event speaks against it.
    EXPECT_TRUE(track.IsCharacterAudioTrack());
    // One event has a speaker in its clip name and the other a target set directly; either is
    // enough. The "sfx/boom" event added below has neither, and that one event turns the answer
    // for the whole track to false.
    track.AllEvents = std::vector<PlotEventPtr>{Event(PlotEventType::audio, 0, 10, "", "audio/cv/vo_1101_001"),
                                                Event(PlotEventType::audio, 10, 20, "1102", "sfx")};
    EXPECT_TRUE(track.IsCharacterAudioTrack());
    track.AllEvents->push_back(Event(PlotEventType::audio, 20, 30, "", "sfx/boom"));
    EXPECT_FALSE(track.IsCharacterAudioTrack());
    // A target does not help when the clip id is empty.
    track.AllEvents = std::vector<PlotEventPtr>{Event(PlotEventType::audio, 0, 10, "1101", "")};
    EXPECT_FALSE(track.IsCharacterAudioTrack());
}

TEST_F(StoryRecordsTest, SeamlessEvents) {
    const auto audio = Event(PlotEventType::audio, 0, 20, "1101");
    const auto anim = Event(PlotEventType::animation, 0, 20, "1101", "a_mouth");
    struct Case {
        const char* name;
        PlotEventPtr first;
        PlotEventPtr next;
        bool seamless;
    };
    auto off = Event(PlotEventType::audio, 20, 30, "1101");
    // The case differs from the others only if Switch is on by default, as it is in the audio
    // event it is compared with.
    off->Switch = false;
    const Case cases[] = {
        {"audio, other target", audio, Event(PlotEventType::audio, 20, 30, "9999"), true},
        {"audio, a gap", audio, Event(PlotEventType::audio, 21, 30, "1101"), false},
        {"audio, other switch", audio, off, false},
        {"other kind", audio, Event(PlotEventType::animation, 20, 30, "1101"), false},
        {"animation, same target", anim, Event(PlotEventType::animation, 20, 30, "1101", "b_mouth"), true},
        {"animation, other target", anim, Event(PlotEventType::animation, 20, 30, "1102", "b_mouth"), false},
        {"no next", anim, nullptr, false},
    };
    // Events are seamless when the next one has the same type and switch and starts exactly where
    // the first ends: 20 after 20 fits, 21 leaves a gap. Audio ignores the target, while animation
    // requires the same one but allows another clip. A null next event is accepted and gives
    // false.
    for (const Case& c : cases) EXPECT_EQ(c.first->WithSeamlessEvent(c.next.get()), c.seamless) << c.name;
}

TEST_F(StoryRecordsTest, ParagraphCopySharesRecordsEventCopyCopiesPayloads) {
    EStoryDialogModel source;
    source.TotalTime = 33;
    source.DialogString = "hi";
    source.UniqueID = 8;
    source.NextID = 9;
    source.RowIndexInTheTable = 4;
    source.MusicID = "bgm";
    source.BranchTargetIds = std::vector<std::int32_t>{3};
    source.AllCharactors = std::vector<CharactorPtr>{std::make_shared<EStoryDialogCharactorInfo>()};
    source.AllEvents = std::vector<PlotEventPtr>{Event(PlotEventType::audio, 0, 5)};
    source.AllTracks = std::vector<TrackPtr>{std::make_shared<Track>()};
    // The copy takes over times, texts and links but not identity: the unique id becomes -1, the
    // music "0" and the track list empty.
    const auto copy = source.Copy();
    EXPECT_EQ(copy->TotalTime, 33);
    EXPECT_EQ(copy->DialogString, "hi");
    EXPECT_EQ(copy->NextID, 9);
    EXPECT_EQ(copy->RowIndexInTheTable, 4);
    EXPECT_EQ(copy->UniqueID, -1);
    EXPECT_EQ(copy->MusicID, "0");
    EXPECT_TRUE(copy->AllTracks->empty());
    EXPECT_EQ(copy->BranchTargetIds, source.BranchTargetIds);
    EXPECT_EQ(copy->AllCharactors->at(0), source.AllCharactors->at(0));
    EXPECT_EQ(copy->AllEvents->at(0), source.AllEvents->at(0));
    // The lists are separate although their entries are shared. Clearing the copy's list leaves
    // the source with its event, but a change made inside a shared event would show in both
    // paragraphs.
    copy->AllEvents->clear();
    EXPECT_EQ(source.AllEvents->size(), 1u);

    PlotEventBase event;
    event.Type = PlotEventType::customEvent;
    event.StartTime = 3;
    event.EndTime = 4;
    event.Switch = false;
    event.AnimationData = AnimationModel3DEvent{};  // absent texts
    event.AnimationData.FadeTime = 0.5;
    event.AudioData = AudioEvent{};
    event.DialogData = DialogEvent{};
    // Both the event type and the value of the parameter are absent. Copy turns absent texts into
    // empty ones, even inside parameter groups, while numbers such as the fade time of 0.5 come
    // through unchanged.
    event.CustomEventData = CustomEvent{std::nullopt, std::vector<ParameterGroup>{{"k", std::nullopt}}};
    const auto copied = event.Copy();
    EXPECT_EQ(copied->Type, PlotEventType::customEvent);
    EXPECT_EQ(copied->StartTime, 3);
    EXPECT_EQ(copied->EndTime, 4);
    EXPECT_FALSE(copied->Switch);
    EXPECT_EQ(copied->AnimationData.AnimationTarget, "");
    EXPECT_EQ(copied->AnimationData.FadeTime, 0.5);
    EXPECT_EQ(copied->AudioData.AudioClipID, "");
    EXPECT_EQ(copied->DialogData.DialogTarget, "");
    EXPECT_EQ(copied->CustomEventData.EventType, "");
    EXPECT_EQ(copied->CustomEventData.Parameters->at(0).Value, "");

    Track track;
    track.AllEvents = std::vector<PlotEventPtr>{std::make_shared<PlotEventBase>(event)};
    const auto trackCopy = track.Copy();
    // Unlike a paragraph, a track copies its events as well: the pointers differ and the start
    // time is the same, so editing the copy leaves the original alone.
    EXPECT_NE(trackCopy->AllEvents->at(0), track.AllEvents->at(0));
    EXPECT_EQ(trackCopy->AllEvents->at(0)->StartTime, 3);
}

TEST_F(StoryRecordsTest, SynchronizeTakesTheEditedValues) {
    DialogPage page;
    const auto a = Paragraph(5);
    const auto b = Paragraph(6);
    page.AllDialogModels = std::vector<DialogModelPtr>{a, b};
    EStoryDialogModel edited;
    edited.UniqueID = 5;
    edited.TotalTime = 12;
    edited.ReMark = "r";
    edited.DialogString = "not taken";
    // The paragraph is chosen by unique id, 5 here, so b keeps its time of 60. Total time and
    // remark are taken over and the dialogue text is not. The result is -1 even though a match was
    // found and updated, so it cannot be read as a failure.
    EXPECT_EQ(page.Synchronize(edited), -1);
    EXPECT_EQ(a->TotalTime, 12);
    EXPECT_EQ(a->ReMark, "r");
    EXPECT_EQ(a->DialogString, "null");
    EXPECT_EQ(b->TotalTime, 60);
    const auto kept = std::make_shared<Track>();
    a->AllTracks = std::vector<TrackPtr>{kept};
    a->Synchronize(edited);
    // The edited paragraph was given no tracks, and the existing one stays in place as the same
    // object.
    EXPECT_EQ(a->AllTracks->at(0), kept);
}

TEST_F(StoryRecordsTest, CharactersOfAParagraph) {
    EStoryDialogModel model;
    for (const char* id : {"1101", "1102", "1103"}) {
        auto character = std::make_shared<EStoryDialogCharactorInfo>();
        character->CharactorID = id;
        model.AllCharactors->push_back(character);
    }
    // The result is a position, not a yes or no: the first character gives 0, so compare with -1
    // to test for absence.
    EXPECT_EQ(model.ContainsCharactor("1102"), 1);
    EXPECT_EQ(model.ContainsCharactor("9"), -1);
    // Removal works by id or by position, depending on the argument type. Position 7 is out of
    // range and changes nothing. After 1102 has gone, position 0 is 1101, which leaves 1103.
    model.RemoveCharactor("1102");
    model.RemoveCharactor(7);
    EXPECT_EQ(model.GetAllCharacterIDs(), (std::vector<std::string>{"1101", "1103"}));
    model.RemoveCharactor(0);
    EXPECT_EQ(model.AllSelectChaIDs(), (std::vector<std::string>{"1103"}));
    // -1 is the id that a copied paragraph carries, and it matches nothing, so paragraphs without
    // an id of their own are not taken for the same one.
    EXPECT_TRUE(model.IsTheSame(-1) == false && EStoryDialogModel{}.IsTheSame(-1) == false);
    model.UniqueID = 4;
    EXPECT_TRUE(model.IsTheSame(4));
}

TEST_F(StoryRecordsTest, EnumerationTables) {
    // The table is indexed by the numeric value of BGInfo, from 0 to 16. Its order must follow
    // that enumeration, and a new value there needs an entry here and a higher loop bound.
    const PlotEventType kinds[] = {PlotEventType::none,      PlotEventType::animation,          PlotEventType::dialog,
                                   PlotEventType::customEvent, PlotEventType::animationTexture2D, PlotEventType::customEvent,
                                   PlotEventType::animation, PlotEventType::animation,          PlotEventType::dialog,
                                   PlotEventType::dialog,    PlotEventType::customEvent,        PlotEventType::animationTexture2D,
                                   PlotEventType::animationModel2D, PlotEventType::audio,       PlotEventType::audio,
                                   PlotEventType::audio,     PlotEventType::none};
    for (int i = 0; i <= 16; ++i) EXPECT_EQ(EnumTypeParser::GetPlotEventType(static_cast<BGInfo>(i)), kinds[i]) << i;

    using C = EStoryDialogCharactorInfo;
    EXPECT_EQ(C::GetModelType(BGInfo::Model3D), C::CharactorModelType::model3D);
    EXPECT_EQ(C::GetModelType(BGInfo::Texture2D), C::CharactorModelType::texture2D);
    EXPECT_EQ(C::GetModelType(BGInfo::Model2D), C::CharactorModelType::model2D);
    // Kinds without a model type of their own fall back to model3D, as Video does.
    EXPECT_EQ(C::GetModelType(BGInfo::Video), C::CharactorModelType::model3D);
    // The cell arrives as text. "-1" means none, but the unknown "3" falls back to normal, not to
    // none.
    const std::pair<const char*, C::CommunicationType> cells[] = {{"-1", C::CommunicationType::none},
                                                                   {"0", C::CommunicationType::normal},
                                                                   {"1", C::CommunicationType::vidioCall},
                                                                   {"2", C::CommunicationType::voiceCalls},
                                                                   {"3", C::CommunicationType::normal}};
    for (const auto& [cell, type] : cells) EXPECT_EQ(C::GetCharactorEffectType(cell), type) << cell;

    EXPECT_EQ(EStoryDialogModel::GetBGInfoName(BGInfo::Model3D), "3D模型立绘");
    EXPECT_EQ(EStoryDialogModel::GetBGInfoName(BGInfo::Model2D), "2D模型立绘");
    EXPECT_EQ(EStoryDialogModel::GetBGInfoName(BGInfo::none), "空");
    EXPECT_EQ(EStoryDialogModel::GetBGInfoName(BGInfo::Audio), "空");

    EXPECT_TRUE(Vector2_Double(0.0f, 0.0f).EqualZero());
    EXPECT_FALSE(Vector2_Double(0.0f, 0.5f).EqualZero());
    // Only the third component differs from zero, and it is negative, so every component has to be
    // compared and a sum or a test for values above zero is not enough.
    EXPECT_FALSE((EVector3_Double{0, 0, -1}).EqualZero());
}

}  // namespace
