// Face cells: index changes turn into texture scales and offsets on the face materials, the
// random gate, the head feed, and expression sequences played by tween.
#include "scene/SmileController.h"

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/runtime/Random.h"
#include "engine/support/ExpectNear.h"
#include "scene/SmileManager.h"

namespace Qolibs::testing {
namespace {

using engine::Vector2;

// Checks how expression indices become texture cells on the face material, first set by hand on
// SmileController and then played as sequences by SmileManager. Indices are plain fields: a frame
// compares them with the last applied ones and writes scale and offset where they differ, provided
// the random gate is 1. The manager's tween changes the same fields over time, so its tests read
// the indices and not the material. SmileManagerTest builds on the controller's fixture and its
// hero object.
void ExpectCell(const engine::Material& m, const char* property, Vector2 scale, Vector2 offset) {
    SCOPED_TRACE(property);
    EXPECT_NEAR(m.GetTextureScale(property).x, scale.x, 1e-5f);
    EXPECT_NEAR(m.GetTextureScale(property).y, scale.y, 1e-5f);
    EXPECT_NEAR(m.GetTextureOffset(property).x, offset.x, 1e-5f);
    EXPECT_NEAR(m.GetTextureOffset(property).y, offset.y, 1e-5f);
}

class SmileControllerTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        auto faceShader = engine::Shader::RegisterNamed("Char/Face");
        // Declaring "_EyeTex" is what makes this material count as a face; the body material on
        // the same renderer lacks it and is left out.
        faceShader->DeclareProperty("_EyeTex", engine::ShaderPropertyType::Texture);
        root = engine::GameObject::Create("hero");
        Skinned(root, "face", {std::make_shared<engine::Material>(faceShader), Mat("Char/Body")}, "face");
        // Added last, because the controller collects its materials on being added and the
        // renderer must already be there.
        smile = root->AddComponent<SmileController>();
    }
    engine::Material& Face() { return *smile->FaceMaterialList.at(0); }

    engine::GameObject* root = nullptr;
    SmileController* smile = nullptr;
};

TEST_F(SmileControllerTest, CollectsFaceMaterialsAndAppliesEveryPartOnTheFirstFrame) {
    ASSERT_EQ(smile->FaceMaterialList.size(), 1u) << "only materials with \"_EyeTex\"";
    RunFrames(1);
    // All indices start at 0, yet the first frame writes their cells, so a fresh controller does
    // not take 0 as already applied.
    ExpectCell(Face(), "_EyeTex", {0.25f, 0.25f}, {0, -0.09f});
    ExpectCell(Face(), "_MouthTex", {0.5f, 0.5f}, {-0.125f, -0.0875f});
    ExpectCell(Face(), "_BlushTex", {0.5f, 0.5f}, {0, -0.175f});
}

TEST_F(SmileControllerTest, CellArithmeticOfTheDefaultGrids) {
    struct Case {
        int eye, mouth, blush;
        Vector2 eyeOffset, mouthOffset, blushOffset;
    };
    // The eye values fit a grid of four columns: 5 is column 1, row 1 and 9 is column 1, row 2, so
    // x stays 0.25 while y grows by 0.125, from 0.035 to 0.16.
    const Case cases[] = {
        {5, 5, 3, {0.25f, 0.035f}, {0.125f, 0.1625f}, {0.5f, 0.075f}},
        {9, 0, 0, {0.25f, 0.16f}, {-0.125f, -0.0875f}, {0, -0.175f}},
    };
    for (const auto& c : cases) {
        smile->EyeIndex = c.eye;
        smile->MouthIndex = c.mouth;
        smile->BlushIndex = c.blush;
        RunFrames(1);
        ExpectCell(Face(), "_EyeTex", {0.25f, 0.25f}, c.eyeOffset);
        ExpectCell(Face(), "_MouthTex", {0.5f, 0.5f}, c.mouthOffset);
        ExpectCell(Face(), "_BlushTex", {0.5f, 0.5f}, c.blushOffset);
    }
    const auto writes = Face().writeCount();
    smile->EyeIndex = 9;
    RunFrames(1);
    EXPECT_EQ(Face().writeCount(), writes) << "an index equal to the applied one writes nothing";
}

