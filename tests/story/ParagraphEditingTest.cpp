// The authoring tools' paragraph editing: characters added by toggle, one by one and from
// parallel workbook arrays (short arrays and mismatch messages), default and legal stage
// positions, clips laid out in slots and onto tracks, events inserted by start, audio tracks,
// and a new paragraph on the edited section.
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/text/FormatException.h"
#include "story/data/EStoryDialogModel.h"
#include "story/player/DialogTaskPageCtr.h"
#include "story/support/StorySettings.h"

namespace {
using EStory::BGInfo;
using EStory::EStoryDialogModel;
using EStory::PlotEventType;
using EStory::Track;
using Info = EStory::EStoryDialogCharactorInfo;
using Location = Info::CharactorLocation;
using Model = Info::CharactorModelType;

// Id 3001 is listed as an NPC and has a face position, while 1101 is in neither list. That is how
// the tests tell settings-driven values from defaults. The length 90 differs from the 60 a
// paragraph is constructed with, so the last test can see which one was used.
constexpr const char* kSettings = R"({"TrackDefaultTime": 90, "All_NPC_IDs": ["3001"],
    "Texture2DModelConfigDatas": [{"modelID": "3001", "facePosition": [12, 34]}]})";

// Keeps the story settings in place for the whole of each test and offers two helpers that flatten
// a paragraph into values that compare in one line.
class ParagraphEditingTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The settings are built here rather than with the fixture, so that the scene's own SetUp
        // has finished first.
        settings.emplace(kSettings);
    }
    static std::vector<Location> Locations(const EStoryDialogModel& model) {
        std::vector<Location> locations;
        for (const auto& character : EStory::Items(model.AllCharactors)) locations.push_back(character->ChaLocation);
        return locations;
    }
    // "target clip start-end priority" per event, per track.
    static std::vector<std::vector<std::string>> Lanes(const EStoryDialogModel& model) {
        // A track without events still yields an empty lane, so lane indexes match the indexes in
        // AllTracks.
        std::vector<std::vector<std::string>> lanes;
        for (const auto& track : EStory::Items(model.AllTracks)) {
            auto& lane = lanes.emplace_back();
            for (const auto& event : EStory::Items(track->AllEvents)) {
                lane.push_back(EStory::TextOr(event->AnimationData.AnimationTarget) + " " + EStory::TextOr(event->AnimationData.AnimationClipID) +
                               " " + std::to_string(event->StartTime) + "-" + std::to_string(event->EndTime) + " " +
                               std::to_string(event->AnimationData.Priority));
            }
        }
        return lanes;
    }

    // Optional only to delay construction until SetUp; it holds a value while a test body runs.
    std::optional<qotest::StorySettings> settings;
};

TEST_F(ParagraphEditingTest, TheToggleAddsACharacterFromTheSettingsAndRemovesItAgain) {
    // Maps the paragraph's background kind to the model type a new character receives. Video has
    // no model type of its own in this table and falls to model3D.
    const struct {
        BGInfo kind;
        Model model;
    } kinds[] = {{BGInfo::Model3D, Model::model3D}, {BGInfo::Texture2D, Model::texture2D},
                 {BGInfo::Model2D, Model::model2D}, {BGInfo::Video, Model::model3D}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        EStoryDialogModel model;
        model.BGInfos = k.kind;
        // This character stays throughout, so removing the other one can be seen to leave the rest
        // alone. Its id is not among the NPC ids, which makes it a hero.
        model.CheckAddCharactorID("1101", Location::left);
        EXPECT_EQ(model.CheckAddCharactorID("3001", Location::right), 1);
        // Refers to the character inside the list, so the checks through it must come before the
        // toggle that removes that character.
        const auto& added = *model.AllCharactors->back();
        EXPECT_EQ(added.CharactorID, "3001");
        EXPECT_EQ(added.ChaLocation, Location::right);
        EXPECT_EQ(added.modelType, k.model);
        EXPECT_EQ(added.charactorType, Info::CharactorType::npc);
        EXPECT_EQ(added.facePosition.x, 12);
        EXPECT_EQ(added.facePosition.y, 34);
        EXPECT_EQ(added.NotInShadow, 1) << "the rest at their defaults";
        // The id alone decides the removal: the character stands at the right, the call says
        // middle, and it is still taken out.
        EXPECT_EQ(model.CheckAddCharactorID("3001", Location::middle), -1);
        EXPECT_EQ(model.GetAllCharacterIDs(), std::vector<std::string>{"1101"}) << "as it was";
        EXPECT_EQ(model.AllCharactors->front()->charactorType, Info::CharactorType::hero);
    }
}

