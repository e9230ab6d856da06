// The registry's conversions, view tests, distances and lens helpers against hand-computed values,
// through a camera canvas and an overlay one, and what each does without its camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/CameraMgr.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The tolerance is in canvas units: 0.05 is about 0.0005 of a world unit at 108 pixels to the
// unit. The what text tells table cases apart when one fails.
void ExpectNear2(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
}

// Screen 1920 × 1080. The scene camera sits at the origin looking along +z; orthographic of size 5
// it maps one world unit to 108 pixels. Both canvases map a screen pixel to a local unit from the
// screen's centre, so a world point (a, b, z) lands at (108·a, 108·b) in the canvas root.
class CameraMgrConversionTest : public engine::testing::SceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        CameraMgr::Ins()->Clear();
        scene = MakeCamera("scene");
        scene->SetOrthographic(true);
        // The orthographic size is half the view's height, so 10 world units span the 1080 pixels,
        // which gives the 108.
        scene->SetOrthographicSize(5);
        mgr.SetDefSceneCamera(scene);
        ui = MakeCamera("ui");
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        if (OverlayCanvas()) {
            // An overlay canvas's world is the screen; the UI camera looks at it pixel for pixel.
            ui->SetOrthographic(true);
            // Half of 1080, so one world unit covers one pixel. Centred on (960, 540), the view
            // then runs from (0, 0) to (1920, 1080), the same range as the screen.
            ui->SetOrthographicSize(540);
            ui->transform().SetPosition({960, 540, -100});
        } else {
            canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
            // In this mode the canvas is laid out in front of the UI camera, at the plane distance
            // set next, and conversions have to go through that camera.
            canvas->SetWorldCamera(ui);
            canvas->SetPlaneDistance(100);
        }
        // No frame runs in these tests, so the canvas is laid out by hand before root is used for
        // conversions.
        engine::Canvas::ForceUpdateCanvases();
        mgr.SetUICamera(ui);
        root = &canvas->rectTransform();
        // The target is a direct child of root, so its anchored position can be compared with the
        // local points the conversions return.
        target = Element("target");
    }
    void TearDown() override {
        CameraMgr::Ins()->Clear();
        SceneFixture::TearDown();
    }
    // The parameter is true for the overlay canvas and false for the camera canvas; the same
    // expectations must hold for both.
    static bool OverlayCanvas() { return GetParam(); }
    static Camera* MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
    RectTransform* Element(const char* name) {
        auto* rect = engine::GameObject::Create(name)->AddComponent<RectTransform>();
        rect->SetParent(root);
        return rect;
    }
    engine::Transform* At(const Vector3& position) {
        auto* object = engine::GameObject::Create("point");
        object->transform().SetPosition(position);
        return &object->transform();
    }
    CameraMgr& mgr = *CameraMgr::Ins();
    Camera* scene = nullptr;
    Camera* ui = nullptr;
    RectTransform* root = nullptr;
    RectTransform* target = nullptr;
};

TEST_P(CameraMgrConversionTest, WorldPointsLandWhereTheProjectionPutsThemInTheParent) {
    // 1 × 108 and 2 × 108. Depth has no effect under an orthographic projection, which is why the
    // z values in this test vary freely.
    ExpectNear2(mgr.World2UI({1, 2, 5}, root), {108, 216}, "orthographic");
    // The overload with a target writes the point to that target's anchored position: -1 × 108 and
    // 0.5 × 108.
    mgr.World2UI({-1, 0.5f, 9}, root, target);
    ExpectNear2(target->anchoredPosition(), {-108, 54}, "placed");
    ExpectNear2(mgr.World2CameraUI01(scene, ui, {2, -1, 3}, root), {216, -108}, "projection and event camera given");

    scene->SetOrthographic(false);
    // 0.5235988 is 30° in radians, half the field of view, so the half height is about 5.77. The
    // field of view is not set here; the test relies on a new camera having 60°.
    const float halfHeight = 10 * std::tan(0.5235988f);  // 60° field of view at distance 10
    // The point is halfway from the centre to the right and top edges, so it lands a quarter of
    // the screen away: 1920 / 4 and 1080 / 4.
    ExpectNear2(mgr.World2UI({halfHeight * 16 / 9 / 2, halfHeight / 2, 10}, root), {480, 270}, "perspective");
    ExpectNear2(mgr.World2UI({0, 0, 10}, root), {0, 0}, "perspective centre");
}

