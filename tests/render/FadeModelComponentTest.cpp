// Model fading: which renderers' materials it takes, how fast the first and later fades run, what
// a repeated request does, where the screen-door keyword switches, and Init's re-applied state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/FadeModelComponent.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using F = FadeModelComponent;

// The fading component sits on the model's root and finds its renderers among the children that
// Part adds.
class FadeModelComponentTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        model = GameObject::Create("model");
        fade = model->AddComponent<F>();
    }
    template <class R>
    R* Part(const std::string& name) {
        // Parented before the test asks for a fade, as the materials are collected at that
        // request. Each part gets a material and a shader of its own, so that a change to one does
        // not show on another.
        auto* go = GameObject::Create(name);
        go->transform().SetParent(&model->transform());
        auto* renderer = go->AddComponent<R>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Role/Body", "")));
        return renderer;
    }
    // Frames until the running fade stops stepping.
    int FramesToSettle() {
        int frames = 0;
        // Starts one above the current value so that the loop is entered. The last pass is the
        // frame in which nothing moved, hence the - 1 on return. The limit of 200 ends the wait
        // for a fade that does not settle.
        for (float last = fade->transparency + 1; last != fade->transparency && frames < 200; ++frames) {
            last = fade->transparency;
            RunFrames(1);
        }
        return frames - 1;
    }
    GameObject* model = nullptr;
    F* fade = nullptr;
};

// One mesh renderer is enough to leave the skinned one out, and the inactive mesh renderer is
// skipped as well. The fade writes to the renderer's own material instance, not to the shared
// asset.
TEST_F(FadeModelComponentTest, AMixedModelFadesOnlyItsActiveMeshRenderers) {
    auto* body = Part<engine::MeshRenderer>("body");
    auto* skin = Part<engine::SkinnedMeshRenderer>("skin");
    auto* hidden = Part<engine::MeshRenderer>("hidden");
    hidden->gameObject()->SetActive(false);
    fade->SetMaterialFade(true);
    ASSERT_EQ(fade->materials.size(), 1u);
    EXPECT_EQ(fade->materials[0], body->materials()[0]) << "the renderer's own instance";
    RunFrames(1);
    EXPECT_LT(body->materials()[0]->GetFloat(F::kTransparency), 1);
    EXPECT_FALSE(skin->sharedMaterial()->HasProperty(F::kTransparency));
}

TEST_F(FadeModelComponentTest, SkinnedRenderersAreTakenOnlyWhenTheModelHasNoMeshRendererAtAll) {
    auto* skin = Part<engine::SkinnedMeshRenderer>("skin");
    fade->SetMaterialFade(true);
    ASSERT_EQ(fade->materials.size(), 1u);
    EXPECT_EQ(fade->materials[0], skin->materials()[0]);

    // The second model has just an inactive mesh renderer and an active skinned one. The first is
    // not collected because it is inactive, the second because a mesh renderer exists, so the list
    // stays empty.
    auto* other = GameObject::Create("other");
    auto* otherFade = other->AddComponent<F>();
    auto* inactiveMesh = GameObject::Create("mesh");
    inactiveMesh->transform().SetParent(&other->transform());
    inactiveMesh->AddComponent<engine::MeshRenderer>();
    inactiveMesh->SetActive(false);
    auto* otherSkin = GameObject::Create("skin");
    otherSkin->transform().SetParent(&other->transform());
    otherSkin->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Role/Body", "")));
    otherFade->SetMaterialFade(true);
    EXPECT_TRUE(otherFade->materials.empty()) << "an inactive mesh renderer still rules the skinned ones out";
    EXPECT_EQ(otherFade->curState, -1) << "the state changes all the same";
}

// A request with true fades towards 0 and one with false towards 1. The first fade runs at
// kFirstSpeed and settles in one stepped frame; after that kSpeed applies. The value is not
// clamped, so it may end a little outside the range of 0 to 1.
TEST_F(FadeModelComponentTest, TheFirstFadeLandsWithinAFrameAndLaterOnesTakeAboutAFifthOfASecondLess) {
    Part<engine::MeshRenderer>("body");
    fade->SetMaterialFade(false);
    EXPECT_FLOAT_EQ(fade->curSpeed, F::kFirstSpeed);
    EXPECT_FALSE(fade->isFirst);
    EXPECT_EQ(FramesToSettle(), 1);
    EXPECT_GT(fade->transparency, 1) << "unclamped: the last step lands past 1";

    fade->SetMaterialFade(true);
    EXPECT_FLOAT_EQ(fade->curSpeed, F::kSpeed);
    // The new fade starts from exactly 1, although the one before had ended above it.
    EXPECT_FLOAT_EQ(fade->transparency, 1);
    const int frames = FramesToSettle();
    // At 1.75 per second the way from 1 to 0 takes 0.571 seconds, about 34.3 frames at 60 a
    // second. The tolerance of 1.5 frames admits 33 to 35.
    EXPECT_NEAR(frames / 60.0, 1 / 1.75, 1.5 / 60) << frames << " frames";
    EXPECT_LE(fade->transparency, 0);
}

