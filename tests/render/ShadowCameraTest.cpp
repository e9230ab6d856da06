// The character shadow map: its target sizes, its camera's set-up and placement, the matrix and
// globals it publishes, and what enabling without a shader and disabling leave behind.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/ShadowCamera.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::Graphics;
using engine::Shader;
using engine::Vector3;
using engine::Vector4;
using Size = ShadowCamera::TextureSize;

// Enables shadow cameras on tilted light objects and inspects the camera, target texture and
// shader globals that result. Enabling sets up the camera and publishes the constants, a frame
// renders the map and publishes its matrix, and disabling releases the target and clears the
// keyword. The keyword, the globals and the shader registry are shared by the whole process, so
// they are reset around each test.
class ShadowCameraTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Graphics::ResetGlobals();
        Shader::DisableKeyword("_SHADOW");
        caster = Shader::RegisterNamed("Test/ShadowCaster");
    }
    void TearDown() override {
        Shader::DisableKeyword("_SHADOW");
        Shader::ResetRegistry();
        Graphics::ResetGlobals();
        SceneFixture::TearDown();
    }
    // A shadow camera made inactive, given `shader`, then switched on.
    ShadowCamera* Make(std::shared_ptr<Shader> shader, const Vector3& euler = {50, 30, 0}) {
        // The object stays inactive until the shader is set, because enabling decides by that
        // field whether the shadow camera keeps running.
        auto* go = engine::GameObject::Create("main light");
        go->SetActive(false);
        go->transform().SetEulerAngles(euler);
        auto* shadow = go->AddComponent<ShadowCamera>();
        shadow->shader = std::move(shader);
        go->SetActive(true);
        return shadow;
    }
    std::shared_ptr<Shader> caster;
};

// Sizes 0 to 3 double from 256 to 2048. Size 4 and values outside the enumeration, such as -1 and
// 99, also give 2048, so an unexpected number still yields a usable side.
TEST(ShadowCameraSizeTest, TheTargetSideByTextureSize) {
    const struct {
        int size;
        int side;
    } cases[] = {{0, 256}, {1, 512}, {2, 1024}, {3, 2048}, {4, 2048}, {-1, 2048}, {99, 2048}};
    for (const auto& c : cases) EXPECT_EQ(ShadowCamera::GetTextureSize(static_cast<Size>(c.size)), c.side) << c.size;
}

TEST_F(ShadowCameraTest, EnablingSetsUpAnOrthographicDepthCameraAndPublishesTheConstants) {
    ShadowCamera* shadow = Make(caster);
    auto* camera = shadow->gameObject()->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr) << "a camera is added";
    EXPECT_EQ(shadow->cam.get(), camera);
    EXPECT_FALSE(camera->enabled()) << "it renders only when asked";
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 10);
    EXPECT_FALSE(camera->allowHDR());
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(camera->replacementShader(), caster);
    EXPECT_EQ(camera->replacementTag(), "RenderType");
    // The camera holds its target as a general texture, so the cast is needed to reach the depth
    // and format. It gives null if the target is of another kind.
    const auto target = std::dynamic_pointer_cast<engine::RenderTexture>(camera->targetTexture());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 512);
    EXPECT_EQ(target->height(), 512);
    EXPECT_EQ(target->depth(), 24);
    EXPECT_EQ(target->format(), engine::RenderTextureFormat::Depth);

    EXPECT_TRUE(Shader::IsKeywordEnabled("_SHADOW"));
    EXPECT_EQ(Graphics::GetGlobalVector("_ShadowValue"), (Vector4{0.0075f, 0.75f, 0, 0}));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowAlpha"), 0.5f);
    EXPECT_EQ(Shader::GetGlobalColor("_RoleBright"), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Shader::GetGlobalColor("_RoleDark"), (engine::Color{0, 0, 0, 1}));
    // The published direction is the reverse of the object's forward axis, so it points back
    // towards the light. Its w of 0 marks a direction and not a position.
    const Vector3 back = shadow->transform().rotation() * Vector3(0, 0, -1);
    const Vector4 light = Graphics::GetGlobalVector("_LightDir");
    EXPECT_NEAR(light.x, back.x, 1e-6f);
    EXPECT_NEAR(light.y, back.y, 1e-6f);
    EXPECT_NEAR(light.z, back.z, 1e-6f);
    EXPECT_EQ(light.w, 0);

    // Asking for another size replaces the camera's target as well as returning one. The test
    // still holds the old texture's pointer, so the check below is about its release and not its
    // memory.
    shadow->GetShadowTex(Size::PX_1024);
    EXPECT_FALSE(engine::IsAlive(target)) << "the old target is released";
    EXPECT_EQ(camera->targetTexture()->width(), 1024);
}

