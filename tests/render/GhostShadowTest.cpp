// Afterimages of a moving character: none while it stands still, one per skinned renderer once
// Interval has passed, each a hidden copy of the renderer's pose and material placed where the
// renderer is; its rim alpha compounding down, its removal on the first frame past DeleteTime,
// and its baked mesh and material copy going with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "render/GhostShadow.h"
#include "render/GhostShadowParticle.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::Vector3;

// The fixture builds a moving hero with one skinned part and a GhostShadow on the hero. Further
// parts are added by the tests that need them.
class GhostShadowTest : public engine::testing::SceneFixture {
protected:
    // The shader is registered under its name before the component exists, so that the component
    // can find it. The hero is placed away from the origin, which makes the first frame count as
    // movement even if a test doesn't move it.
    void SetUp() override {
        SceneFixture::SetUp();
        ghostShader = engine::Shader::RegisterNamed(GhostShadow::kShader);
        hero = GameObject::Create("hero");
        hero->transform().SetPosition({1, 0, 0});
        body = Skinned("Body", {0, 1, 0});
        ghost = hero->AddComponent<GhostShadow>();
    }
    // Adds a part below the hero with a one-triangle mesh. SetParent is called with false, so the
    // position is relative to the hero. The _Cutoff of 0.3 is a marker: finding it on an
    // afterimage shows that the source material's properties were carried over.
    engine::SkinnedMeshRenderer* Skinned(const char* name, const Vector3& local) {
        auto* part = GameObject::Create(name);
        part->transform().SetParent(&hero->transform(), false);
        part->transform().SetLocalPosition(local);
        auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
        renderer->SetSharedMesh(mesh);
        auto skin = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Char/Skin"));
        skin->SetFloat("_Cutoff", 0.3f);
        renderer->SetSharedMaterial(skin);
        return renderer;
    }
    static std::vector<GhostShadowParticle*> Afterimages() {
        return engine::Object::FindObjectsOfType<GhostShadowParticle>();
    }
    // The move comes before each frame, so that frame already sees the new position. One call with
    // several frames keeps the hero moving in all of them.
    void Step(const Vector3& by, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            hero->transform().SetPosition(hero->transform().position() + by);
            RunFrames(1);
        }
    }
    // The colour is dereferenced without a check, so the particle's material must have a
    // _RimColor.
    static float RimAlpha(GhostShadowParticle* particle) {
        return particle->MeshRen->sharedMaterial()->GetColor("_RimColor")->a;
    }

    std::shared_ptr<engine::Shader> ghostShader;
    GameObject* hero = nullptr;
    engine::SkinnedMeshRenderer* body = nullptr;
    GhostShadow* ghost = nullptr;
};

TEST_F(GhostShadowTest, StandingStillMakesNoneAndMovingAgainResumesOnceIntervalHasPassed) {
    // Twelve frames make 0.2 s, so a frame lasts 1/60 s and an interval of 0.1 s is about six
    // frames. The second afterimage falls right on the edge of the twelfth frame, which is why
    // either one or two is accepted.
    Step({0.1f, 0, 0}, 12);
    const auto whileMoving = Afterimages().size();
    EXPECT_GE(whileMoving, 1u) << "0.2 s of moving at an interval of 0.1 s";
    EXPECT_LE(whileMoving, 2u);

    RunFrames(30);
    EXPECT_EQ(Afterimages().size(), whileMoving) << "half a second standing still leaves nothing";
    Step({1e-6f, 0, 0});
    EXPECT_EQ(Afterimages().size(), whileMoving) << "a move within 1e-5 is standing still";

    Step({0.1f, 0, 0});
    EXPECT_EQ(Afterimages().size(), whileMoving + 1) << "moving again: the interval passed long ago";
    Step({0.1f, 0, 0}, 3);
    EXPECT_EQ(Afterimages().size(), whileMoving + 1) << "but not again before Interval";
    // Together with the three frames before, seven have passed since the last afterimage, about
    // 0.117 s. That is beyond one interval and short of two, so exactly one more appears. The
    // whole test stays under the default Duration of 2 s, so none disappears and upsets the
    // counts.
    Step({0.1f, 0, 0}, 4);
    EXPECT_EQ(Afterimages().size(), whileMoving + 2) << "0.1 s later the next";
}

