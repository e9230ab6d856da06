#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

class CameraTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsMapToViewportAndScreenPointsAndBack) {
    const float edge = 10 * std::tan(glm::radians(30.0f));  // half the height seen at distance 10
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 euler;
        bool orthographic;
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    } cases[] = {
        {"centre", {}, {}, false, {0, 0, 10}, {0.5f, 0.5f, 10}, {960, 540, 10}},
        {"top edge", {}, {}, false, {0, edge, 10}, {0.5f, 1, 10}, {960, 1080, 10}},
        {"right edge", {}, {}, false, {edge * 16 / 9, 0, 10}, {1, 0.5f, 10}, {1920, 540, 10}},
        {"lower left", {}, {}, false, {-edge * 16 / 9, -edge, 10}, {0, 0, 10}, {0, 0, 10}},
        {"turned and moved", {0, 0, -10}, {0, 90, 0}, false, {10, 0, -10}, {0.5f, 0.5f, 10}, {960, 540, 10}},
        {"orthographic", {}, {}, true, {0, 2.5f, 1}, {0.5f, 0.75f, 1}, {960, 810, 1}},
        {"behind", {}, {}, true, {0, 0, -4}, {0.5f, 0.5f, -4}, {960, 540, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->transform().SetPosition(c.position);
        camera->transform().SetEulerAngles(c.euler);
        camera->SetOrthographic(c.orthographic);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ClipSpaceIsOpenGlsAndCameraSpaceLooksDownMinusZ) {
    camera->transform().SetPosition({1, 2, 3});
    const Vector3 view = camera->worldToCameraMatrix().MultiplyPoint3x4({1, 2, 8});
    ExpectNear(view, {0, 0, -5});
    const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    EXPECT_NEAR(viewProjection.MultiplyPoint({1, 2, 3 + camera->nearClipPlane()}).z, -1, 1e-4);
    EXPECT_NEAR(viewProjection.MultiplyPoint({1, 2, 3 + camera->farClipPlane()}).z, 1, 1e-4);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndRunAlongTheView) {
    camera->transform().SetEulerAngles({0, 90, 0});
    const Ray centre = camera->ScreenPointToRay({960, 540, 0});
    ExpectNear(centre.origin, {camera->nearClipPlane(), 0, 0});
    ExpectNear(centre.direction, {1, 0, 0});
    camera->SetOrthographic(true);
    const Ray corner = camera->ViewportPointToRay({0, 1, 0});
    ExpectNear(corner.direction, {1, 0, 0});
    ExpectNear(corner.origin, {camera->nearClipPlane(), 5, 5 * 16.0f / 9});
}

TEST_F(CameraTest, PixelsComeFromTheTargetTextureAndTheViewportRectangle) {
    camera->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(camera->pixelRect(), (Rect{960, 0, 960, 1080}));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});
    camera->SetTargetTexture(std::make_shared<Texture2D>("target", 512, 256));
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 1);
}

TEST_F(CameraTest, AspectFollowsTheTargetTextureElseTheScreenTimesTheViewportRectangle) {
    camera->SetRect({0, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(400, 100, 0));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The projection is derived from that aspect: the right edge of the half-width target view.
    camera->SetRect({0, 0, 1, 1});
    const float edge = 10 * std::tan(glm::radians(30.0f));
    ExpectNear(camera->WorldToViewportPoint({edge * 4, 0, 10}), {1, 0.5f, 10});
}

TEST_F(CameraTest, HandSetMatricesDriveTheConversionsUntilReset) {
    const Vector3 world{1, 2, 10};
    const Vector3 derived = camera->WorldToScreenPoint(world);
    const Matrix4x4 mirrored(camera->projectionMatrix().m * glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    camera->SetProjectionMatrix(mirrored);
    EXPECT_EQ(camera->projectionMatrix().m, mirrored.m);
    ExpectNear(camera->WorldToScreenPoint(world), {1920 - derived.x, derived.y, derived.z});
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);

    const Matrix4x4 shifted(glm::translate(camera->worldToCameraMatrix().m, glm::vec3(0, 0, -5)));
    camera->SetWorldToCameraMatrix(shifted);
    EXPECT_NEAR(camera->WorldToViewportPoint(world).z, 5, 1e-3f) << "the view matrix in use, not the transform";

    camera->ResetProjectionMatrix();
    camera->ResetWorldToCameraMatrix();
    ExpectNear(camera->WorldToScreenPoint(world), derived);
}

TEST_F(CameraTest, CopyFromTakesEverySettingButThePlacement) {
    Camera* source = GameObject::Create("source")->AddComponent<Camera>();
    source->transform().SetPosition({5, 0, 0});
    source->SetFieldOfView(35);
    source->SetOrthographic(true);
    source->SetOrthographicSize(7);
    source->SetNearClipPlane(1);
    source->SetFarClipPlane(50);
    source->SetDepth(3);
    source->SetTargetDisplay(1);
    source->SetCullingMask(0x30);
    source->SetRect({0.25f, 0, 0.5f, 1});
    auto target = std::make_shared<RenderTexture>(64, 64, 0);
    source->SetTargetTexture(target);
    const Matrix4x4 projection(glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 2)));
    source->SetProjectionMatrix(projection);
    source->SetClearFlags(CameraClearFlags::Depth);
    source->SetBackgroundColor({0.25f, 0.5f, 0.75f, 1});
    source->SetAllowHDR(false);
    source->SetDepthTextureMode(DepthTextureMode::Depth);
    source->SetRenderingPath(RenderingPath::DeferredShading);
    const auto replacement = Shader::RegisterNamed("Test/CopiedReplacement");
    source->SetReplacementShader(replacement, "RenderType");
    source->AddCommandBuffer(CameraEvent::AfterTransparent, std::make_shared<CommandBuffer>("source's"));
    auto own = std::make_shared<RenderTexture>(32, 32, 24);
    camera->SetTargetBuffers(own->colorBuffer(), own->depthBuffer());
    auto ownBuffer = std::make_shared<CommandBuffer>("camera's");
    camera->AddCommandBuffer(CameraEvent::BeforeTransparent, ownBuffer);

    camera->CopyFrom(*source);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(camera->backgroundColor(), (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FALSE(camera->allowHDR());
    EXPECT_EQ(camera->depthTextureMode(), DepthTextureMode::Depth);
    EXPECT_EQ(camera->renderingPath(), RenderingPath::DeferredShading);
    EXPECT_EQ(camera->replacementShader(), replacement);
    EXPECT_EQ(camera->replacementTag(), "RenderType");
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterTransparent).empty()) << "the buffers stay the camera's own";
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeTransparent),
              (std::vector<std::shared_ptr<CommandBuffer>>{ownBuffer}));
    EXPECT_EQ(camera->targetColorBuffer(), own->colorBuffer());
    EXPECT_EQ(camera->targetDepthBuffer(), own->depthBuffer());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 50);
    EXPECT_FLOAT_EQ(camera->depth(), 3);
    EXPECT_EQ(camera->targetDisplay(), 1);
    EXPECT_EQ(camera->cullingMask(), 0x30);
    EXPECT_EQ(camera->rect(), source->rect());
    EXPECT_EQ(camera->targetTexture(), target);
    EXPECT_EQ(camera->projectionMatrix().m, projection.m);
    ExpectNear(camera->transform().position(), {0, 0, 0});
    Shader::ResetRegistry();
}

}  // namespace
}  // namespace engine::testing
