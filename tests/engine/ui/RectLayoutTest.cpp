// Rectangles against their parents under overlay and camera canvases, and screen points mapped
// onto them and back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {
namespace {

// Checks rectangle layout by building small trees of rectangles, mostly under one 1920 by 1080
// canvas, and comparing corners, local rectangles and mapped points with values worked out by
// hand. The fixture makes the canvas, Element hangs a rectangle below a parent, and ExpectCorners
// compares two opposite corners. The canvas gets its size and placement from the canvas update, so
// tests force one after changing the canvas, its scaler or the screen and before reading world
// corners. Later tests read a rectangle, change something above it and read it again, which covers
// kept values too.
void ExpectCorners(const RectTransform& rect, const Vector3& lowerLeft, const Vector3& upperRight,
                   float tolerance = 1e-3f) {
    // The corners run round the rectangle from its own lower left, so 0 and 2 are opposite. On a
    // turned rectangle they need not be the lowest and highest points in the world.
    const auto corners = rect.GetWorldCorners();
    ExpectNear(corners[0], lowerLeft, tolerance);
    ExpectNear(corners[2], upperRight, tolerance);
}

class RectLayoutTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // Only the parent is set. The anchors and pivot stay at the centre and the size at 100 by 100.
    RectTransform* Element(const char* name, Transform& parent) {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(&parent);
        return rect;
    }

    Canvas* canvas = nullptr;
};

TEST_F(RectLayoutTest, NestedRectanglesGiveKnownWorldCorners) {
    Canvas::ForceUpdateCanvases();
    RectTransform& root = canvas->rectTransform();
    ExpectCorners(root, {0, 0, 0}, {1920, 1080, 0});

    // Point anchors at the lower left, pivot at the lower left: 10 right and 20 up of the corner.
    RectTransform* point = Element("point", root);
    point->SetAnchorMin({0, 0});
    point->SetAnchorMax({0, 0});
    point->SetPivot({0, 0});
    point->SetSizeDelta({200, 100});
    point->SetAnchoredPosition({10, 20});
    ExpectCorners(*point, {10, 20, 0}, {210, 120, 0});

    // Stretched over the parent, 20 smaller each way; the pivot shares the 20 out (0.2 of it on
    // the left, 0.9 below).
    RectTransform* stretch = Element("stretch", *point);
    stretch->SetAnchorMin({0, 0});
    stretch->SetAnchorMax({1, 1});
    stretch->SetSizeDelta({-20, -20});
    stretch->SetPivot({0.2f, 0.9f});
    stretch->SetAnchoredPosition({0, 0});
    // The size is 200 by 100 less 20 each way. The rectangle is given about its own pivot, so 0.2
    // of 180 puts the left edge at -36 and 0.9 of 80 puts the bottom at -72.
    EXPECT_EQ(stretch->rect(), (Rect{-36, -72, 180, 80}));
    // Of the 20 taken off, 4 are free on the left and 18 below, which puts the corner at 10 + 4
    // and 20 + 18.
    ExpectCorners(*stretch, {14, 38, 0}, {194, 118, 0});

    // The parent's size change carries over to the stretched child.
    point->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);
    // The parent's pivot is on its left edge, so it grows to the right only: the child keeps its
    // left at 14 and, now 380 wide, ends at 394.
    ExpectCorners(*stretch, {14, 38, 0}, {394, 118, 0});

    // Turned a quarter about Z and doubled: the child's offsets turn and double with it.
    point->SetLocalEulerAngles({0, 0, 90});
    point->SetLocalScale({2, 2, 1});
    const auto corners = stretch->GetWorldCorners();
    // (4, 18) from the parent's pivot doubles to (8, 36) and turns to (-36, 8).
    ExpectNear(corners[0], {10 - 36, 20 + 8, 0});
    // The upper right is (384, 98) from the parent's pivot, which doubles to (768, 196) and turns
    // to (-196, 768).
    ExpectNear(corners[2], {10 - 196, 20 + 768, 0});
}

