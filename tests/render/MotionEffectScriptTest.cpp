// The motion smear's lagging point and what it sends: nothing for a jump within 0.05, a tweened
// follow beyond it, the materials it drives (only those of the target shader, inactive renderers
// included, each renderer's own copy) and the shader it takes when none is set.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "render/MotionEffectScript.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// Runs a MotionEffectScript in a small scene and reads back its lagging point and the values it
// wrote to the materials. Characters are assembled from renderer parts that each get their own new
// material. The first frame starts the script, which then collects the materials it will drive, so
// parts, shader and settings have to be in place before it, and moves come after it. The smear
// shader is registered by name for each test, which is what lets a script without a set shader
// find it.
class MotionEffectScriptTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        smear = engine::Shader::RegisterNamed(MotionEffectScript::kShader);
    }
    // The scene goes first and the registry last, so objects that still hold shaders are gone
    // before the names are cleared. Resetting keeps names registered in one test from being found
    // in the next.
    void TearDown() override {
        SceneFixture::TearDown();
        engine::Shader::ResetRegistry();
    }
    template <class R>
    R* Part(GameObject* parent, const char* name, const std::shared_ptr<engine::Shader>& shader) {
        auto* part = GameObject::Create(name);
        part->transform().SetParent(&parent->transform(), false);
        auto* renderer = part->AddComponent<R>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(shader));
        return renderer;
    }
    // A character at the origin with one smeared mesh, started.
    MotionEffectScript* Character(engine::MeshRenderer** mesh) {
        auto* go = GameObject::Create("hero");
        *mesh = Part<engine::MeshRenderer>(go, "Body", smear);
        auto* script = go->AddComponent<MotionEffectScript>();
        // This frame starts the script while the object still stands at the origin, so the lagging
        // point begins at 0. Without it, the move made by the caller would be part of the start
        // and there would be no jump to measure.
        RunFrames(1);
        return script;
    }
    std::shared_ptr<engine::Shader> smear;
};

TEST_F(MotionEffectScriptTest, AJumpWithinTheThresholdSendsNothingAndOneBeyondItFollows) {
    // One frame of 1/60 s at tweenSpeed 10 moves the point a sixth of the way.
    const struct {
        float jump;
        Vector4 moveDir;
        float alpha;
        float lagging;
    } cases[] = {
        {0.04f, {0, 0, 0, 0}, 0, 0},
        {0.05f, {0, 0, 0, 0}, 0, 0},
        {0.06f, {-1, 0, 0, 0.05f}, 0.005f, 0.01f},
        {0.6f, {-1, 0, 0, 0.5f}, 0.05f, 0.1f},
        {-120, {1, 0, 0, 100}, 1, -20},
    };
    // Each row is one jump from rest. For 0.6 the point moves 0.6 / 6 = 0.1, which leaves a gap of
    // 0.5; that gap is the w sent, and alpha is 0.5 × 0.1 = 0.05. For -120 the gap is 100 and
    // alpha would be 10, but it is capped at 1. The x of the direction is -1 for a positive jump,
    // because it points from the object back to the lagging point.
    for (const auto& c : cases) {
        engine::MeshRenderer* mesh = nullptr;
        MotionEffectScript* script = Character(&mesh);
        script->transform().SetPosition({c.jump, 0, 0});
        RunFrames(1);
        const auto material = mesh->material();
        const Vector4 sent = material->GetVector("_MoveDir").value();
        EXPECT_NEAR(sent.x, c.moveDir.x, 1e-4f) << c.jump;
        EXPECT_NEAR(sent.y, 0, 1e-6f) << c.jump;
        EXPECT_NEAR(sent.w, c.moveDir.w, 1e-4f) << c.jump;
        EXPECT_NEAR(material->GetFloat("_alpha"), c.alpha, 1e-5f) << c.jump;
        EXPECT_NEAR(script->lastPos.x, c.lagging, 1e-4f) << c.jump;
        EXPECT_FLOAT_EQ(material->GetFloat("_InvMaxMotion"), 0.1f);
        EXPECT_EQ(material->GetColor("_MotionTintColor"), (engine::Color{1, 1, 1, 1}));
        // SetUp runs once per test and not once per row, so the character is removed here to keep
        // rows from piling up in the scene.
        engine::Object::DestroyImmediate(script->gameObject());
    }
}