// The scene camera's screen point is where its own pixels put it, whichever part of the screen
// they cover: the conversion must not take the scene camera's viewport for the UI camera's.
TEST_P(CameraMgrConversionTest, TheSceneCamerasPixelRectangleDecidesTheScreenPoint) {
    // The right half is centred 480 pixels right of the screen's centre and keeps its full height,
    // so a unit is still 108 pixels. The quarter is centred at (-480, -270) and is 540 pixels
    // high, so a unit shrinks to 54 pixels and (1, 2) adds (54, 108).
    struct Case {
        const char* what;
        engine::Rect viewport;
        Vector2 expected;  // of the world point (1, 2, 5)
    } cases[] = {
        {"the whole screen", {0, 0, 1, 1}, {108, 216}},
        {"the right half", {0.5f, 0, 0.5f, 1}, {480 + 108, 216}},
        {"the lower-left quarter", {0, 0, 0.5f, 0.5f}, {-480 + 54, -270 + 108}},
    };
    for (const Case& c : cases) {
        scene->SetRect(c.viewport);
        ExpectNear2(mgr.World2UI({1, 2, 5}, root), c.expected, c.what);
        // The form with explicit cameras must agree with the one that takes them from the
        // registry.
        ExpectNear2(mgr.World2CameraUI01(scene, ui, {1, 2, 5}, root), c.expected, c.what);
    }
}

TEST_P(CameraMgrConversionTest, World2CameraUIProjectsAndConvertsThroughTheOneCamera) {
    // The UI camera seen through itself: a point on the canvas plane stays where it is.
    const Vector3 onCanvas = root->TransformPoint({40, 60, 0});
    // Passing a target must not change the returned point; it adds the placement checked next.
    EXPECT_EQ(mgr.World2CameraUI(ui, onCanvas, root, target), mgr.World2CameraUI(ui, onCanvas, root));
    ExpectNear2(target->anchoredPosition(), {40, 60}, "placed at the local point");
}

TEST_P(CameraMgrConversionTest, OffsetsCountTwiceAndTheRaisedFormHidesWhatIsOutOfView) {
    engine::Transform* point = At({1, 1, 5});
    // The point itself converts to (108, 108). The offset is added once to the screen point and
    // once to the local point, and since a pixel equals a unit here the two add up to 20.
    mgr.World2UIOffset(point, root, target, 10, 0);
    ExpectNear2(target->anchoredPosition(), {108 + 20, 108}, "10 pixels right, then 10 units more");
    mgr.World2UIOffset(point, root, target, 0, -5);
    ExpectNear2(target->anchoredPosition(), {108, 108 - 10}, "y likewise");
    mgr.World2UIOffsetX(point, root, target, 10);
    ExpectNear2(target->anchoredPosition(), {128, 108}, "the x form");

    // The last argument of World2UIOffsetY raises the point in world units before projection, so
    // (1, 0) becomes (1, 1). The view reaches 5 units up and down and about 8.89 sideways: -9 is
    // out on the left, and -7 raised to -6 is still below. (1000, 1000) is where a hidden target
    // is parked.
    struct Case {
        const char* what;
        Vector3 position;
        Vector2 expected;
    } cases[] = {
        {"raised and in view", {1, 0, 5}, {108, 108}},
        {"behind the camera", {0, 0, -5}, {1000, 1000}},
        {"left of the view", {-9, 0, 5}, {1000, 1000}},
        {"below the view", {0, -7, 5}, {1000, 1000}},
        {"beyond the right edge counts as in view", {9, 0, 5}, {9 * 108, 108}},
        {"beyond the top edge counts as in view", {0, 5, 5}, {0, 6 * 108}},
    };
    for (const Case& c : cases) {
        // Moves the target away from the last result, since several cases in a row expect (1000,
        // 1000) and a call that placed nothing would otherwise pass.
        target->SetAnchoredPosition({-1, -1});
        mgr.World2UIOffsetY(At(c.position), root, target, 1);
        ExpectNear2(target->anchoredPosition(), c.expected, c.what);
    }
}

