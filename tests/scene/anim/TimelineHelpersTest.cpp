// The timeline helper (its director and its per-object table, with keys that name files of the
// data folder) and the animator helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/TempDir.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/anim/AnimatorUtil.h"
#include "scene/anim/TimeLineController.h"

namespace {

using engine::PlayableDirector;
using Qolibs::AnimatorUtil;
using Qolibs::TimeLineController;

// The fixture points the application's data path at a temporary folder, because the controller
// checks each key against the files there before it stores or returns a value. Tests write with
// SetTimeLineData, read back with ReloadData, and look into m_timelineDict where the returned text
// alone cannot tell two cases apart.
class TimeLineControllerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Creating data/cuts creates data as well, so the folder exists before a file goes into it
        // and before it becomes the data path.
        std::filesystem::create_directories(root.File("data/cuts"));
        root.Write("data/intro.json", "{}");
        // This file lies beside the data folder, one level up, so "../secret.txt" leads to a real
        // file outside it.
        root.Write("secret.txt", "outside the data folder");
        engine::ApplicationConfig config;
        config.dataPath = root.File("data");
        engine::Application::Configure(config);
        timeline = engine::GameObject::Create("stage")->AddComponent<TimeLineController>();
    }
    // The configuration is static and outlives the test, so it goes back to the defaults before
    // the temporary folder it names disappears with the fixture.
    void TearDown() override {
        engine::Application::Configure({});
        SceneFixture::TearDown();
    }

    qotest::TempDir root;
    TimeLineController* timeline = nullptr;
};

TEST_F(TimeLineControllerTest, TheDirectorIsAddedAndRemoved) {
    timeline->CreatePlayerAble();
    ASSERT_NE(timeline->gameObject()->GetComponent<PlayableDirector>(), nullptr);
    timeline->RemovePlayerAble();
    // The component is looked for again after a frame, which leaves time for a removal that is not
    // immediate.
    RunFrames(1);
    EXPECT_EQ(timeline->gameObject()->GetComponent<PlayableDirector>(), nullptr);
    timeline->RemovePlayerAble();  // none left: nothing to do
}

TEST_F(TimeLineControllerTest, ValuesAreKeptPerObjectAndKeyAndReplaced) {
    EXPECT_EQ(timeline->ReloadData("hero", "pose", ""), "") << "no table yet";
    timeline->SetTimeLineData("hero", "pose", "sit");
    // Same object and same key as the line before: the second value must replace the first, which
    // the read of "stand" below confirms.
    timeline->SetTimeLineData("hero", "pose", "stand");
    timeline->SetTimeLineData("hero", "face", "smile");
    timeline->SetTimeLineData("cat", "pose", "sleep");
    // The third argument is no fallback and does not change the result: "ignored" goes in and the
    // stored "stand" comes out.
    EXPECT_EQ(timeline->ReloadData("hero", "pose", "ignored"), "stand");
    EXPECT_EQ(timeline->ReloadData("hero", "face", ""), "smile");
    EXPECT_EQ(timeline->ReloadData("cat", "pose", ""), "sleep");
    EXPECT_EQ(timeline->ReloadData("cat", "face", ""), "") << "no such key";
    // The outer table counts objects, not values: four writes to three different pairs leave two
    // entries, "hero" and "cat".
    EXPECT_EQ(timeline->m_timelineDict.m_srcDict.Count(), 2u);

    timeline->CleanUpAllData();
    EXPECT_EQ(timeline->m_timelineDict.m_srcDict.Count(), 0u);
    EXPECT_EQ(timeline->ReloadData("hero", "pose", ""), "");
}

