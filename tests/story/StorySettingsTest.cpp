// The authoring settings: the ".asset" load with its defaults and a wrong field, the priority
// groups, character kinds, clip names and lengths from the animator named by path, per-clip
// thresholds and face positions; the holder's `Ins` through creation, enabling and destroy, a
// template copy of the holder, and IndexOf.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "story/data/EStoryDialogModel.h"
#include "story/lua/wrap_story.h"
#include "story/support/StorySettings.h"

namespace {
using EStory::EStoryDataSettingSO;
using EStory::EStoryEditorSetting;
using Kind = EStory::EStoryDialogCharactorInfo::CharactorType;

// The clip list is longer than what the layer uses: only idle belongs to a state. The tests still
// expect all three names in this order, so names come from the clips and not from the states.
constexpr const char* kController = R"({"name": "Story",
  "clips": [{"name": "idle", "length": 2}, {"name": "wave", "length": 1.5}, {"name": "talk_mouth", "length": 0.5}],
  "layers": [{"name": "Base Layer", "states": [{"name": "idle", "clip": "idle"}]}]})";

// Serves two asset paths to the code under test: a controller built with the fixture, and settings
// that stay null until a test assigns them. Any other path resolves to null.
class StorySettingsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Qolibs::RegisterStoryLua();
        // The lambda captures the fixture and reads its members at each call, so settings assigned
        // inside a test are found afterwards without setting the resolver again.
        engine::TemplateAssets::SetResolver([this](const std::string& path) -> engine::AssetPtr {
            if (path == "arts/story/story.controller") return controller;
            if (path == "arts/story/settings.asset") return settings;
            return nullptr;
        });
    }
    void TearDown() override {
        // The resolver holds a pointer to this fixture, so it must be cleared before the fixture
        // is destroyed.
        engine::TemplateAssets::SetResolver(nullptr);
        SceneFixture::TearDown();
    }

    std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::FromJson("story.controller", kController);
    std::shared_ptr<EStoryDataSettingSO> settings;
};

// A wrong field costs only itself: TrackDefaultTime holds text, gives one warning and keeps its
// default of 60, while the fields after it are still read.
TEST_F(StorySettingsTest, AnAssetLoadsAsTheSettingsKeepingDefaultsForWhatItLacksOrGetsWrong) {
    engine::testing::LogRecorder log;
    const auto loaded = engine::DataAsset::FromJson("settings.asset", R"({"type": "EStoryDataSettingSO", "fields": {
        "TrackDefaultTime": "long", "All_Hero_IDs": ["1101"],
        "AllAnimationEventSpecifications": [{"minEffectiveLength": 4}],
        "Texture2DModelConfigDatas": [{"modelID": "2201", "facePosition": [120.5, 340]}]}})");
    // FromJson returns the general asset type. The cast proves that the "type" entry chose the
    // settings class, and a null ends the test before the fields are read.
    const auto typed = std::dynamic_pointer_cast<EStoryDataSettingSO>(loaded);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->TrackDefaultTime, 60);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << "the text in place of a number";
    EXPECT_EQ(typed->DefaultMouseAnimationClipID, "talk_mouth");
    EXPECT_EQ(typed->GetCharactorType("1101"), Kind::hero);
    EStory::EStoryDialogModel model;
    model.TotalTime = 5;
    typed->TrackDefaultTime = 80;
    // MakeDefaultValue overwrites the 5 already in the model, using the value that the settings
    // hold at the time of the call.
    typed->MakeDefaultValue(model);
    EXPECT_EQ(model.TotalTime, 80);
    const auto* thresholds = typed->GetAnimationEventSpecification("talk_mouth");
    ASSERT_NE(thresholds, nullptr) << "the clip name defaults to the mouth clip";
    // The entry gives only a length, so the interval keeps its default of 1 beside the 4 that was
    // read.
    EXPECT_EQ(thresholds->minEffectiveInterval, 1);
    EXPECT_EQ(thresholds->minEffectiveLength, 4);
    EXPECT_EQ(typed->GetAnimationEventSpecification("wave"), nullptr);
    EXPECT_EQ(typed->Get2DFacePosion("2201").x, 120.5);
    EXPECT_EQ(typed->Get2DFacePosion("2201").y, 340);
    // An unknown model answers a zero position and no error, so a caller cannot tell it from a
    // model placed at zero.
    EXPECT_TRUE(typed->Get2DFacePosion("2202").EqualZero());
}