TEST_F(ParagraphEditingTest, AddingACharacterReadsItsWorkbookCells) {
    EStoryDialogModel model;
    model.BGInfos = BGInfo::Texture2D;
    // The text cells are converted on the way in: "0" becomes NotInShadow 0, 1.5 becomes the shake
    // time, and "2" selects voiceCalls. Unlike the toggle, this call does not look for the id
    // first.
    model.AddCharactorID("2201", Location::middle, "", "0", 1.5, "2");
    model.AddCharactorID("2201", Location::left, "arts/own.png", "-3", 0, "-1");
    ASSERT_EQ(EStory::Items(model.AllCharactors).size(), 2u) << "a present id is added again";
    const Info& first = *model.AllCharactors->at(0);
    // An empty path cell on a Texture2D paragraph is filled from the id, which serves as both
    // folder and file name. The second character shows that a given path is kept.
    EXPECT_EQ(first.CharactorResPath, "arts/storyPrefab/expression/2201/2201.png");
    EXPECT_EQ(first.NotInShadow, 0);
    EXPECT_EQ(first.communicationType, Info::CommunicationType::voiceCalls);
    EXPECT_EQ(first.modelType, Model::texture2D);
    EXPECT_EQ(first.showEffect.shakeTime, 1.5);
    EXPECT_EQ(first.showEffect.fadeTime, 0);
    const Info& second = *model.AllCharactors->at(1);
    EXPECT_EQ(second.CharactorResPath, "arts/own.png");
    // The cell is kept as a whole number, not reduced to on or off, so "-3" arrives as -3.
    EXPECT_EQ(second.NotInShadow, -3);
    EXPECT_EQ(second.communicationType, Info::CommunicationType::none);

    EStoryDialogModel model3D;
    // Spaces around the number are accepted.
    model3D.AddCharactorID("2201", Location::middle, "", " 1 ", 0, "0");
    EXPECT_EQ(model3D.AllCharactors->at(0)->CharactorResPath, "") << "only 2D pictures get a path";
    // None of these is a whole 32-bit number: empty text, a word, a decimal point, a trailing
    // letter, and a value beyond 2147483647. The size check shows that the exception comes before
    // the list is changed, so no half-filled character is left behind.
    for (const char* dim : {"", "dark", "1.0", "1x", "99999999999"}) {
        SCOPED_TRACE(dim);
        EXPECT_THROW(model3D.AddCharactorID("2202", Location::left, "", dim, 0, "0"), engine::FormatException);
        EXPECT_EQ(EStory::Items(model3D.AllCharactors).size(), 1u);
    }
}