TEST_F(RectLayoutTest, OverlayCanvasesScaleWithTheScreenAndCentreTheirChildren) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({960, 540});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(canvas->rectTransform().rect().size(), (Vector2{960, 540}));
    RectTransform* centred = Element("centred", canvas->rectTransform());
    centred->SetSizeDelta({100, 50});
    // Sizes are in canvas units and corners in pixels: 100 by 50 covers 200 by 100 pixels about
    // the screen's middle at (960, 540).
    ExpectCorners(*centred, {860, 490, 0}, {1060, 590, 0});

    // Matching the height of a screen twice as wide as the reference.
    Screen::SetSize(1920, 540);
    scaler->SetMatchWidthOrHeight(1);
    Canvas::ForceUpdateCanvases();
    // The width ratio is 1920 / 960 = 2 and the height ratio 540 / 540 = 1; a match of 1 uses the
    // height alone.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    scaler->SetMatchWidthOrHeight(0.5f);
    // Halfway, the ratios blend as the root of 2 times 1, about 1.414, where a plain mean would
    // give 1.5. No canvas update runs in between, so the scale must follow the setter by itself.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), std::sqrt(2.0f));
}

TEST_F(RectLayoutTest, CameraCanvasesFillTheViewAtThePlaneDistance) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -50});
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(100);
    Canvas::ForceUpdateCanvases();
    // Half of the 60 degree vertical view gives a half height of about 57.7 at distance 100. With
    // the camera at z -50, the plane lies at z 50.
    const float top = 100 * std::tan(glm::radians(30.0f));
    ExpectCorners(canvas->rectTransform(), {-top * 16 / 9, -top, 50}, {top * 16 / 9, top, 50});

    RectTransform* corner = Element("corner", canvas->rectTransform());
    // Anchors and pivot at the upper right pin the rectangle into the screen's corner, over x 1728
    // to 1920 and y 972 to 1080, so x 1800 is inside and x 1700 is not.
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({192, 108});
    const Vector2 screenCorner = RectTransformUtility::WorldToScreenPoint(camera, corner->GetWorldCorners()[2]);
    EXPECT_NEAR(screenCorner.x, 1920, 0.05);
    EXPECT_NEAR(screenCorner.y, 1080, 0.05);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {1800, 1000}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {1700, 1000}, camera));
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*corner, {1920 - 96, 1080 - 54}, camera);
    ASSERT_TRUE(local);
    // Local points are measured from the pivot, here the screen's corner, so a point inside has
    // negative coordinates.
    EXPECT_NEAR(local->x, -96, 0.05);
    EXPECT_NEAR(local->y, -54, 0.05);

    // Without its camera the canvas falls back to an overlay.
    canvas->SetWorldCamera(nullptr);
    Canvas::ForceUpdateCanvases();
    ExpectCorners(canvas->rectTransform(), {0, 0, 0}, {1920, 1080, 0});
}

TEST_F(RectLayoutTest, ScreenPointsMapToLocalPointsAndBackOnAnOverlay) {
    Canvas::ForceUpdateCanvases();
    RectTransform* panel = Element("panel", canvas->rectTransform());
    panel->SetSizeDelta({400, 200});
    panel->SetAnchoredPosition({100, 0});
    // The panel's centre is at pixel (1060, 540). After the quarter turn its local x points up the
    // screen and its local y to the left.
    panel->SetLocalEulerAngles({0, 0, 90});
    // The point (1010, 590) is 50 left and 50 up of the centre, which is local (50, 50). Local x
    // 200 and y 100 lie exactly on the right and top edges and count as outside, while x 199 is
    // inside.
    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    } cases[] = {
        {{1060, 540}, {0, 0}, true},     {{1060, 740}, {200, 0}, false}, {{1060, 739}, {199, 0}, true},
        {{960, 640}, {100, 100}, false}, {{1010, 590}, {50, 50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << ", " << c.screen.y);
        const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, c.screen, nullptr);
        ASSERT_TRUE(local);
        EXPECT_NEAR(local->x, c.local.x, 1e-3);
        EXPECT_NEAR(local->y, c.local.y, 1e-3);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*panel, c.screen, nullptr), c.inside);
        const Vector2 back = RectTransformUtility::WorldToScreenPoint(nullptr, panel->TransformPoint(*local));
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    // Seen edge-on, the rectangle's plane is never met.
    panel->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {1060, 540}, nullptr));
}

