// The framework's raycaster over overlay and world canvases, picking through a preview image
// into the physics scene, the hole image's stencil and the one-shot layout helpers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StencilMaterial.h"
#include "ui/image/AutoRefImage.h"
#include "ui/layout/QoHorizontalAdapt.h"
#include "ui/layout/QoHorizontalLayout.h"
#include "ui/raycast/QoHoleImage.h"
#include "ui/raycast/QoRawImage.h"
#include "ui/raycast/QoUIGraphicRaycaster.h"

namespace Qolibs {
namespace {

using Names = std::vector<std::string>;

// Checks hit testing, clicks through a preview image, the hole image's stencil settings and the
// layout helpers in a small scene built by hand. SetUp fixes the screen at 800 by 600 and creates
// the event system; MakeCanvas and Add supply the canvases and graphics. A point is then cast
// either straight at one raycaster or through the event system, and the hits are compared by
// object name. PickTest extends the fixture with a camera, a box and a preview image, while the
// layout tests create bare elements and change the screen or root size themselves.
class RaycastAndLayoutTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // With the default arguments this makes an overlay canvas, which needs no camera. The
    // world-space tests pass both a camera and a mode.
    static engine::Canvas* MakeCanvas(engine::Camera* camera = nullptr, engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay) {
        engine::GameObject* object = engine::GameObject::Create("canvas");
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(mode);
        if (camera != nullptr) canvas->SetWorldCamera(camera);
        object->AddComponent<QoUIGraphicRaycaster>();
        return canvas;
    }
    // Sets a size but no position, so the graphic sits around its parent's middle. On the 800 by
    // 600 overlay, a 100 by 100 graphic covers x 350 to 450 and y 250 to 350.
    template <class T = engine::Image>
    static T* Add(const char* name, engine::Transform& parent, engine::Vector2 size = {100, 100}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        return object->AddComponent<T>();
    }
    // The hits one cast finds at the point, after the canvas update.
    template <class Cast>
    static std::vector<engine::RaycastResult> HitsAt(engine::Vector2 point, Cast cast) {
        // Graphics are added and cast at without a frame in between, so the canvases have to be
        // brought up to date here.
        engine::Canvas::ForceUpdateCanvases();
        engine::PointerEventData data;
        data.position = point;
        std::vector<engine::RaycastResult> hits;
        cast(data, hits);
        return hits;
    }
    static std::vector<engine::RaycastResult> Raw(QoUIGraphicRaycaster* raycaster, engine::Vector2 point) {
        return HitsAt(point, [raycaster](const auto& data, auto& hits) { raycaster->Raycast(data, hits); });
    }
    // Goes through the event system, which puts the hits in order, whereas Raw shows them as a
    // single raycaster returned them.
    Names Sorted(engine::Vector2 point) const {
        return NamesOf(HitsAt(point, [this](const auto& data, auto& hits) { events->RaycastAll(data, hits); }));
    }
    static Names NamesOf(const std::vector<engine::RaycastResult>& hits) {
        Names names;
        for (const auto& hit : hits) names.push_back(hit.gameObject->name());
        return names;
    }