TEST_F(SmileControllerTest, GridBelowOneColumnWritesNothingForThatAtlas) {
    smile->MouthColumnRow = {0.5f, 4};
    smile->MouthIndex = 3;
    RunFrames(1);
    // Even mouth cell 0 would have written (-0.125, -0.0875), so an offset of exactly (0, 0) means
    // the atlas was not touched.
    EXPECT_EQ(Face().GetTextureOffset("_MouthTex"), (Vector2{0, 0}));
    EXPECT_NE(Face().GetTextureOffset("_EyeTex"), (Vector2{0, 0})) << "the other atlases still apply";
}

TEST_F(SmileControllerTest, RandomGateHoldsChangesUntilItIsOneAgain) {
    engine::Random::InitState(7);
    smile->SetRandmonShowVal(2);
    EXPECT_EQ(smile->SetRandomVal, 1) << "the range 1..2 holds only 1";
    smile->SetRandmonShowVal(0);
    EXPECT_EQ(smile->SetRandomVal, 1) << "an empty range gives its lower end";
    for (int i = 0; i < 20; ++i) {
        // The upper end is exclusive: 4 can give 1, 2 or 3.
        smile->SetRandmonShowVal(4);
        EXPECT_GE(smile->SetRandomVal, 1);
        EXPECT_LT(smile->SetRandomVal, 4);
    }
    // The loop leaves a random gate value, so the gate is opened by hand for the first frame. A 2
    // then holds index 5 back for two frames without losing it, and the next 1 lets it through.
    smile->SetRandomVal = 1;
    RunFrames(1);
    smile->SetRandomVal = 2;
    smile->EyeIndex = 5;
    RunFrames(2);
    EXPECT_EQ(smile->LastEyeIndex, 0);
    smile->SetRandomVal = 1;
    RunFrames(1);
    EXPECT_EQ(smile->LastEyeIndex, 5);
    ExpectCell(Face(), "_EyeTex", {0.25f, 0.25f}, {0.25f, 0.035f});
}

TEST_F(SmileControllerTest, HeadFeedWritesTheHeadsUpAndForwardAxesInWorldSpace) {
    auto* head = Child(root, "head");
    // A quarter turn about y leaves up at (0, 1, 0) and swings forward from (0, 0, 1) to (1, 0,
    // 0), which tells the two axes apart. _CharacterFront receives up and _CharacterRight receives
    // forward.
    head->transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    smile->HeadObject = head;
    RunFrames(1);
    EXPECT_FALSE(Face().GetVector("_CharacterFront")) << "off until switched on";
    smile->isFaceRembrandtLight = true;
    RunFrames(1);
    const auto front = *Face().GetVector("_CharacterFront");
    const auto right = *Face().GetVector("_CharacterRight");
    engine::testing::ExpectNear({front.x, front.y, front.z}, {0, 1, 0});
    engine::testing::ExpectNear({right.x, right.y, right.z}, {1, 0, 0});
    EXPECT_EQ(right.w, 0);
}

TEST_F(SmileControllerTest, DestructionDestroysItsOwnFaceInstancesOnly) {
    auto* face = root->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    // Keeping a reference lets the test ask alive() after the controller is gone.
    const auto instance = smile->FaceMaterialList[0];
    auto shared = std::make_shared<engine::Material>(engine::Shader::Find("Char/Face"));
    face->SetSharedMaterials({shared});
    // Searching again brings the renderer's shared material to the controller, which must spare it
    // on destruction because other renderers may use it.
    smile->findFaceSharedMats();
    engine::Object::Destroy(root);
    // Destroy is deferred, so a frame has to pass before the materials are checked.
    RunFrames(1);
    EXPECT_FALSE(instance->alive());
    EXPECT_TRUE(shared->alive());
}