TEST_P(CameraMgrConversionTest, RelativePointsBehindTheCameraComeForwardAndArePulledIn) {
    scene->SetOrthographic(false);
    // With z at 8 the point is already ahead of the camera, so the result matches the plain
    // conversion whatever the distOffset of 3.
    ExpectNear2(mgr.World2RelativeUI({1, 2, 8}, root, 3), mgr.World2UI({1, 2, 8}, root), "in front: as World2UI");
    // (1, 0, -5): 6 forward to (1, 0, 1), √2 away, pulled to 1 from the camera along the line.
    const float s = std::sqrt(0.5f);
    ExpectNear2(mgr.World2RelativeUI({1, 0, -5}, root, 1), mgr.World2UI({s, 0, s}, root), "pulled to distOffset");
    // After coming forward the point is √2 from the camera, well under 10, so it stays at (1, 0,
    // 1).
    ExpectNear2(mgr.World2RelativeUI({1, 0, -5}, root, 10), mgr.World2UI({1, 0, 1}, root), "near enough: kept");
}

INSTANTIATE_TEST_SUITE_P(Canvases, CameraMgrConversionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Overlay" : "CameraCanvas"; });

// Unlike the conversion fixture this one registers no camera, so a test can check the answers
// without one first and then register what it needs.
class CameraMgrViewTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        CameraMgr::Ins()->Clear();
    }
    void TearDown() override {
        CameraMgr::Ins()->Clear();
        SceneFixture::TearDown();
    }
    static Camera* MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
    CameraMgr& mgr = *CameraMgr::Ins();
};