    engine::EventSystem* events = nullptr;
    const engine::Vector2 centre{400, 300};
};

TEST_F(RaycastAndLayoutTest, OverlappingGraphicsAllComeBackUnsortedForTheEventSystemToOrder) {
    engine::Canvas* canvas = MakeCanvas();
    auto* keyed = Add<AutoRefImage>("keyed", canvas->rectTransform());
    Add("top", canvas->rectTransform());
    auto* raycaster = canvas->gameObject()->GetComponent<QoUIGraphicRaycaster>();
    // The raycaster returns the graphics in the order they were added; the event system turns that
    // round, so that the one drawn last comes first.
    EXPECT_EQ(NamesOf(Raw(raycaster, centre)), (Names{"keyed", "top"}));
    EXPECT_EQ(Sorted(centre), (Names{"top", "keyed"}));
    // The key-loaded image is read through its cached renderer.
    EXPECT_EQ(QoUIGraphicRaycaster::GetGraphicCanvasRenderer(keyed), keyed->CanvasRenderer());
    EXPECT_EQ(QoUIGraphicRaycaster::GetGraphicDepth(keyed), keyed->Depth());
    // Depth counts from 0 in drawing order, and this is the first graphic on its canvas.
    EXPECT_EQ(keyed->Depth(), 0);
    // The first point is on the screen but away from both graphics; the second lies past the
    // screen's width of 800.
    EXPECT_TRUE(Raw(raycaster, {20, 20}).empty());
    EXPECT_TRUE(Raw(raycaster, {900, 300}).empty());
}

TEST_F(RaycastAndLayoutTest, GraphicsThatAreNoTargetOrCulledAreNeverHit) {
    engine::Canvas* canvas = MakeCanvas();
    auto* raycaster = canvas->gameObject()->GetComponent<QoUIGraphicRaycaster>();
    auto* off = Add("off", canvas->rectTransform());
    auto* culled = Add("culled", canvas->rectTransform());
    Add("plain", canvas->rectTransform());
    off->SetRaycastTarget(false);
    // The update has to come before the cull flag is set. HitsAt would run another update after
    // it, so the cast is made by hand here to keep the flag as it was set.
    engine::Canvas::ForceUpdateCanvases();
    culled->canvasRenderer().SetCull(true);
    engine::PointerEventData data;
    data.position = centre;
    std::vector<engine::RaycastResult> hits;
    raycaster->Raycast(data, hits);
    // All three graphics cover the point, so "plain" alone in the list shows that the other two
    // were passed over, not missed.
    EXPECT_EQ(NamesOf(hits), (Names{"plain"}));
}

TEST_F(RaycastAndLayoutTest, WorldGraphicsBeyondTheFarPlaneAreNeverHit) {
    // One distance on either side of the far plane at 1000: the canvas at 500 is hit and reports
    // 500 as its distance, the one at 1500 gives no hit.
    for (const float z : {500.0f, 1500.0f}) {
        SCOPED_TRACE(z);
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->SetFarClipPlane(1000);
        engine::Canvas* canvas = MakeCanvas(camera, engine::RenderMode::WorldSpace);
        canvas->transform().SetPosition({0, 0, z});
        // A world-space canvas does not take its size from the screen, so it gets one here.
        canvas->rectTransform().SetSizeDelta({100, 100});
        Add("world", canvas->rectTransform());
        const std::vector<engine::RaycastResult> hits = Raw(canvas->gameObject()->GetComponent<QoUIGraphicRaycaster>(), centre);
        EXPECT_EQ(hits.size(), z < 1000 ? 1u : 0u);
        if (!hits.empty()) {
            EXPECT_NEAR(hits[0].distance, z, 0.01f);
        }
        // The canvas and its camera go at the end of the pass, so the second pass casts into a
        // scene with just its own pair.
        engine::GameObject::DestroyImmediate(canvas->gameObject());
        engine::GameObject::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(RaycastAndLayoutTest, OutOfScreenIsCachedUntilTheRaycasterMoves) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    engine::Canvas* canvas = MakeCanvas(camera, engine::RenderMode::WorldSpace);
    auto* raycaster = canvas->gameObject()->GetComponent<QoUIGraphicRaycaster>();
    EXPECT_EQ(raycaster->eventCamera(), camera);
    // Viewport x 1.2 at a distance of 10.
    const engine::Vector3 outside = camera->ViewportToWorldPoint({1.2f, 0.5f, 10});
    canvas->transform().SetPosition(outside);
    EXPECT_TRUE(raycaster->IsOutScreen());
    // The camera turns to face it; the cached answer stays while the raycaster stays put.
    camera->transform().SetPosition(outside - engine::Vector3{0, 0, 10});
    EXPECT_TRUE(raycaster->IsOutScreen());
    // A shift of 0.01 is far too small to matter to the view itself. What it changes is the
    // raycaster's position, and that makes it work out the answer again, now with the camera in
    // front of it.
    canvas->transform().SetPosition(outside + engine::Vector3{0.01f, 0, 0});
    EXPECT_FALSE(raycaster->IsOutScreen());

    // An overlay canvas has no event camera to be outside of, so even x 5000 does not count as out
    // of the screen.
    auto* overlay = MakeCanvas()->gameObject()->GetComponent<QoUIGraphicRaycaster>();
    overlay->transform().SetPosition({5000, 0, 0});
    EXPECT_FALSE(overlay->IsOutScreen());
}

// Sets up a click through a preview image: a camera at z -10, a box at the origin and a 200 by 100
// image in the middle of the screen. The test never hands the camera to the image, which has to
// find it by the names and nesting of the two bracketed objects, so these must stay as they are.
class PickTest : public RaycastAndLayoutTest {
protected:
    void SetUp() override {
        RaycastAndLayoutTest::SetUp();
        engine::GameObject* cameras = engine::GameObject::Create("[CAMERAs]");
        engine::GameObject* preview = engine::GameObject::Create("[RENDER_TEXTURE_CAMERA]");
        preview->transform().SetParent(&cameras->transform());
        preview->transform().SetPosition({0, 0, -10});
        camera = preview->AddComponent<engine::Camera>();
        target = engine::GameObject::Create("target");
        target->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        canvas = MakeCanvas();
        image = Add<QoRawImage>("preview", canvas->rectTransform(), {200, 100});
        // The optional keeps two outcomes apart: it stays empty if the callback never ran, and
        // holds "null" if it ran without a hit.
        image->SetEventCall([this](const engine::Vector2& position, engine::Transform* hit) {
            picked = hit != nullptr ? hit->gameObject()->name() : "null";
            at = position;
        });
        // The image gets one frame to find its camera before a test clicks it.
        engine::testing::SceneFixture::RunFrames(1);
    }
    // Hands the click straight to the image, so neither the raycaster nor the event system plays a
    // part in these tests.
    void Click(engine::Vector2 point) {
        engine::PointerEventData data;
        data.position = point;
        image->OnPointerClick(data);
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* target = nullptr;
    engine::Canvas* canvas = nullptr;
    QoRawImage* image = nullptr;
    std::optional<std::string> picked;
    engine::Vector2 at;
};

TEST_F(PickTest, ClickCastsThePreviewCamerasRayAndReportsTheObjectHit) {
    EXPECT_EQ(image->mPreviewCamera.get(), camera);
    // The image covers x 300 to 500 and y 250 to 350, so the screen's middle is 400 - 300 = 100
    // and 300 - 250 = 50 from its lower-left corner. The ray runs along the camera's axis into the
    // box.
    Click(centre);
    EXPECT_EQ(picked, "target");
    // Counted from the image's lower-left corner.
    EXPECT_EQ(at, (engine::Vector2{100, 50}));
}

TEST_F(PickTest, AMissMakesNoCall) {
    // This point is still on the image, 190 of 200 across and 90 of 100 up. The ray leaves near
    // the corner of the view and passes the box, which reaches just 1 unit from the origin.
    Click({490, 340});
    EXPECT_FALSE(picked);
}

TEST_F(RaycastAndLayoutTest, RawImageWithoutPreviewCameraLogsAndIgnoresClicks) {
    // Recording starts before the image exists, so a warning is caught whether it comes from
    // creating the image, from the frame or from the click. There has to be exactly one in total.
    engine::testing::LogRecorder log;
    auto* image = Add<QoRawImage>("preview", MakeCanvas()->rectTransform());
    bool called = false;
    image->SetEventCall([&](const engine::Vector2&, engine::Transform*) { called = true; });
    // The plain fixture has no bracketed camera objects, so the image finds no camera during this
    // frame.
    RunFrames(1);
    engine::PointerEventData data;
    data.position = centre;
    image->OnPointerClick(data);
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(RaycastAndLayoutTest, HoleImageDrawsOutsideItsMaskAndHoldsOneVariant) {
    engine::Canvas* canvas = MakeCanvas();
    auto* outer = Add("outer", canvas->rectTransform(), {300, 300});
    outer->gameObject()->AddComponent<engine::Mask>();
    auto* inner = Add("inner", outer->transform(), {200, 200});
    auto* innerMask = inner->gameObject()->AddComponent<engine::Mask>();
    auto* hole = Add<QoHoleImage>("hole", inner->transform());
    RunFrames(1);
    const auto variant = hole->canvasRenderer().material();
    // Two nested masks enclose the hole, each with a stencil bit of its own: 1 for the outer and 2
    // for the inner, together 3. Comparing with NotEqual draws where those bits are not both set,
    // which is outside the masks. Keep and a write mask of 0 leave the stencil as it was for
    // whatever is drawn next.
    EXPECT_EQ(variant->GetInt("_Stencil"), 3);
    EXPECT_EQ(variant->GetInt("_StencilReadMask"), 3);
    EXPECT_EQ(variant->GetInt("_StencilComp"), static_cast<int>(engine::CompareFunction::NotEqual));
    EXPECT_EQ(variant->GetInt("_StencilOp"), static_cast<int>(engine::StencilOp::Keep));
    EXPECT_EQ(variant->GetInt("_StencilWriteMask"), 0);
    EXPECT_EQ(variant->GetInt("_ColorMask"), engine::ColorWriteAll);
    EXPECT_EQ(engine::StencilMaterial::useCount(variant), 1);

    // With the inner mask off, one level remains and the reference value drops from 3 to 1. The
    // handle kept in variant lets the test ask about the old material after the hole has moved on:
    // its use count of 0 shows that it was given back.
    innerMask->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(hole->canvasRenderer().material()->GetInt("_Stencil"), 1);
    EXPECT_EQ(engine::StencilMaterial::useCount(variant), 0);
    hole->SetEnabled(false);
    EXPECT_EQ(engine::StencilMaterial::variantCount(), 2);
}

TEST_F(RaycastAndLayoutTest, LayoutFollowsTheRootWidthOnce) {
    struct Case {
        float rootWidth;
        float x;
        float width;
    };
    // The layout takes its width from the object with this name, not from the screen, which keeps
    // its 800 by 600 throughout.
    engine::GameObject* root = engine::GameObject::Create("[UI_ROOT]");
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    // Up to a root width of 1334 the minimum values apply, from 1624 the maximum ones, and between
    // them the result is interpolated. At 1479 the share is (1479 - 1334) / (1624 - 1334) = 0.5,
    // which gives x = 20 + 0.5 * 80 = 60 and a width of 200 + 0.5 * 200 = 300.
    for (const Case& c : {Case{1700, 100, 400}, Case{1624, 100, 400}, Case{1479, 60, 300}, Case{1334, 20, 200},
                          Case{1000, 20, 200}}) {
        SCOPED_TRACE(c.rootWidth);
        rootRect->SetSizeDelta({c.rootWidth, 750});
        engine::GameObject* element = engine::GameObject::Create("element");
        // The element stays inactive until its fields are set. The layout does its work once, on
        // activation, so on an active object it would run with the default fields as soon as it
        // was added.
        element->SetActive(false);
        element->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 40});
        auto* layout = element->AddComponent<QoHorizontalLayout>();
        layout->m_maxX = 100;
        layout->m_minX = 20;
        layout->m_maxWidth = 400;
        layout->m_minWidth = 200;
        element->transform().SetPosition({0, 7, 3});
        element->SetActive(true);
        EXPECT_NEAR(element->transform().position().x, c.x, 1e-3f);
        // The layout moves and sizes the element horizontally; the y position and the height must
        // come through untouched.
        EXPECT_EQ(element->transform().position().y, 7);
        EXPECT_NEAR(layout->mRectTransform->rect().width, c.width, 1e-3f);
        EXPECT_EQ(layout->mRectTransform->rect().height, 40);
        engine::GameObject::DestroyImmediate(element);
    }
}

TEST_F(RaycastAndLayoutTest, AdaptKeepsTheElementClearOfTheScreenEdge) {
    engine::Screen::SetSize(1920, 1080);
    struct Case {
        float layout;
        float x;
        float expected;
    };
    // Half the screen is 960. Less half the element's width of 100 and the gap of 20, that leaves
    // 840 as the furthest x from the middle. Layout 2 keeps to the right edge, so 900 becomes 840
    // and 500 stays. Layout 1 keeps to the left edge: -900 becomes -840, a start of 900 also ends
    // at -840, and 100 stays. Layout 3 moves nothing.
    for (const Case& c : {Case{2, 900, 840}, Case{2, 500, 500}, Case{1, -900, -840}, Case{1, 900, -840},
                          Case{1, 100, 100}, Case{3, 900, 900}}) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " at " << c.x);
        engine::GameObject* element = engine::GameObject::Create("element");
        // As in the layout test above, the position, the gap and the mode must be in place before
        // activation triggers the single adjustment.
        element->SetActive(false);
        element->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 40});
        auto* adapt = element->AddComponent<QoHorizontalAdapt>();
        adapt->m_layout = c.layout;
        adapt->m_gap = 20;
        element->transform().SetPosition({c.x, 5, 0});
        element->SetActive(true);
        EXPECT_EQ(element->transform().position(), (engine::Vector3{c.expected, 5, 0}));
        engine::GameObject::DestroyImmediate(element);
    }
}

}  // namespace
}  // namespace Qolibs