TEST_F(ShadowCameraTest, EachFrameRendersOnceAndPublishesTheMatrixIntoTheMapsTextureSpace) {
    ShadowCamera* shadow = Make(caster);
    auto* camera = shadow->cam.get();
    // Read before any frame has run, this is the position the scene gave the object.
    const Vector3 placed = shadow->transform().position();
    // Drops renders recorded so far, so that the count below belongs to one frame.
    Graphics::ClearFrame();
    RunFrames(1);
    ASSERT_EQ(Graphics::renders().size(), 1u) << "one render of the shadow camera";
    EXPECT_EQ(Graphics::renders()[0].camera.get(), camera);
    EXPECT_EQ(Graphics::renders()[0].replacementShader, caster);

    // The map was drawn from the scene's placement; the frame then re-centres the volume.
    const Vector3 forward = shadow->transform().forward();
    const Vector3 centred = shadow->transform().position();
    // 5 is half the far distance of 10. Standing that far behind the origin puts the origin in the
    // middle of the volume.
    EXPECT_NEAR((centred + forward * 5).magnitude(), 0, 1e-4f) << "5 units behind the origin on its forward axis";
    EXPECT_NE(placed, centred);

    const glm::mat4 half(1.0f);
    // Takes clip space from -1..1 to 0..1. The scale acts first, so -1 becomes -0.5 + 0.5 = 0 and
    // 1 becomes 0.5 + 0.5 = 1; in the other order the results would be off.
    const glm::mat4 bias = glm::translate(half, glm::vec3(0.5f)) * glm::scale(half, glm::vec3(0.5f));
    // The orthographic size is half the height, and the target is square, so both axes run from -5
    // to 5.
    const glm::mat4 p = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 10.0f);
    const glm::mat4 v = camera->worldToCameraMatrix().m;
    const glm::mat4 expected = bias * p * v;
    // The view matrix above was read after the first frame had moved the camera. A second frame
    // publishes from that settled placement, so the two can be compared.
    RunFrames(1);
    const engine::Matrix4x4 published = Shader::GetGlobalMatrix("_ProjectionMatrix");
    for (int c = 0; c < 4; ++c) {
        // Both matrices are indexed by column and then row, as glm stores them.
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(published.m[c][r], expected[c][r], 1e-5f) << c << "," << r;
    }
    EXPECT_EQ(Shader::GetGlobalTexture("_ShadowTex"), camera->targetTexture());
    EXPECT_EQ(ShadowCamera::GetShadowMatrix().m, bias);

    // A point at the volume's centre lands in the middle of the map.
    const Vector4 centre = published * Vector4(0, 0, 0, 1);
    EXPECT_NEAR(centre.x / centre.w, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y / centre.w, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z / centre.w, 0.5f, 1e-5f);
}

// The keyword is one switch for the process and is not counted per camera. Releasing the target,
// in contrast, concerns only the camera that was disabled.
TEST_F(ShadowCameraTest, DisablingSwitchesTheKeywordOffAndReleasesTheTargetWhileAnotherIsOn) {
    ShadowCamera* first = Make(caster);
    ShadowCamera* second = Make(caster);
    // Kept before disabling, so that the texture can still be asked about after the camera has let
    // go of it.
    const auto target = first->cam->targetTexture();
    first->SetEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_SHADOW")) << "even with another shadow camera on";
    EXPECT_FALSE(engine::IsAlive(target));
    EXPECT_TRUE(engine::IsAlive(second->cam->targetTexture()));
}

// A missing shader makes the component switch itself off during enabling, but the constants are
// published all the same. Shaders that read them therefore find the usual values.
TEST_F(ShadowCameraTest, WithoutAShaderItEndsDisabledWithTheKeywordOffAndTheConstantsSet) {
    ShadowCamera* shadow = Make(nullptr);
    EXPECT_FALSE(shadow->enabled());
    EXPECT_FALSE(Shader::IsKeywordEnabled("_SHADOW"));
    EXPECT_EQ(Graphics::GetGlobalVector("_ShadowValue"), (Vector4{0.0075f, 0.75f, 0, 0}));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowAlpha"), 0.5f);
    Graphics::ClearFrame();
    RunFrames(2);
    EXPECT_TRUE(Graphics::renders().empty()) << "no map is rendered";
}

TEST_F(ShadowCameraTest, SetValueResizesTheVolume) {
    ShadowCamera* shadow = Make(caster);
    // The first argument is the orthographic size and the second the far distance.
    shadow->SetValue(8, 30);
    EXPECT_FLOAT_EQ(shadow->cam->orthographicSize(), 8);
    EXPECT_FLOAT_EQ(shadow->cam->farClipPlane(), 30);
    shadow->SetPos({1, 2, 3});
    // The camera stands half the new far distance, 30 / 2 = 15, behind the requested point, so
    // that point becomes the centre of the volume.
    EXPECT_NEAR((shadow->transform().position() + shadow->transform().forward() * 15 - Vector3(1, 2, 3)).magnitude(), 0,
                1e-4f);
}

}  // namespace
}  // namespace Qolibs