TEST_F(ParagraphEditingTest, WorkbookArraysFillShortEntriesWithDefaultsAndReportCountMismatches) {
    engine::testing::LogRecorder log;
    EStoryDialogModel model;
    // Placed beforehand so that the third id of the array call is already present.
    model.CheckAddCharactorID("1103", Location::left);
    model.AddCharactorIDs({"1101", "1102", "1103"}, std::vector<Location>{Location::right}, std::vector<std::string>{"a.png"},
                          std::vector<std::string>{"0"}, std::vector<double>{2}, std::vector<std::string>{"1", "2"});
    // Two arrays are compared with the number of ids given, 3, which includes the id that is
    // skipped later: the brightness cells (1) and the last array (2). The locations, paths and
    // shake times are just as short but raise no message. The mismatch does not stop the adding.
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{
                  "报错：角色暗亮设置错误，角色数量必须等于暗亮设置数量，请检查Excel表格，当前角色数量 ：3， 暗亮设置数： 1",
                  "报错：角色效果设置错误，角色数量必须等于暗亮设置数量，请检查Excel表格，当前角色数量 ：3， 效果设置数： 2"}));
    ASSERT_EQ(model.GetAllCharacterIDs(), (std::vector<std::string>{"1103", "1101", "1102"})) << "a present id is skipped";
    const Info& full = *model.AllCharactors->at(1);
    EXPECT_EQ(full.ChaLocation, Location::right);
    EXPECT_EQ(full.CharactorResPath, "a.png");
    EXPECT_EQ(full.NotInShadow, 0);
    EXPECT_EQ(full.showEffect.shakeTime, 2);
    EXPECT_EQ(full.communicationType, Info::CommunicationType::vidioCall);
    // The second id is past the end of the arrays of length 1 and gets their defaults. The last
    // array still has an entry for it, "2", which gives voiceCalls.
    const Info& defaults = *model.AllCharactors->at(2);
    EXPECT_EQ(defaults.ChaLocation, Location::none);
    EXPECT_EQ(defaults.CharactorResPath, "");
    EXPECT_EQ(defaults.NotInShadow, 1);
    EXPECT_EQ(defaults.showEffect.shakeTime, 0);
    EXPECT_EQ(defaults.communicationType, Info::CommunicationType::voiceCalls);

    EStoryDialogModel absent;
    absent.AddCharactorIDs({"1101"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The recorder is the one from the first half, so a count still at 2 means this call logged
    // nothing.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u) << "absent arrays are no mismatch";
    const Info& fromNothing = *absent.AllCharactors->at(0);
    EXPECT_EQ(fromNothing.ChaLocation, Location::none);
    EXPECT_EQ(fromNothing.NotInShadow, 1);
    // With no array to read, the communication type is normal.
    EXPECT_EQ(fromNothing.communicationType, Info::CommunicationType::normal);
}

TEST_F(ParagraphEditingTest, DefaultPositionsAndTheirLegality) {
    // Layouts exist for one to three characters; with four, all come out at none.
    const struct {
        int count;
        std::vector<Location> positions;
    } layouts[] = {{1, {Location::middle}},
                   {2, {Location::left, Location::right}},
                   {3, {Location::left, Location::middle, Location::right}},
                   {4, {Location::none, Location::none, Location::none, Location::none}}};
    for (const auto& layout : layouts) {
        EStoryDialogModel model;
        // The ids "0", "1" and so on differ, so the toggle adds each time and does not remove.
        // Starting at none means that any place found afterwards came from the layout call.
        for (int i = 0; i < layout.count; ++i) model.CheckAddCharactorID(std::to_string(i), Location::none);
        model.MakeCharacterDefaultPos();
        EXPECT_EQ(Locations(model), layout.positions) << layout.count;
    }

    using M = Model;
    // List order counts. A 2D character followed by a 3D one may share the middle, but the reverse
    // order may not. In the last row the first and third characters both stand at the left, yet it
    // is legal because the one between them stands elsewhere.
    const struct {
        const char* name;
        std::vector<std::pair<M, Location>> characters;
        bool legal;
    } stages[] = {
        {"nobody", {}, true},
        {"one without a place", {{M::model2D, Location::none}}, false},
        {"two 3D in the middle", {{M::model3D, Location::middle}, {M::model3D, Location::middle}}, false},
        {"2D first, then 3D in the middle", {{M::texture2D, Location::middle}, {M::model3D, Location::middle}}, true},
        {"3D first, then 2D in the middle", {{M::model3D, Location::middle}, {M::model2D, Location::middle}}, false},
        {"3D apart, only neighbours compared", {{M::model3D, Location::left}, {M::model3D, Location::right}, {M::model3D, Location::left}}, true},
    };
    for (const auto& s : stages) {
        EStoryDialogModel model;
        // Makes the "nobody" case an empty list rather than an unset one.
        model.AllCharactors.emplace();
        for (const auto& [kind, location] : s.characters) {
            // Characters are built by hand because a stage here mixes model types, whereas the
            // toggle takes one type from the paragraph's background.
            auto character = std::make_shared<Info>();
            character->modelType = kind;
            character->ChaLocation = location;
            model.AllCharactors->push_back(character);
        }
        EXPECT_EQ(model.IsLegalCharacterPos(), s.legal) << s.name;
    }
}

TEST_F(ParagraphEditingTest, ClipsTakeEqualSlotsAndJoinTheCharactersTracksOfTheirKind) {
    EStoryDialogModel model;
    // The slot numbers below depend on this length, so the test stops if the default changes.
    ASSERT_EQ(model.TotalTime, 60);
    // Three names share 60 ticks, 20 each. The blank one is dropped and "nod" moves up to 20-40,
    // but it keeps priority 5 from its own place in the array instead of sliding to 4.
    model.AddAnimationClips("1101", std::vector<std::string>{"wave", " ", "nod"}, std::vector<std::int32_t>{3, 4, 5}, BGInfo::Model3D);
    EXPECT_EQ(Lanes(model), (std::vector<std::vector<std::string>>{{"1101 wave 0-20 3", "1101 nod 20-40 5"}}))
        << "the blank name counts for the slot length and takes no slot";
    EXPECT_EQ(model.AllTracks->at(0)->AllEvents->at(0)->Type, PlotEventType::animation);

    // Two names get 30 ticks each. "talk_mouth" opens a separate mouth track, while "bow" joins
    // the existing body track at 30-60 although "nod" runs until 40: overlaps are not prevented.
    // Without a priority array the priority is 0.
    model.AddAnimationClips("1101", std::vector<std::string>{"talk_mouth", "bow"}, std::nullopt, BGInfo::Model3D);
    model.AddAnimationClips("1102", std::vector<std::string>{"bow"}, std::nullopt, BGInfo::Model3D);
    // Neither an unset nor an empty list of names adds a track.
    model.AddAnimationClips("1102", std::nullopt, std::nullopt, BGInfo::Model3D);
    model.AddAnimationClips("1102", std::vector<std::string>{}, std::nullopt, BGInfo::Model3D);
    EXPECT_EQ(Lanes(model), (std::vector<std::vector<std::string>>{
                                {"1101 wave 0-20 3", "1101 nod 20-40 5", "1101 bow 30-60 0"},
                                {"1101 talk_mouth 0-30 0"},
                                {"1102 bow 0-60 0"}}));

    // Gives 1101 a second body track, at index 3, to show that adding does not stop at the first
    // match.
    model.AllTracks->push_back(model.AllTracks->at(0)->Copy());
    model.AddAnimationClip("1101", "jump", 1, 2, 7, BGInfo::Texture2D);
    const auto lanes = Lanes(model);
    EXPECT_EQ(lanes[0].back(), "1101 jump 1-2 7");
    EXPECT_EQ(lanes[3].back(), "1101 jump 1-2 7") << "every matching track gets the clip";
    // The event type follows the kind passed in this call, even though the track already holds 3D
    // events. The mouth track at index 1 is not touched.
    EXPECT_EQ(model.AllTracks->at(0)->AllEvents->back()->Type, PlotEventType::animationTexture2D);
    EXPECT_EQ(lanes[1].size(), 1u);
}

TEST_F(ParagraphEditingTest, AnEventCopyGoesBeforeTheFirstLaterStart) {
    Track track;
    // With no event to copy there is nothing to insert, so the result is null and the list stays
    // empty.
    EXPECT_EQ(track.AddEventAt(5), nullptr);
    EXPECT_TRUE(track.AllEvents->empty());
    track.AddAnimationClip("1101", "wave", 10, 12, 0, BGInfo::Model3D);
    track.AddAnimationClip("1101", "nod", 20, 33, 0, BGInfo::Model3D);
    // Each insertion copies whichever event is last at that moment. At 15 and 40 that is "nod"
    // 20-33; at 0 it is the copy just appended at 40, whose end is still 33, hence 0-33.
    const auto between = track.AddEventAt(15);
    const auto last = track.AddEventAt(40);
    const auto first = track.AddEventAt(0);
    std::vector<std::string> order;
    for (const auto& event : *track.AllEvents) {
        order.push_back(*event->AnimationData.AnimationClipID + " " + std::to_string(event->StartTime) + "-" + std::to_string(event->EndTime));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"nod 0-33", "wave 10-12", "nod 15-33", "nod 20-33", "nod 40-33"}))
        << "each a copy of the last event, its end kept";
    EXPECT_EQ(track.AllEvents->at(2), between);
    EXPECT_EQ(track.AllEvents->at(4), last);
    EXPECT_EQ(track.AllEvents->at(0), first);
    EXPECT_EQ(track.AddEventAt(20), track.AllEvents->at(4)) << "after the event that starts at the same tick";
}