TEST_F(CameraMgrViewTest, IsInCameraViewIncludesTheEdgesAndStopsAtTheFarPlane) {
    Camera* camera = MakeCamera("camera");
    camera->SetOrthographic(true);
    camera->SetFarClipPlane(100);
    // The size is left at the new camera's default, taken to be 5, so the second and third cases
    // sit exactly on opposite corners and count as inside. The others step just past the top,
    // behind the camera, and beyond the far plane of 100.
    struct Case {
        Vector3 position;
        bool inView;
    } cases[] = {{{0, 0, 5}, true},      {{-5.0f * 16 / 9, -5, 5}, true}, {{5.0f * 16 / 9, 5, 5}, true},
                 {{0, 5.01f, 5}, false}, {{0, 0, -1}, false},            {{0, 0, 100.5f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CameraMgr::IsInCameraView(c.position, camera), c.inView) << c.position.y << " " << c.position.z;
    }
    EXPECT_FALSE(CameraMgr::IsInCameraView({0, 0, 5}, nullptr));
    mgr.SetDefSceneCamera(camera);
    auto* point = engine::GameObject::Create("point");
    point->transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(mgr.IsInSCCamera(&point->transform()));
    // The same test through the registered scene camera, with a point instead of a transform: z of
    // 200 lies past the far plane.
    EXPECT_FALSE(mgr.IsInSCCamera01({0, 0, 200}));
}

TEST_F(CameraMgrViewTest, DistancesMeasureFromTheStoredTransforms) {
    Camera* scene = MakeCamera("scene");
    Camera* ui = MakeCamera("ui");
    ui->transform().SetPosition({1, 1, -50});
    EXPECT_EQ(mgr.DistCameraByPos({3, 4, 0}), 0) << "no scene camera: 0";
    mgr.SetDefSceneCamera(scene);
    mgr.SetUICamera(ui);
    // The scene camera was left at the origin, so this is the 3-4-5 triangle.
    EXPECT_FLOAT_EQ(mgr.DistCameraByPos({3, 4, 0}), 5);
    auto* point = engine::GameObject::Create("point");
    point->transform().SetPosition({4, 5, 0});
    EXPECT_FLOAT_EQ(mgr.DistCamera(&point->transform()), std::sqrt(41.0f));
    // The UI camera is at (1, 1, -50), so the differences are 3, 4 and 50. The ByPos form below
    // drops z and is left with 3 and 4, giving 5.
    EXPECT_FLOAT_EQ(mgr.DistUICamera(&point->transform()), std::sqrt(9.0f + 16 + 2500));
    EXPECT_FLOAT_EQ(mgr.DistUICameraByPos({4, 5, 1000}), 5) << "z ignored";
}

TEST_F(CameraMgrViewTest, GetWorldDisReadsTheUIRootCanvas) {
    EXPECT_EQ(mgr.GetWorldDis(), 0);
    // The first call found nothing, so a miss must not be remembered: the object is created
    // afterwards and has to be found by its name.
    auto* root = engine::GameObject::Create("[UI_ROOT]");
    EXPECT_EQ(mgr.GetWorldDis(), 0) << "no canvas on it";
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetPlaneDistance(100);
    // The result is the plane distance divided by the x scale, 100 / 4. The other axes stay at 1
    // so that a different axis would give 100.
    root->transform().SetLocalScale({4, 1, 1});
    EXPECT_FLOAT_EQ(mgr.GetWorldDis(), 25);
}

TEST_F(CameraMgrViewTest, LensHelpersSolveTheLowerRightCornerOnXAlone) {
    Camera* camera = MakeCamera("camera");
    const float aspect = 16.0f / 9;
    const float cornerX = aspect * 10 * std::tan(0.5235988f);
    // The corner's x is what 60° gives at distance 10, about 10.26. Its y of -3 does not match
    // that angle, where it would be about -5.77, which shows that y plays no part.
    EXPECT_NEAR(CameraMgr::FOVWithLowerRight(camera, {0, 0, 0}, 10, {cornerX, -3, 10}), 60, 1e-3f);
    // The x gap of 2 is divided by the aspect times 0.41421357, the tangent of 22.5°, which comes
    // to about 2.716.
    EXPECT_NEAR(CameraMgr::DistWithLowerRight(camera, {1, 0, 0}, {3, 0, 0}), 2 / (aspect * 0.41421357f), 1e-4f);

    camera->transform().SetEulerAngles({0, 90, 0});  // level, along x: right and up have no x
    // With no x to the right, the x gap of 1 is divided by practically zero; the half angle goes
    // to 90° and the whole to 180°.
    EXPECT_NEAR(CameraMgr::FOVWithLowerRight(camera, {0, 0, 0}, 10, {1, 0, 0}), 180, 1e-3f);
    // The identity rotation keeps the x parts exactly zero, which the exact comparison with
    // infinity needs.
    camera->transform().SetEulerAngles({0, 0, 0});
    camera->SetRect({0, 0, 0, 1});  // aspect 0: forward, up and a·right all without x
    EXPECT_EQ(CameraMgr::DistWithLowerRight(camera, {0, 0, 0}, {1, 0, 0}), std::numeric_limits<float>::infinity());
}

TEST_F(CameraMgrViewTest, WithoutTheirCameraConversionsReturnZeroPlaceNothingAndWarn) {
    engine::testing::LogRecorder log;
    auto* rect = engine::GameObject::Create("rect")->AddComponent<RectTransform>();
    // A position other than zero, so a conversion that wrongly placed its zero result would show.
    rect->SetAnchoredPosition({7, 7});
    EXPECT_EQ(mgr.World2UI({1, 1, 1}, rect), Vector2());
    mgr.World2UI({1, 1, 1}, rect, rect);
    mgr.World2UIOffsetY(&rect->transform(), rect, rect, 1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(7, 7));
    EXPECT_EQ(mgr.WorldToScreenByUICamera({1, 1, 1}), Vector3());
    EXPECT_EQ(mgr.ScreenToWorldBySCCamera({1, 1, 1}), Vector3());
    EXPECT_FALSE(mgr.IsInView({0, 0, 1}));
    EXPECT_EQ(mgr.DistUICameraByPos({1, 1, 1}), 0);
    EXPECT_EQ(CameraMgr::FOVWithLowerRight(nullptr, {}, 1, {}), 0);
    // The log is in call order, so the first warning belongs to the first World2UI call and must
    // name both the method and the missing camera.
    const auto warnings = log.Texts(engine::LogType::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("World2UI"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("scene camera"), std::string::npos) << warnings[0];

    Camera* scene = MakeCamera("scene");
    mgr.SetDefSceneCamera(scene);
    // A second recorder, begun once the scene camera is registered, counts the warnings of the
    // next call alone: exactly one, about the UI camera.
    engine::testing::LogRecorder uiOnly;
    EXPECT_EQ(mgr.World2UI({1, 1, 1}, rect), Vector2());
    ASSERT_EQ(uiOnly.Count(engine::LogType::Warning), 1u);
    EXPECT_NE(uiOnly.Texts(engine::LogType::Warning)[0].find("UI camera"), std::string::npos);
}

}  // namespace
}  // namespace Qolibs
