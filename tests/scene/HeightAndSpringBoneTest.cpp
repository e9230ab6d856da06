// The height gradient's property overrides, spring bones added half a second after start and
// switched off and on, and the renderer helpers for the scripts.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/assets/ComponentFactory.h"
#include "scene/lua/wrap_scene.h"
#include "engine/physics/SpringBone.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/GoUtil.h"
#include "scene/ModelHeihgtGradient.h"
#include "scene/RenenderUtil.h"
#include "scene/SpringBoneController.h"

namespace Qolibs::testing {
namespace {

class HeightGradientTest : public CharacterFixture {};

TEST_F(HeightGradientTest, SetupWritesTheBlockAndKeywordAndSetHeightKeepsOtherOverrides) {
    auto* root = engine::GameObject::Create("hero");
    auto* body = Skinned(root, "body", {Mat()}, "body");
    auto* hidden = Skinned(root, "hidden", {Mat()}, "hidden");
    hidden->gameObject()->SetActive(false);
    auto* weapon = Meshed(root, "weapon", {Mat()});
    auto* gradient = root->AddComponent<ModelHeihgtGradient>();
    // Of the three renderers, the inactive one is left out, and the plain mesh renderer is taken
    // along with the skinned one. Adding weapon by hand afterwards therefore meets a duplicate.
    gradient->SetUpAllSkRenderer();
    ASSERT_EQ(gradient->renderlist.size(), 2u);
    EXPECT_EQ(gradient->renderlist[0].get(), body);
    gradient->AddMeshRenderer(weapon);
    EXPECT_EQ(gradient->renderlist.size(), 2u) << "already listed";

    // The values go into each renderer's property block, while the keyword is switched on in its
    // material. The test checks weapon for the first and body for the second.
    gradient->Setup();
    engine::MaterialPropertyBlock block;
    weapon->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_Height"), 2);
    EXPECT_EQ(block.GetFloat("_HeightChangePower"), 6);
    EXPECT_EQ(block.GetColor("_RimColor"), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(body->materials()[0]->IsKeywordEnabled("_HEIGHTCHANGE"));

    engine::MaterialPropertyBlock extra;
    body->GetPropertyBlock(extra);
    // Stands for an override set by other code. The block is read, extended and written back,
    // because setting a block replaces the whole of it.
    extra.SetFloat("_Own", 5);
    body->SetPropertyBlock(extra);
    // SetHeight has to read the block before writing it, or _Own and the rim value from Setup
    // would be lost.
    gradient->SetHeight(1.5f);
    body->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_Height"), 1.5f);
    EXPECT_EQ(block.GetFloat("_Own"), 5);
    EXPECT_EQ(block.GetFloat("_RimIntensity"), 0.8f);
    // The height passed in goes to the renderers only; the component's own field keeps its default
    // of 2.
    EXPECT_EQ(gradient->heightVal, 2);
    gradient->SetHeightAndRim(3, 0.1f);
    weapon->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_RimIntensity"), 0.1f);
    EXPECT_EQ(block.GetFloat("_Height"), 3);
}

TEST_F(HeightGradientTest, HeightWithoutRenderersLogsAndChangesNothing) {
    engine::testing::LogRecorder log;
    // Nothing was collected, so the renderer list is empty. Each of the two calls reports that
    // once and returns.
    auto* gradient = engine::GameObject::Create("hero")->AddComponent<ModelHeihgtGradient>();
    gradient->SetHeight(1);
    gradient->SetHeightAndRim(1, 1);
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(ModelHeihgtGradient::kNoRenderer), std::string::npos);
}

class SpringBoneControllerTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        engine::GameObject::Create("[LAUNCH]");
        auto* hero = engine::GameObject::Create("hero");
        hair = Child(hero, "hair");
        tail = Child(hero, "tail");
        setting = std::make_shared<SpringBoneSetting>();
        setting->m_Stiffness = 0.7f;
        setting->m_Gravity = {0, -1, 0};
        // Switched off while the component is added, so that the bone sets are in place before it
        // starts.
        hero->SetActive(false);
        controller = hero->AddComponent<SpringBoneController>();
        // Two cases are mixed in here: an empty entry between two live bones, and a second set
        // without a setting that names hair again. Both must be skipped, which leaves one bone on
        // hair and one on tail.
        controller->m_BoneSet = {{setting, {hair, engine::Weak<engine::GameObject>(), tail}, {}}, {nullptr, {hair}, {}}};
        hero->SetActive(true);
    }
    // 0.5 s at 60 frames a second, and one frame for the routine to resume.
    void PassDelay() { RunFrames(31); }
    // Components are counted, not objects, so adding the bones twice would show as 4 and not stay
    // hidden behind 2.
    int Bones() const {
        return static_cast<int>(hair->GetComponents<engine::SpringBone>().size() + tail->GetComponents<engine::SpringBone>().size());
    }

