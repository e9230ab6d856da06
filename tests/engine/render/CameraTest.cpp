/*
 * Checks a camera's conversions between world, viewport, screen and ray against figures worked out
 * by hand, on a 1920 by 1080 screen. Each test starts from a new camera with default settings,
 * changes some of them and asks for points, rays or matrices. The later tests turn to matrices set
 * by hand, to copying one camera's settings to another, and to matrices kept between conversions.
 * For those, a camera that has already converted is compared with a new one given the same change.
 * Screen size is shared state, so set-up and the last test set it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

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

// Holds the camera under test as a plain pointer, since the scene's object owns the component. The
// expected numbers lean on the defaults of a new camera: a 60 degree vertical field of view, an
// orthographic half height of 5, and a view along world +z.
class CameraTest : public SceneFixture {
protected:
    // The base set-up runs first because the camera is created in the scene it prepares. The size
    // gives the 16 to 9 ratio that the expected values below are built from.
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsMapToViewportAndScreenPointsAndBack) {
    const float edge = 10 * std::tan(glm::radians(30.0f));  // half the height seen at distance 10
    // Each row names one world point and the same point in both other spaces, so the four
    // conversions can be checked from one set of numbers. In viewport and screen points z is the
    // distance along the view. At distance 10 the half height is about 5.77 and the half width
    // 5.77 * 16 / 9, about 10.26.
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
    // All the rows share one camera, so each pass sets position, rotation and projection kind,
    // even to their defaults. Leaving one out would let a row inherit it from the row before.
    // Example: the orthographic row has y 2.5 out of a half height of 5, so viewport y is 0.5 +
    // 2.5 / 10 = 0.75 and screen y 0.75 * 1080 = 810.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->transform().SetPosition(c.position);
        camera->transform().SetEulerAngles(c.euler);
        camera->SetOrthographic(c.orthographic);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        // Pixel values run up to 1920, where float rounding is far larger than in the 0 to 1
        // viewport range, hence the wider tolerance.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ClipSpaceIsOpenGlsAndCameraSpaceLooksDownMinusZ) {
    camera->transform().SetPosition({1, 2, 3});
    // The point lies 5 in front of the camera in the world, 8 - 3 along +z, and comes out at z -5:
    // the view matrix flips z. It is affine, so the 3x4 product without a perspective divide is
    // enough.
    const Vector3 view = camera->worldToCameraMatrix().MultiplyPoint3x4({1, 2, 8});
    ExpectNear(view, {0, 0, -5});
    const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    // These two need the divide by w that MultiplyPoint makes. At the near plane w equals the near
    // distance and clip z its negative, giving -1; at the far plane the quotient is 1. A 0 to 1
    // depth range would fail the first check.
    EXPECT_NEAR(viewProjection.MultiplyPoint({1, 2, 3 + camera->nearClipPlane()}).z, -1, 1e-4);
    EXPECT_NEAR(viewProjection.MultiplyPoint({1, 2, 3 + camera->farClipPlane()}).z, 1, 1e-4);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndRunAlongTheView) {
    // Yaw 90 turns the view from +z to +x, so the camera's right becomes world -z. That is why the
    // expected origins have the near distance in x.
    camera->transform().SetEulerAngles({0, 90, 0});
    const Ray centre = camera->ScreenPointToRay({960, 540, 0});
    ExpectNear(centre.origin, {camera->nearClipPlane(), 0, 0});
    ExpectNear(centre.direction, {1, 0, 0});
    camera->SetOrthographic(true);
    const Ray corner = camera->ViewportPointToRay({0, 1, 0});
    ExpectNear(corner.direction, {1, 0, 0});
    // Viewport (0, 1) is the upper left corner. Up is the half height 5, and left is 5 * 16 / 9,
    // about 8.89, along +z after the turn. Orthographic rays keep the view direction and differ in
    // origin alone.
    ExpectNear(corner.origin, {camera->nearClipPlane(), 5, 5 * 16.0f / 9});
    // A hand-set projection's own planes are elsewhere: the ray still starts on the camera's.
    camera->SetProjectionMatrix(Matrix4x4(glm::frustum(-1.0f, 1.0f, -1.0f, 1.0f, 2.0f, 80.0f)));
    // The frustum just set has its near plane at 2, so an origin taken by unprojecting through it
    // would differ from the camera's own near distance.
    const Ray handSet = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(handSet.origin, {camera->nearClipPlane(), 0, 0});
    ExpectNear(handSet.direction, {1, 0, 0});
}

TEST_F(CameraTest, PixelsComeFromTheTargetTextureAndTheViewportRectangle) {
    camera->SetRect({0.5f, 0, 0.5f, 1});
    // The right half of the screen starts at pixel 960. Screen points include that offset: the
    // centre of the view is 960 + 960 / 2 = 1440, not 480.
    EXPECT_EQ(camera->pixelRect(), (Rect{960, 0, 960, 1080}));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});
    camera->SetTargetTexture(std::make_shared<Texture2D>("target", 512, 256));
    // The rectangle still applies once a texture is the target: half of 512 is 256 pixels, which
    // over a height of 256 gives the ratio 1.
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 1);
}

TEST_F(CameraTest, AspectFollowsTheTargetTextureElseTheScreenTimesTheViewportRectangle) {
    camera->SetRect({0, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(400, 100, 0));
    // Half of the 400 wide target is 200, and 200 / 100 = 2. The screen no longer counts.
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The projection is derived from that aspect: the right edge of the half-width target view.
    camera->SetRect({0, 0, 1, 1});
    const float edge = 10 * std::tan(glm::radians(30.0f));
    // With the whole 400 by 100 target in view the ratio is 4, so the right edge at distance 10
    // lies at four half heights.
    ExpectNear(camera->WorldToViewportPoint({edge * 4, 0, 10}), {1, 0.5f, 10});
}

TEST_F(CameraTest, HandSetMatricesDriveTheConversionsUntilReset) {
    const Vector3 world{1, 2, 10};
    const Vector3 derived = camera->WorldToScreenPoint(world);
    // Scaling on the right of the projection negates camera-space x before projecting, so a pixel
    // at x lands at 1920 - x while y and depth stay.
    const Matrix4x4 mirrored(camera->projectionMatrix().m * glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    camera->SetProjectionMatrix(mirrored);
    EXPECT_EQ(camera->projectionMatrix().m, mirrored.m);
    ExpectNear(camera->WorldToScreenPoint(world), {1920 - derived.x, derived.y, derived.z});
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);

    // glm::translate multiplies on the right, so the shift acts on world points before the view: z
    // 10 becomes 5. The transform is unmoved, and a depth taken from it would still be 10.
    const Matrix4x4 shifted(glm::translate(camera->worldToCameraMatrix().m, glm::vec3(0, 0, -5)));
    camera->SetWorldToCameraMatrix(shifted);
    EXPECT_NEAR(camera->WorldToViewportPoint(world).z, 5, 1e-3f) << "the view matrix in use, not the transform";

    // Both overrides are dropped before the comparison; either one left in place would keep the
    // result away from the derived value.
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
    // The camera gets target buffers of its own while the source has a target texture.
    // SetTargetTexture drops a camera's buffers, so the copy has to bring the texture over without
    // that effect for the checks below to hold.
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
    // The expectations above do not end the test when they fail, so this line is still reached and
    // the registered name is not left to later tests.
    Shader::ResetRegistry();
}

// The camera keeps its matrices between conversions: each value they come from, changed after one
// conversion, must show in the next, as it shows on a camera that never converted before.
TEST_F(CameraTest, EveryInputOfTheKeptMatricesReachesTheNextConversion) {
    struct Rig {
        Transform* parent;
        Camera* camera;
    };
    // Builds the same parent and child each time, so two rigs given the same steps must give the
    // same answers. The parent is off the origin, which lets a change of parent show in the
    // camera's world placement.
    const auto makeRig = [] {
        Transform* parent = &GameObject::Create("rig")->transform();
        parent->SetPosition({0, 1, -2});
        auto* made = GameObject::Create("eye")->AddComponent<Camera>();
        made->transform().SetParent(parent);
        made->transform().SetLocalEulerAngles({10, 20, 0});
        return Rig{parent, made};
    };
    // A row is one change to an input, with an optional step that makes the change matter:
    // orthographic size, for one, has no effect on a perspective camera. Rows without that step
    // get the empty function from the default initializer.
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
        // Run on both cameras before the first conversion.
        std::function<void(Rig&)> prepare = [](Rig&) {};
    };
    // The rows capture these two by reference, so they have to be declared before the list and
    // outlive it.
    const Matrix4x4 handView(glm::lookAt(glm::vec3(3, 2, 1), glm::vec3(0, 0, 5), glm::vec3(0, 1, 0)));
    const Matrix4x4 handProjection(glm::perspective(glm::radians(40.0f), 1.5f, 0.5f, 80.0f));
    const std::vector<Case> cases = {
        {"moved", [](Rig& r) { r.camera->transform().SetLocalPosition({1, 0, 0}); }},
        {"turned", [](Rig& r) { r.camera->transform().SetLocalEulerAngles({0, -15, 5}); }},
        {"parent moved", [](Rig& r) { r.parent->SetPosition({2, 0, 0}); }},
        {"re-parented", [](Rig& r) { r.camera->transform().SetParent(nullptr); }},
        {"field of view", [](Rig& r) { r.camera->SetFieldOfView(30); }},
        {"orthographic", [](Rig& r) { r.camera->SetOrthographic(true); }},
        {"orthographic size", [](Rig& r) { r.camera->SetOrthographicSize(9); },
         [](Rig& r) { r.camera->SetOrthographic(true); }},
        {"near plane", [](Rig& r) { r.camera->SetNearClipPlane(2); }},
        {"far plane", [](Rig& r) { r.camera->SetFarClipPlane(40); }},
        {"viewport rectangle", [](Rig& r) { r.camera->SetRect({0.5f, 0, 0.5f, 1}); }},
        {"screen size", [](Rig&) { Screen::SetSize(1280, 1024); }},
        {"target texture", [](Rig& r) { r.camera->SetTargetTexture(std::make_shared<RenderTexture>(512, 128, 0)); }},
        {"target texture resized",
         [](Rig& r) { std::static_pointer_cast<RenderTexture>(r.camera->targetTexture())->SetWidth(128); },
         [](Rig& r) { r.camera->SetTargetTexture(std::make_shared<RenderTexture>(512, 128, 0)); }},
        {"target buffers",
         [](Rig& r) {
             // The 100 by 400 buffers give a ratio of 0.25 against the screen's 1.78, so they
             // change the projection without any setter for the ratio.
             const auto buffers = std::make_shared<RenderTexture>(100, 400, 16);
             r.camera->SetTargetBuffers({buffers, RenderBufferKind::Colour}, {buffers, RenderBufferKind::Depth});
         }},
        {"width-to-height ratio set", [](Rig& r) { r.camera->SetAspect(3); }},
        {"width-to-height ratio reset", [](Rig& r) { r.camera->ResetAspect(); },
         [](Rig& r) { r.camera->SetAspect(3); }},
        {"view matrix set", [&](Rig& r) { r.camera->SetWorldToCameraMatrix(handView); }},
        {"view matrix replaced",
         [](Rig& r) { r.camera->SetWorldToCameraMatrix(Matrix4x4(glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, -4)))); },
         [&](Rig& r) { r.camera->SetWorldToCameraMatrix(handView); }},
        {"view matrix reset", [](Rig& r) { r.camera->ResetWorldToCameraMatrix(); },
         [&](Rig& r) { r.camera->SetWorldToCameraMatrix(handView); }},
        {"projection set", [&](Rig& r) { r.camera->SetProjectionMatrix(handProjection); }},
        {"projection replaced",
         [](Rig& r) { r.camera->SetProjectionMatrix(Matrix4x4(glm::perspective(glm::radians(70.0f), 1.5f, 0.5f, 80.0f))); },
         [&](Rig& r) { r.camera->SetProjectionMatrix(handProjection); }},
        {"projection reset", [](Rig& r) { r.camera->ResetProjectionMatrix(); },
         [&](Rig& r) { r.camera->SetProjectionMatrix(handProjection); }},
        {"settings copied",
         [](Rig& r) {
             auto* other = GameObject::Create("other")->AddComponent<Camera>();
             other->SetFieldOfView(90);
             other->SetNearClipPlane(1);
             r.camera->CopyFrom(*other);
         }},
    };
    // Everything the conversions answer, in one list.
    const auto answers = [](const Camera& eye) {
        // Gathers 47 numbers: three points, a ray's origin and direction, and two matrices of 16.
        // Both cameras are read in the same order, so an index names the same answer on either
        // side.
        std::vector<float> all;
        const auto add = [&all](const Vector3& v) { all.insert(all.end(), {v.x, v.y, v.z}); };
        add(eye.WorldToScreenPoint({1, 2, 12}));
        add(eye.WorldToViewportPoint({-3, 0, 7}));
        add(eye.ScreenToWorldPoint({300, 200, 9}));
        const Ray ray = eye.ScreenPointToRay({700, 100, 0});
        add(ray.origin);
        add(ray.direction);
        for (const Matrix4x4& m : {eye.worldToCameraMatrix(), eye.projectionMatrix()}) {
            for (int i = 0; i < 16; ++i) all.push_back(m.m[i / 4][i % 4]);
        }
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen size row leaves 1280 by 1024 behind, so each row begins by restoring the
        // size.
        Screen::SetSize(1920, 1080);
        Rig kept = makeRig();
        c.prepare(kept);
        // This first round of conversions is what fills the kept matrices; without it the change
        // would meet a camera with nothing stale to give out.
        const std::vector<float> before = answers(*kept.camera);
        c.change(kept);
        const std::vector<float> after = answers(*kept.camera);
        Rig fresh = makeRig();
        c.prepare(fresh);
        c.change(fresh);
        const std::vector<float> expected = answers(*fresh.camera);
        // Guards the row itself: if the change altered no answer, a camera holding old matrices
        // would pass unnoticed.
        EXPECT_NE(before, expected) << "the change shows in no answer";
        ASSERT_EQ(after.size(), expected.size());
        for (size_t i = 0; i < after.size(); ++i) {
            // The tolerance grows with the value: 0.0001 near zero, about 0.1 for a pixel at 1000.
            EXPECT_NEAR(after[i], expected[i], 1e-4f * (1 + std::abs(expected[i]))) << "answer " << i;
        }
    }
}

}  // namespace
}  // namespace engine::testing