TEST_F(GhostShadowTest, EachSkinnedRendererLeavesAHiddenCopyOfItsPoseAndMaterialInItsPlace) {
    engine::SkinnedMeshRenderer* cape = Skinned("Cape", {0, 2, 0});
    // A scale and a turn of its own make the cape's checks mean something: an afterimage left at
    // default scale and rotation would pass for the body but fail here.
    cape->transform().SetLocalScale({2, 2, 2});
    cape->transform().SetLocalEulerAngles({0, 90, 0});
    Skinned("Hidden", {0, 3, 0})->gameObject()->SetActive(false);
    ghost->Intension = 3;
    ghost->GhostColor = {0, 1, 1, 1};
    // With no interval to wait for, the first frame that sees movement leaves its afterimages at
    // once.
    ghost->Interval = 0;
    RunFrames(1);  // started, and moved away from the origin it last knew
    ASSERT_EQ(ghost->meshRender.size(), 2u) << "the active skinned renderers below it";
    EXPECT_EQ(ghost->ghostShader, ghostShader);
    const auto made = Afterimages();
    ASSERT_EQ(made.size(), 2u) << "one per renderer";
    for (size_t i = 0; i < made.size(); ++i) {
        // Pairs the results with their sources by position: the first found belongs to the body,
        // the second to the cape. Adding a renderer or changing the order in which they are made
        // breaks this pairing.
        engine::SkinnedMeshRenderer* source = i == 0 ? body : cape;
        GameObject* copy = made[i]->gameObject();
        EXPECT_EQ(copy->hideFlags(), engine::HideFlags::HideAndDontSave);
        EXPECT_EQ(copy->transform().parent(), nullptr) << "afterimages live apart from their source";
        engine::testing::ExpectNear(copy->transform().position(), source->transform().position(), 1e-5f);
        // Local scales can be compared directly because the hero is unscaled and the copy has no
        // parent.
        EXPECT_EQ(copy->transform().localScale(), source->transform().localScale());
        EXPECT_NEAR(Vector3::Distance(copy->transform().forward(), source->transform().forward()), 0, 1e-5f);
        const auto& mesh = copy->GetComponent<engine::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_NE(mesh, source->sharedMesh()) << "a baked copy";
        EXPECT_EQ(mesh->vertices(), source->sharedMesh()->vertices());
        const auto material = copy->GetComponent<engine::MeshRenderer>()->sharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(made[i]->MeshRen.get(), copy->GetComponent<engine::MeshRenderer>());
        EXPECT_NE(material, source->material()) << "its own copy";
        EXPECT_EQ(material->shader(), ghostShader);
        EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.3f) << "the source material's properties";
        EXPECT_FLOAT_EQ(material->GetFloat("_RimIntensity"), 3);
        // DeleteTime is a moment on the game clock, Duration a length of time. Their difference
        // must be the time of the frame that made the afterimage.
        EXPECT_NEAR(made[i]->DeleteTime - made[i]->Duration, static_cast<float>(engine::Time::time()), 1e-5f);
        EXPECT_FLOAT_EQ(made[i]->Duration, 2);
        EXPECT_EQ(material->GetColor("_RimColor")->g, 1);
    }
}

TEST_F(GhostShadowTest, TheRimAlphaCompoundsAndTheAfterimageGoesOnTheFirstFramePastItsEnd) {
    ghost->Duration = 0.09f;  // five frames and a part
    ghost->Interval = 0;
    // The hero moves for this one frame and then stands still. With Interval at 0, further
    // movement would leave new afterimages and the loop below would never find the list empty.
    Step({0.2f, 0, 0});
    auto made = Afterimages();
    ASSERT_EQ(made.size(), 1u);
    GhostShadowParticle* particle = made[0];
    const float deleteTime = particle->DeleteTime;
    // Weak pointers watch the mesh and the material without keeping them in existence, so they can
    // show at the end that nothing else holds them.
    const std::weak_ptr<engine::Mesh> mesh = particle->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    const std::weak_ptr<engine::Material> material = particle->MeshRen->sharedMaterial();

    float alpha = RimAlpha(particle);
    EXPECT_FLOAT_EQ(alpha, 1);
    int framesAlive = 0;
    // The limit of 20 frames ends the loop even if the afterimage is never removed; the count of
    // five below then fails.
    while (!Afterimages().empty() && framesAlive < 20) {
        RunFrames(1);
        const auto now = static_cast<float>(engine::Time::time());
        if (Afterimages().empty()) {
            EXPECT_GT(now, deleteTime) << "gone only past DeleteTime";
            break;
        }
        ++framesAlive;
        EXPECT_LE(now, deleteTime) << "gone on the first frame past it";
        // Each frame multiplies the alpha already there by the share of life left. At 1/60 s a
        // frame the shares are about 0.81, 0.63, 0.44, 0.26 and 0.07, so the alpha runs 0.81,
        // 0.51, 0.23, 0.06 and ends near 0.004.
        const float expected = alpha * (deleteTime - now) / 0.09f;
        EXPECT_NEAR(RimAlpha(particle), expected, 1e-5f) << "the alpha the previous frame left, times the part of life left";
        alpha = RimAlpha(particle);
    }
    EXPECT_EQ(framesAlive, 5);
    EXPECT_LT(alpha, 0.05f) << "compounded: far below the linear 1/6 of its last frame";

    // The loop stops as soon as the particle can't be found. One more frame runs before asking
    // whether the last owners of its mesh and material have let go.
    RunFrames(1);
    EXPECT_TRUE(mesh.expired()) << "the baked mesh goes with its object";
    EXPECT_TRUE(material.expired()) << "and so does the material copy";
}

TEST_F(GhostShadowTest, TheBakedMeshAndMaterialCopyAreDestroyedWithTheirObject) {
    ghost->Interval = 0;
    Step({0.2f, 0, 0});
    auto made = Afterimages();
    ASSERT_EQ(made.size(), 1u);
    // Strong pointers are taken on purpose here. The objects can't vanish by losing their last
    // owner, so alive() turning false shows that they were destroyed explicitly.
    const auto mesh = made[0]->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    const auto material = made[0]->MeshRen->sharedMaterial();
    engine::Object::DestroyImmediate(made[0]->gameObject());
    EXPECT_FALSE(mesh->alive()) << "even where something still holds them";
    EXPECT_FALSE(material->alive());
    // The copies must be separate from their source, or destroying an afterimage would take the
    // character's mesh and material with it.
    EXPECT_TRUE(body->sharedMesh()->alive()) << "the source keeps its own";
    EXPECT_TRUE(body->material()->alive());
}

}  // namespace
}  // namespace Qolibs