// The priority is the group's position plus one, which leaves 0 for a clip in no group. idle
// stands in groups 1 and 2 and gets 1, as the first match wins; the third group has no list and
// matches nothing.
TEST_F(StorySettingsTest, PriorityGroupsCountFromOne) {
    const qotest::StorySettings stage(R"({"AnimationPriorityInfos": [
        {"SameLevelAnimations": ["idle", "stand"]}, {"SameLevelAnimations": ["wave", "idle"]}, {}]})");
    const struct {
        const char* clip;
        int priority;
    } cases[] = {{"stand", 1}, {"idle", 1}, {"wave", 2}, {"run", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(stage.asset->GetAnimationClipPriority(c.clip), c.priority) << c.clip;
    // One answer per name, in the order asked: wave 2, run 0 because it is unknown, stand 1.
    EXPECT_EQ(stage.asset->GetAnimationClipPriorities({"wave", "run", "stand"}), (std::vector<int>{2, 0, 1}));
    EStory::AnimationModel3DEvent event{std::string("1101"), std::string("wave")};
    // The priority comes from the event's clip, so wave gives 2 from the second group.
    stage.asset->MakeDefaultValue(event);
    EXPECT_EQ(event.Priority, 2);
}

// The lists overlap on purpose: "2" is hero and NPC and answers hero, "3" is NPC and monster and
// answers npc. "5" is in no list and falls back to hero, as does any id when there are no lists.
TEST_F(StorySettingsTest, CharacterKindsGoHeroThenNpcThenMonsterAndDefaultToHero) {
    // The spelling of the All_Monseter_IDs key must stay as it is, since the settings find the
    // list under it; "4" answers monster only through that key.
    const EStoryDataSettingSO both("kinds", nlohmann::json::parse(R"({"All_Hero_IDs": ["1", "2"], "All_NPC_IDs": ["2", "3"],
                                                                       "All_Monseter_IDs": ["3", "4"]})"));
    const EStoryDataSettingSO none("no lists");
    const struct {
        const EStoryDataSettingSO* settings;
        const char* id;
        Kind kind;
    } cases[] = {{&both, "1", Kind::hero}, {&both, "2", Kind::hero}, {&both, "3", Kind::npc},
                 {&both, "4", Kind::monster}, {&both, "5", Kind::hero}, {&none, "4", Kind::hero}};
    for (const auto& c : cases) EXPECT_EQ(c.settings->GetCharactorType(c.id), c.kind) << c.settings->name() << " " << c.id;
}

TEST_F(StorySettingsTest, ClipNamesAndLengthsComeFromTheAnimatorNamedByPath) {
    // The settings hold only the path, and the fixture's resolver turns it into the controller.
    // The next line compares pointers, so it must be that very object and no copy.
    EStoryDataSettingSO named("settings", nlohmann::json::parse(R"({"Animator": "arts/story/story.controller"})"));
    EXPECT_EQ(named.GetAnimatorCtr(), controller);
    EXPECT_EQ(named.GetAllAnimationClipNames(), (std::vector<std::string>{"idle", "wave", "talk_mouth"}));
    EXPECT_EQ(named.GetAnimationClipTotalTime("wave"), 1.5f);
    // -1 means no length, both for an unknown clip and, further down, for settings without an
    // animator. It must be checked before it is used as a time.
    EXPECT_EQ(named.GetAnimationClipTotalTime("run"), -1.0f);
    EXPECT_EQ(named.GetAnimationClip("talk_mouth")->length(), 0.5f);

    EStoryDataSettingSO stored("settings", nlohmann::json::parse(R"({"Animator": "arts/story/story.controller",
                                                                      "AllAnimationClipNames": ["stored"]})"));
    EXPECT_EQ(stored.GetAllAnimationClipNames(), std::vector<std::string>{"stored"}) << "stored names win";
    EStoryDataSettingSO without("settings");
    EXPECT_TRUE(without.GetAllAnimationClipNames().empty());
    EXPECT_EQ(without.GetAnimationClipTotalTime("idle"), -1.0f);
}

// Ins is one static pointer that each holder takes over when it is created or enabled, so the
// tests of this rule go through two holders alive together.
TEST_F(StorySettingsTest, TheLatestHolderCreatedOrEnabledIsTheInstanceUntilItIsDestroyed) {
    const qotest::StorySettings first;
    EXPECT_EQ(EStoryEditorSetting::Ins, first.holder);
    const qotest::StorySettings second;
    EXPECT_EQ(EStoryEditorSetting::Ins, second.holder);
    first.holder->gameObject()->SetActive(false);
    // Switching the object off and on again enables the first holder anew, which takes Ins back
    // from the second.
    first.holder->gameObject()->SetActive(true);
    EXPECT_EQ(EStoryEditorSetting::Ins, first.holder);
    EXPECT_EQ(EStoryEditorSetting::Settings(), first.asset.get());
    engine::Object::DestroyImmediate(first.holder->gameObject());
    // Ins becomes null although the second holder still exists. Nothing falls back to an older
    // holder; one has to be enabled again first.
    EXPECT_EQ(EStoryEditorSetting::Ins, nullptr);
    // Recording starts only now, so the single error counted comes from asking for Settings with
    // no holder.
    engine::testing::LogRecorder log;
    EXPECT_EQ(EStoryEditorSetting::Settings(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(StorySettingsTest, ATemplatePlacesTheHolderWithItsSettingsAndACopyKeepsThem) {
    // Must be assigned before the template is instantiated, because the resolver answers the
    // DataSO path with this member.
    settings = std::make_shared<EStoryDataSettingSO>("settings.asset");
    engine::GameObject* editor = engine::ObjectTemplate("editor.prefab", R"({"name": "Editor", "components": [
        {"type": "EStoryEditorSetting", "fields": {"DataSO": "arts/story/settings.asset"}}]})").Instantiate();
    ASSERT_NE(editor, nullptr);
    auto* holder = editor->GetComponent<EStoryEditorSetting>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->DataSO, settings);
    EXPECT_EQ(EStoryEditorSetting::Ins, holder);
    const nlohmann::json captured = engine::ObjectTemplate::Capture(*editor);
    // A capture stores the asset's path and not its contents, which lets a copy find the same
    // settings again.
    EXPECT_EQ(captured.at("components").at(0).at("fields").at("DataSO"), "arts/story/settings.asset");
    engine::GameObject* copy = engine::Object::Instantiate(editor);
    ASSERT_NE(copy, nullptr);
    // The name is part of the capture, so the copy takes the original's name before the two are
    // compared.
    copy->SetName(editor->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured);
    EXPECT_EQ(EStoryEditorSetting::Ins, copy->GetComponent<EStoryEditorSetting>());
}

// 0 means either the first element or nothing found, and a repeated value answers its first
// position, so "b" gives 1. For an empty list 0 is not a valid index, so callers must check the
// size themselves.
TEST(EStoryEditorSettingIndexOf, AMissingValueAnswersZeroLikeTheFirst) {
    const std::vector<std::string> ids = {"a", "b", "b", "c"};
    const struct {
        const char* value;
        int index;
    } cases[] = {{"a", 0}, {"b", 1}, {"c", 3}, {"z", 0}};
    for (const auto& c : cases) EXPECT_EQ(EStoryEditorSetting::IndexOf(ids, std::string(c.value)), c.index) << c.value;
    EXPECT_EQ(EStoryEditorSetting::IndexOf(std::vector<int>{}, 5), 0);
}

}  // namespace