class SmileManagerTest : public SmileControllerTest {
protected:
    void SetUp() override {
        SmileControllerTest::SetUp();
        manager = root->AddComponent<SmileManager>();
        manager->smileController = smile;
        // The inner triples are eye, mouth and blush. The tests pick "laugh" by its name and
        // "still" by its id, 4.
        manager->SimleDataList = {
            {"laugh", 3, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 0, 0.5f},
            {"still", 4, {{6, 7, 1}}, 0, 0.5f},
        };
    }
    // The (eye, mouth, blush) the controller holds after each frame until the tween ends.
    std::vector<SimleDataFrame> Played(int frames) {
        std::vector<SimleDataFrame> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            const SimleDataFrame now{smile->EyeIndex, smile->MouthIndex, smile->BlushIndex};
            // Repeats in a row collapse into one entry, so 40 frames of "laugh" give three, while
            // an expression that comes back later is listed again. A change of blush alone adds
            // nothing.
            if (seen.empty() || seen.back().eyeId != now.eyeId || seen.back().mouthId != now.mouthId)
                seen.push_back(now);
        }
        return seen;
    }
    static std::vector<int> Eyes(const std::vector<SimleDataFrame>& frames) {
        std::vector<int> eyes;
        for (const auto& f : frames) eyes.push_back(f.eyeId);
        return eyes;
    }

    SmileManager* manager = nullptr;
};

TEST_F(SmileManagerTest, PlaysFramesInOrderByNameAndById) {
    manager->SimlePlayByName("laugh");
    EXPECT_EQ(Eyes(Played(40)), (std::vector<int>{1, 2, 3}));
    // myVal ends on the zero-based index of the last of the three frames.
    EXPECT_EQ(manager->myVal, 2);
    manager->SimlePlayById(4);
    const auto held = Played(40);
    ASSERT_EQ(held.size(), 1u) << "one frame is held for the whole duration";
    EXPECT_EQ(held[0].mouthId, 7);
}

TEST_F(SmileManagerTest, PlayFromCurrentFramesTheSequenceWithTheCurrentExpression) {
    // No frame runs before the play starts, so the current expression is taken from the index
    // fields, not from what was last applied. It is put at both ends, which returns the face to 9
    // after 1 and 2.
    smile->EyeIndex = 9;
    SimleData ab{"ab", 0, {{1, 0, 0}, {2, 0, 0}}, 0, 0.5f};
    manager->playWithSimleDataFromCurrent(ab);
    EXPECT_EQ(Eyes(Played(40)), (std::vector<int>{9, 1, 2, 9}));
}

TEST_F(SmileManagerTest, ANewPlayLeavesTheEarlierTweenRunningAndWritesLast) {
    manager->SimlePlayByName("laugh");
    // Copied before the second play, because changeTweener is then replaced by the newer tween.
    const auto earlier = manager->changeTweener;
    // Three frames and the five below are few enough for "laugh" to be still running, so both
    // tweens write EyeIndex in the same frames.
    RunFrames(3);
    manager->SimlePlayByName("still");
    RunFrames(5);
    EXPECT_TRUE(earlier->IsActive()) << "the earlier tween was not stopped";
    EXPECT_NE(manager->changeTweener, earlier);
    EXPECT_EQ(smile->EyeIndex, 6) << "the later-made tween writes last each frame";
}

TEST_F(SmileManagerTest, UnknownNameWarnsAndChangesNothing) {
    // The recorder has to exist before the play call to catch its warning. Exactly one is
    // expected, so the five frames that follow must add none.
    engine::testing::LogRecorder log;
    manager->SimlePlayByName("cry");
    RunFrames(5);
    EXPECT_EQ(manager->changeTweener, nullptr);
    EXPECT_EQ(smile->EyeIndex, 0);
    const auto warnings = log.Texts(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(SmileManager::kNoFrames), std::string::npos);
}

}  // namespace
}  // namespace Qolibs::testing