TEST_F(RectLayoutTest, PixelAdjustmentSnapsOnlyOnPixelPerfectScreenCanvases) {
    Canvas::ForceUpdateCanvases();
    RectTransform* odd = Element("odd", canvas->rectTransform());
    odd->SetSizeDelta({100.5f, 50.25f});
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(*odd, canvas), odd->rect());
    canvas->SetPixelPerfect(true);
    // The left edge lies at 960 - 50.25 = 909.75 on the screen and goes to 910, which is -50
    // locally. The top edge, at 565.125, goes to 565, which is 25.
    const Rect snapped = RectTransformUtility::PixelAdjustRect(*odd, canvas);
    EXPECT_FLOAT_EQ(snapped.xMin(), -50);
    EXPECT_FLOAT_EQ(snapped.yMax(), 25);
    // Pixel perfect is still on here, so it is the render mode alone that stops the snapping.
    canvas->SetRenderMode(RenderMode::WorldSpace);
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(*odd, canvas), odd->rect());
}

TEST_F(RectLayoutTest, ARectTransformTakesThePlainTransformsPlaceWithItsFamily) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&holder->transform());
    holder->transform().SetLocalPosition({5, 6, 7});
    auto* rect = holder->AddComponent<RectTransform>();
    EXPECT_EQ(&holder->transform(), rect);
    EXPECT_EQ(holder->GetComponent<RectTransform>(), rect);
    // Adding it again gives back the one already there, since an object has a single transform.
    EXPECT_EQ(holder->AddComponent<RectTransform>(), rect);
    EXPECT_EQ(child->transform().parent(), rect);
    EXPECT_EQ(rect->GetChild(0), &child->transform());
    EXPECT_EQ(rect->localPosition(), (Vector3{5, 6, 7}));
    // With no parent rectangle there is no anchor offset, so the anchored position equals the
    // local x and y.
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{5, 6}));

    // A copy keeps its rectangle.
    rect->SetParent(&canvas->rectTransform());
    // These values differ from the defaults, so a copy that started afresh would be noticed.
    rect->SetAnchorMin({0, 0});
    rect->SetSizeDelta({30, 40});
    GameObject* copy = GameObject::Instantiate(holder, &canvas->rectTransform());
    auto* copied = dynamic_cast<RectTransform*>(&copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(copied->sizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(copied->anchoredPosition(), rect->anchoredPosition());
}

// A rectangle read once is read again after each change above it, however far up it happens.
TEST_F(RectLayoutTest, ARectangleReadBeforeAChangeAboveItReadsTheChangeAfterIt) {
    struct Case {
        const char* change;
        void (*apply)(RectTransform& outer, RectTransform& inner, RectTransform& leaf, RectTransform& other);
        Vector2 size;
    } cases[] = {
        {"the parent's size", [](RectTransform&, RectTransform& inner, RectTransform&, RectTransform&) {
             inner.SetSizeDelta({-40, -40});
         }, {150, 50}},
        {"the grandparent's size", [](RectTransform& outer, RectTransform&, RectTransform&, RectTransform&) {
             outer.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
         }, {270, 70}},
        {"the parent's anchors", [](RectTransform&, RectTransform& inner, RectTransform&, RectTransform&) {
             inner.SetAnchorMax({0.5f, 1});
         }, {70, 70}},
        {"another parent", [](RectTransform&, RectTransform&, RectTransform& leaf, RectTransform& other) {
             leaf.SetParent(&other);
         }, {40, 40}},
        {"the parent moved to another", [](RectTransform&, RectTransform& inner, RectTransform&, RectTransform& other) {
             inner.SetParent(&other);
         }, {20, 20}},
    };
    // Before each change inner is 200 by 100 less 20, or 180 by 80, and leaf is 10 less again, 170
    // by 70. The expected sizes follow the same chain: with inner at -40 it is 160 by 60, and leaf
    // 150 by 50.
    for (const Case& c : cases) {
        RectTransform* outer = Element("outer", canvas->rectTransform());
        outer->SetSizeDelta({200, 100});
        RectTransform* other = Element("other", canvas->rectTransform());
        other->SetSizeDelta({50, 50});
        RectTransform* inner = Element("inner", *outer);
        RectTransform* leaf = Element("leaf", *inner);
        for (RectTransform* stretched : {inner, leaf}) {
            stretched->SetAnchorMin({0, 0});
            stretched->SetAnchorMax({1, 1});
        }
        inner->SetSizeDelta({-20, -20});
        leaf->SetSizeDelta({-10, -10});
        // This read comes before the change on purpose: a leaf that kept its rectangle for too
        // long would show the old size afterwards.
        ASSERT_EQ(leaf->rect().size(), (Vector2{170, 70})) << c.change;
        c.apply(*outer, *inner, *leaf, *other);
        EXPECT_EQ(leaf->rect().size(), c.size) << c.change;
        EXPECT_EQ(leaf->rect(), (Rect{-c.size.x / 2, -c.size.y / 2, c.size.x, c.size.y})) << c.change;
    }

    // A plain transform above that becomes a rectangle tells its children nothing itself.
    GameObject* holder = GameObject::Create("holder");
    RectTransform* below = Element("below", holder->transform());
    below->SetAnchorMin({0, 0});
    below->SetAnchorMax({1, 1});
    below->SetSizeDelta({-10, -10});
    // A plain transform offers no size to stretch over, so only the size delta is left and the
    // size is negative.
    ASSERT_EQ(below->rect().size(), (Vector2{-10, -10}));
    holder->AddComponent<RectTransform>();
    // The new rectangle has the default 100 by 100, and less 10 each way leaves 90.
    EXPECT_EQ(below->rect().size(), (Vector2{90, 90}));
}

TEST_F(RectLayoutTest, TheAnchoredPositionFollowsMovesAndNewParentsButNotTurnsOrScales) {
    // Two rectangles about the same origin, 100 and 200 wide: a lower-left anchor hangs from
    // (-50, -50) in the first and from (-100, -100) in the second.
    auto* small = GameObject::Create("small")->AddComponent<RectTransform>();
    auto* large = GameObject::Create("large")->AddComponent<RectTransform>();
    large->SetSizeDelta({200, 200});
    RectTransform* rect = Element("rect", *small);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition({60, 60});
    // The anchor is at -50, and 60 from there is 10.
    EXPECT_EQ(rect->localPosition(), (Vector3{10, 10, 0}));
    rect->SetLocalScale({2, 2, 1});
    rect->SetLocalEulerAngles({0, 0, 30});
    // Scale and turn work about the pivot, the very point whose offset from the anchor is the
    // anchored position.
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{60, 60}));
    rect->SetLocalPosition({20, 10, 0});
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{70, 60}));
    // Kept where it is in the world, which is the same local place under the other parent.
    rect->SetParent(large, true);
    EXPECT_EQ(rect->localPosition(), (Vector3{20, 10, 0}));
    // Measured from the larger parent's corner at -100, the same place is 20 + 100 across and 10 +
    // 100 up.
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{120, 110}));
}

}  // namespace
}  // namespace engine::testing