TEST_F(ParagraphEditingTest, AnAudioTrackHasOneEventPerClip) {
    // All clips get the same start and end; the time is not divided among them as it is for
    // animation clips.
    const auto track = Track::AddAudioTrack({"audio/cv/vo_1101_001", "audio/cv/vo_1101_002"}, 5, 25);
    ASSERT_EQ(track->AllEvents->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& event = *track->AllEvents->at(i);
        EXPECT_EQ(event.Type, PlotEventType::audio);
        EXPECT_EQ(event.AudioData.AudioClipID, "audio/cv/vo_1101_00" + std::to_string(i + 1));
        EXPECT_EQ(event.StartTime, 5);
        EXPECT_EQ(event.EndTime, 25);
    }
    EXPECT_EQ(track->GetTrackType(), Track::TrackType::audio);
    // No clips still gives a track, with an empty list instead of an unset one.
    EXPECT_TRUE(Track::AddAudioTrack({}, 0, 1)->AllEvents->empty());
}

TEST_F(ParagraphEditingTest, TheEditedSectionGetsAnEmptyParagraphOfTheDefaultLength) {
    auto* holder = engine::GameObject::Create("editor")->AddComponent<EStory::DialogTaskPageCtr>();
    engine::testing::LogRecorder log;
    // Without data to edit, the call returns null and logs one error.
    EXPECT_EQ(holder->AddEmptyDialogModel(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

    holder->DataSO = std::make_shared<EStoryDialogPageDataSO>();
    // The list is unset, not just empty, so the first addition has to create it.
    holder->DataSO->CDialogPage->AllDialogModels.reset();
    const auto added = holder->AddEmptyDialogModel();
    ASSERT_NE(added, nullptr);
    // A second call appends a further paragraph and does not hand back the first one.
    const auto again = holder->AddEmptyDialogModel();
    EXPECT_EQ(EStory::Items(holder->DataSO_CDialogPage()->AllDialogModels), (std::vector<EStory::DialogModelPtr>{added, again}));
    // The length comes from TrackDefaultTime in the settings and replaces the constructed 60; the
    // other fields keep their construction values.
    EXPECT_EQ(added->TotalTime, 90);
    EXPECT_EQ(added->DialogString, "null") << "construction defaults";
    EXPECT_EQ(added->UniqueID, -1);
}

}  // namespace