TEST_F(TimeLineControllerTest, OnlyAKeyNamingAFileOfTheDataFolderIsSkipped) {
    const std::string escaping = "../secret.txt";
    // Checks the setup itself: the file outside must really exist, or the escaping key would count
    // as stored just because nothing was found there.
    ASSERT_TRUE(std::filesystem::is_regular_file(root.File("data/" + escaping)));
    const struct {
        std::string key;
        bool stored;
    } cases[] = {
        {"intro.json", false},
        {"", true},       // the data folder itself is no file
        {"cuts", true},   // nor is a folder in it
        {escaping, true}, // it leaves the folder: no file there, whatever lies outside
        {"/intro.json", true},
        {"cuts/../intro.json", true},
    };
    // The cases share the object "hero" but use different keys, so a value stored by one case
    // cannot show up in the next.
    for (const auto& c : cases) {
        timeline->SetTimeLineData("hero", c.key, "value");
        EXPECT_EQ(timeline->ReloadData("hero", c.key, ""), c.stored ? "value" : "") << '"' << c.key << '"';
        // ReloadData also returns "" when a file hides a stored value, so the inner table is
        // searched to prove that a skipped key was never written. The pointer is tested first
        // because "intro.json" comes first and is skipped, so "hero" may have no table yet.
        const auto* table = timeline->m_timelineDict.m_srcDict.Find("hero");
        EXPECT_EQ(table && table->m_srcDict.ContainsKey(c.key), c.stored) << '"' << c.key << '"';
    }
}

TEST_F(TimeLineControllerTest, AFileThatAppearsLaterHidesTheValueStoredUnderItsName) {
    // No file has this name yet, so the value is stored. The file check is repeated on reading,
    // which is why the same key gives "" once the file exists.
    timeline->SetTimeLineData("hero", "late.json", "kept");
    root.Write("data/late.json", "{}");
    EXPECT_EQ(timeline->ReloadData("hero", "late.json", ""), "");
}

class AnimatorUtilTest : public engine::testing::SceneFixture {};

TEST_F(AnimatorUtilTest, LengthReadsTheCurrentControllersClipsAndSetFloatSetsTheParameter) {
    auto base = engine::AnimatorController::FromJson("hero.controller", R"({
      "name": "Hero", "parameters": [{"name": "Speed", "type": "float"}],
      "clips": [{"name": "Idle", "length": 1.5}, {"name": "Run", "length": 0.75}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}]}]})");
    auto* animator = engine::GameObject::Create("hero")->AddComponent<engine::Animator>();
    // Zero is the answer for everything that cannot be found: no controller, an unknown clip name
    // such as "Jump", or a null animator.
    EXPECT_FLOAT_EQ(AnimatorUtil::Length(animator, "Idle"), 0) << "no controller";
    animator->SetRuntimeAnimatorController(base);
    EXPECT_FLOAT_EQ(AnimatorUtil::Length(animator, "Idle"), 1.5f);
    EXPECT_FLOAT_EQ(AnimatorUtil::Length(animator, "Run"), 0.75f);
    EXPECT_FLOAT_EQ(AnimatorUtil::Length(animator, "Jump"), 0);
    EXPECT_FLOAT_EQ(AnimatorUtil::Length(nullptr, "Idle"), 0);

    auto over = std::make_shared<engine::AnimatorOverrideController>();
    over->SetRuntimeAnimatorController(base);
    // The override is registered under the original clip's name, but the replacement has its own
    // name, "Idle_real". Length must find it by that name and give 4 seconds, not the 1.5 of the
    // clip it replaces.
    over->Set("Idle", std::make_shared<engine::AnimationClip>("Idle_real", 4.0f, 30.0f, true));
    animator->SetRuntimeAnimatorController(over);
    EXPECT_FLOAT_EQ(AnimatorUtil::Length(animator, "Idle_real"), 4.0f) << "the current controller's clips";

    AnimatorUtil::SetFloat(animator, "Speed", 2.5f);
    // "Speed" is declared in the base controller while the override is the current one, so this
    // also shows that the parameter is reachable through the override.
    EXPECT_FLOAT_EQ(animator->GetFloat(engine::Animator::StringToHash("Speed")), 2.5f);
    // There is nothing to compare here: the call has to return without touching the null animator.
    AnimatorUtil::SetFloat(nullptr, "Speed", 1);
}

}  // namespace