TEST_F(MotionEffectScriptTest, AKeptPointStartsFollowingOnceTheObjectIsFarEnough) {
    engine::MeshRenderer* mesh = nullptr;
    MotionEffectScript* script = Character(&mesh);
    script->transform().SetPosition({0.04f, 0, 0});
    RunFrames(1);
    EXPECT_EQ(script->lastPos, (Vector3{0, 0, 0}));
    // The gap is measured from the lagging point, still at 0, so 0.06 exceeds the threshold and
    // the point moves 0.06 / 6 = 0.01. Were the point carried along on small moves, a slow walk
    // would stay under 0.05 in each frame and no smear would appear.
    script->transform().SetPosition({0.06f, 0, 0});
    RunFrames(1);
    EXPECT_NEAR(script->lastPos.x, 0.01f, 1e-5f) << "0.06 from the kept point, not 0.02 from the last place";
    EXPECT_GT(mesh->material()->GetFloat("_alpha"), 0);
}

TEST_F(MotionEffectScriptTest, DrivesTheOwnMaterialsOfRenderersOfItsShaderOnly) {
    auto* go = GameObject::Create("hero");
    auto* body = Part<engine::MeshRenderer>(go, "Body", smear);
    auto* other = Part<engine::MeshRenderer>(go, "Other", engine::Shader::RegisterNamed("Char/Skin"));
    auto* cape = Part<engine::SkinnedMeshRenderer>(go, "Cape", smear);
    // Deactivated before the script starts, so the search for renderers has to include inactive
    // children to find it.
    cape->gameObject()->SetActive(false);
    auto* script = go->AddComponent<MotionEffectScript>();
    script->motionColor = {1, 0, 0, 1};
    // The material receives the inverse, 1 / 4 = 0.25, and it is read from the inactive cape
    // below.
    script->maxMotion = 4;
    RunFrames(1);
    EXPECT_EQ(script->targetShader, smear) << "the shader by name when none is set";
    ASSERT_EQ(script->matList.size(), 2u);
    EXPECT_EQ(script->matList[0], body->material()) << "mesh renderers first, each one's own copy";
    EXPECT_EQ(script->matList[1], cape->material()) << "inactive skinned renderers too";
    EXPECT_NE(body->sharedMaterials()[0], nullptr);
    EXPECT_EQ(script->moveDir_hash, engine::Shader::PropertyToID("_MoveDir"));
    EXPECT_EQ(script->alpha_hash, engine::Shader::PropertyToID("_alpha"));
    EXPECT_FLOAT_EQ(cape->material()->GetFloat("_InvMaxMotion"), 0.25f);
    EXPECT_EQ(cape->material()->GetColor("_MotionTintColor"), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(other->material()->HasProperty("_MoveDir")) << "a material of another shader is left alone";

    // The part uses the right shader and sits under the same object, but it arrives after the
    // first frame. A renderer added at run time is therefore not driven by a script that has
    // already started.
    auto* late = Part<engine::MeshRenderer>(go, "Late", smear);
    RunFrames(1);
    EXPECT_FALSE(late->material()->HasProperty("_alpha")) << "collected once, at start";
}

TEST_F(MotionEffectScriptTest, ASetShaderIsKeptAndWithoutAnyShaderNothingIsDriven) {
    const auto own = engine::Shader::RegisterNamed("Fx/OwnSmear");
    auto* go = GameObject::Create("hero");
    auto* mine = Part<engine::MeshRenderer>(go, "Mine", own);
    Part<engine::MeshRenderer>(go, "Body", smear);
    auto* script = go->AddComponent<MotionEffectScript>();
    // Set before the first frame, so the lookup by name does not replace it. The Body part, which
    // uses the named smear shader, then drops out of the list and one material is left.
    script->targetShader = own;
    RunFrames(1);
    ASSERT_EQ(script->matList.size(), 1u);
    EXPECT_EQ(script->matList[0], mine->material());

    // With the registry cleared, the name lookup yields null. The renderer below has a material
    // whose shader is null as well, so a plain comparison of the two would match; the empty list
    // shows that a missing shader matches nothing.
    engine::Shader::ResetRegistry();
    auto* bare = GameObject::Create("bare");
    auto* shaderless = bare->AddComponent<engine::MeshRenderer>();
    shaderless->SetSharedMaterial(std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>()));
    auto* unknown = bare->AddComponent<MotionEffectScript>();
    RunFrames(1);
    EXPECT_EQ(unknown->targetShader, nullptr) << "no shader of that name";
    EXPECT_TRUE(unknown->matList.empty()) << "a material without a shader is not the missing shader's";
}

}  // namespace
}  // namespace Qolibs