TEST_F(FadeModelComponentTest, AskingForTheRunningFadeAgainDoesNothing) {
    Part<engine::MeshRenderer>("body");
    // Three alternating requests use up the fast first fade, so that the one under test runs at
    // the normal speed and can be caught halfway.
    fade->SetMaterialFade(true);
    fade->SetMaterialFade(false);
    fade->SetMaterialFade(true);
    ASSERT_FLOAT_EQ(fade->curSpeed, F::kSpeed);
    // Ten frames at 1.75 per second take off about 0.29, which leaves the fade near 0.71.
    RunFrames(10);
    const float midway = fade->transparency;
    ASSERT_LT(midway, 1);
    fade->SetMaterialFade(true);
    EXPECT_FLOAT_EQ(fade->transparency, midway) << "the running fade goes on from where it is";
    EXPECT_EQ(fade->materials.size(), 1u) << "and collects nothing twice";
    RunFrames(1);
    EXPECT_LT(fade->transparency, midway);
}

// The keyword is on while the transparency is below 1. The 1.01 case matters because a fade-in may
// end above 1, and the keyword must be off there too.
TEST_F(FadeModelComponentTest, TheScreenDoorKeywordIsOffAtOneAndOnJustBelow) {
    auto* body = Part<engine::MeshRenderer>("body");
    // Requested here to collect the materials; the values under test are then set by hand and
    // written by calling Fade directly.
    fade->SetMaterialFade(false);
    const auto material = body->materials()[0];
    const struct {
        float transparency;
        bool keyword;
    } cases[] = {{1, false}, {0.99f, true}, {1.01f, false}, {0, true}};
    for (const auto& c : cases) {
        fade->transparency = c.transparency;
        fade->Fade();
        EXPECT_FLOAT_EQ(material->GetFloat(F::kTransparency), c.transparency);
        EXPECT_EQ(material->IsKeywordEnabled(F::kKeyword), c.keyword) << c.transparency;
    }
}

// Init empties the material list and then asks again for the last state, here -1. The list is
// collected at that moment, which is how the renderer added later gets in, and the fast speed
// brings the model to its end in one stepped frame.
TEST_F(FadeModelComponentTest, InitForgetsTheMaterialsAndBringsTheModelAtOnceToItsLastDirection) {
    auto* body = Part<engine::MeshRenderer>("body");
    fade->SetMaterialFade(true);
    fade->SetMaterialFade(false);
    RunFrames(5);
    fade->SetMaterialFade(true);
    auto* late = Part<engine::MeshRenderer>("late");
    fade->Init();
    EXPECT_EQ(fade->curState, -1);
    EXPECT_FLOAT_EQ(fade->curSpeed, F::kFirstSpeed) << "as fast as a first fade";
    EXPECT_FLOAT_EQ(fade->transparency, 1);
    EXPECT_EQ(fade->materials.size(), 2u) << "collected afresh, the late renderer too";
    EXPECT_EQ(FramesToSettle(), 1);
    EXPECT_LE(late->materials()[0]->GetFloat(F::kTransparency), 0);
    EXPECT_LE(body->materials()[0]->GetFloat(F::kTransparency), 0);

    // With no earlier request there is no direction to repeat, so Init chooses the fade-in.
    auto* idle = GameObject::Create("idle")->AddComponent<F>();
    idle->Init();
    EXPECT_EQ(idle->curState, 1) << "an idle model fades in";
}

// The state records the request even if there is nothing to fade. The speed and the first-fade
// mark stay as they were, so a later fade that finds materials still runs as the first one.
TEST_F(FadeModelComponentTest, AModelWithoutRenderersChangesStateButWritesNothing) {
    fade->SetMaterialFade(true);
    EXPECT_EQ(fade->curState, -1);
    EXPECT_FLOAT_EQ(fade->transparency, 1);
    EXPECT_TRUE(fade->isFirst) << "no materials: the first fast fade is still to come";
    RunFrames(3);
    EXPECT_FLOAT_EQ(fade->transparency, 1) << "no speed yet";
}

}  // namespace
}  // namespace Qolibs