    engine::GameObject *hair = nullptr, *tail = nullptr;
    std::shared_ptr<SpringBoneSetting> setting;
    SpringBoneController* controller = nullptr;
};

TEST_F(SpringBoneControllerTest, AddsConfiguredBonesHalfASecondAfterStart) {
    // Twenty frames are a third of a second, still inside the delay. The 31 that follow take it
    // past the end.
    RunFrames(20);
    EXPECT_EQ(Bones(), 0);
    PassDelay();
    ASSERT_EQ(Bones(), 2) << "live bones of sets with a setting";
    ASSERT_EQ(controller->m_boneLst.size(), 2u);
    const auto* bone = hair->GetComponent<engine::SpringBone>();
    EXPECT_EQ(bone->m_Root.get(), &hair->transform());
    EXPECT_EQ(bone->m_Stiffness, 0.7f);
    EXPECT_EQ(bone->m_Gravity, (engine::Vector3{0, -1, 0}));
}

TEST_F(SpringBoneControllerTest, OffThenOnRecreatesTheBonesAndRepeatsDoNothing) {
    PassDelay();
    controller->SetSpringBoneEnable(false);
    // A repeated call must change nothing, and the same goes for the second switch-on below.
    controller->SetSpringBoneEnable(false);
    RunFrames(1);
    EXPECT_EQ(Bones(), 0);
    controller->SetSpringBoneEnable(true);
    controller->SetSpringBoneEnable(true);
    // Switching on starts a new delay of half a second instead of adding the bones at once, so
    // after 20 frames there are still none.
    RunFrames(20);
    EXPECT_EQ(Bones(), 0);
    PassDelay();
    EXPECT_EQ(Bones(), 2) << "once, not twice";
}

TEST_F(SpringBoneControllerTest, AToggleInsideTheDelayLeavesOnlyTheLatestAddition) {
    // The toggle comes 10 frames into the first delay. With the 31 frames after it, the moment at
    // which the bones would have been added has passed.
    RunFrames(10);
    controller->SetSpringBoneEnable(false);
    PassDelay();
    EXPECT_EQ(Bones(), 0) << "the stale addition adds nothing while disabled";
    // The waiting state must end even though the addition came to nothing.
    EXPECT_FALSE(controller->loading());

    controller->SetSpringBoneEnable(true);
    // Two additions are now started 10 frames apart, with the component enabled when either falls
    // due. The first must see that it has been replaced, or both would add their bones. The two
    // waits below outlast both.
    RunFrames(10);
    controller->SetSpringBoneEnable(false);
    controller->SetSpringBoneEnable(true);
    PassDelay();
    PassDelay();
    EXPECT_EQ(Bones(), 2);
    EXPECT_EQ(controller->m_boneLst.size(), 2u);
}

TEST(SpringBoneSettingTest, AuthoredFieldsFillTheSettingAndBadOnesKeepDefaults) {
    // Good and bad fields are mixed, so that one bad field is shown not to stop the others from
    // being read.
    const SpringBoneSetting setting("hair.asset", nlohmann::json::parse(R"({
        "m_UpdateRate": 30, "m_UpdateMode": 2, "m_Damping": 0.4, "m_Inert": 0.5,
        "m_EndOffset": [0, 0.1, 0], "m_Gravity": [0, -9.8], "m_Force": [1, "x", 0], "m_Radius": "wide"})"));
    EXPECT_EQ(setting.m_UpdateRate, 30);
    EXPECT_EQ(setting.m_UpdateMode, engine::SpringBoneSettings::UpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(setting.m_Damping, 0.4f);
    EXPECT_FLOAT_EQ(setting.m_Inert, 0.5f);
    EXPECT_EQ(setting.m_EndOffset, (engine::Vector3{0, 0.1f, 0}));
    EXPECT_EQ(setting.m_Gravity, (engine::Vector3{0, 0, 0})) << "two numbers are no vector";
    // One entry that isn't a number rejects the whole vector: the valid 1 at the front isn't kept
    // either.
    EXPECT_EQ(setting.m_Force, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(setting.m_Radius, 0);
    EXPECT_FLOAT_EQ(setting.m_Elasticity, 0.1f) << "missing fields keep their defaults";
    // A mode number outside the known ones falls back to Normal instead of being cast as it
    // stands.
    EXPECT_EQ(SpringBoneSetting("x", nlohmann::json::parse(R"({"m_UpdateMode": 7})")).m_UpdateMode,
              engine::SpringBoneSettings::UpdateMode::Normal);

    RegisterSceneLua();
    auto* hair = engine::GameObject::Create("hair");
    // The component is now made by name from authored data, the way a stored object would be
    // built. No root is given in the data, so the bone takes its own transform.
    ASSERT_TRUE(engine::ComponentFactory::Instance().Add(*hair, "SpringBone", nlohmann::json::parse(R"({"m_Damping": 0.3})")));
    const auto* bone = hair->GetComponent<engine::SpringBone>();
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(bone->m_Damping, 0.3f);
    EXPECT_EQ(bone->m_Root.get(), &hair->transform());
    // This test has no fixture to clean the scene, so it destroys its object itself.
    engine::Object::DestroyImmediate(hair);
}

class RendererHelpersTest : public CharacterFixture {};

TEST_F(RendererHelpersTest, RenderersOfAllDescendantsSharedMaterialAndSpriteOverTheTexture) {
    EXPECT_TRUE(GoUtil::GetRendererComsInChildren(nullptr).empty());
    auto* root = engine::GameObject::Create("hero");
    auto* body = Skinned(root, "body", {Mat()}, "body");
    auto* weapon = Meshed(root, "weapon", {Mat()});
    // Switching off weapon makes badge below it inactive in the scene as well, and the search must
    // still return both.
    weapon->gameObject()->SetActive(false);
    auto* badge = Child(weapon->gameObject(), "badge")->AddComponent<engine::SpriteRenderer>();
    const auto found = GoUtil::GetRendererComsInChildren(root);
    // The order matters too: a parent's renderer comes before those of its children.
    EXPECT_EQ(found, (std::vector<engine::Renderer*>{body, weapon, badge})) << "inactive ones included";

    const auto asset = body->sharedMaterial();
    EXPECT_EQ(RenenderUtil::GetSharedMaterial(body), asset);
    // Reading a renderer's own materials could replace the shared one with a copy, so the shared
    // slot is compared again after the call.
    EXPECT_EQ(body->sharedMaterials()[0], asset) << "no copy was made";
    EXPECT_EQ(RenenderUtil::GetSharedMaterial(nullptr), nullptr);

    const auto texture = std::make_shared<engine::Texture2D>("badge.png", 64, 32);
    // The sprite made here covers the whole 64 by 32 texture. Its pivot is measured in pixels, so
    // the centre is (32, 16) and not (0.5, 0.5).
    GoUtil::SetSpriteRendererByTexture(badge, texture);
    ASSERT_NE(badge->sprite(), nullptr);
    EXPECT_EQ(badge->sprite()->texture(), texture);
    EXPECT_EQ(badge->sprite()->rect().width, 64);
    EXPECT_EQ(badge->sprite()->rect().height, 32);
    EXPECT_EQ(badge->sprite()->pivot(), (engine::Vector2{32, 16})) << "centred";
}

}  // namespace
}  // namespace Qolibs::testing
