// Raycasts over overlay and camera canvases: the order of the hits, the order in which overlays
// draw, and what is never hit.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

class RaycastTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(800, 600);
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    static Canvas* MakeCanvas(const char* name, Camera* camera = nullptr) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        if (camera != nullptr) {
            canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }
    static Camera* MakeCamera(const char* name, float depth) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
    static Image* AddImage(const char* name, Transform& parent, const Vector2& size = {100, 100}) {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({});
        return object->AddComponent<Image>();
    }

    // The canvas update runs first unless a test has set what it would overwrite.
    std::vector<std::string> HitsAt(const Vector2& point, bool update = true) {
        if (update) Canvas::ForceUpdateCanvases();
        PointerEventData data;
        data.position = point;
        std::vector<RaycastResult> hits;
        system->RaycastAll(data, hits);
        std::vector<std::string> names;
        for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name());
        return names;
    }

    EventSystem* system = nullptr;
    const Vector2 centre{400, 300};
};

TEST_F(RaycastTest, HitsComeOverlaysFirstThenCamerasByDepthAndDeeperGraphicsFirst) {
    Camera* near = MakeCamera("near", 1);
    Camera* far = MakeCamera("far", 0);
    // Created in the reverse of the expected order, so registration order cannot pass for sorting.
    Canvas* lowCamera = MakeCanvas("low camera", far);
    AddImage("far.back", lowCamera->rectTransform());
    Canvas* highCamera = MakeCanvas("high camera", near);
    AddImage("near.back", highCamera->rectTransform());
    AddImage("near.front", highCamera->rectTransform(), {50, 50});
    Canvas* overlay = MakeCanvas("overlay");
    Image* back = AddImage("overlay.back", overlay->rectTransform(), {400, 400});
    AddImage("overlay.front", back->rectTransform());
    Canvas* topOverlay = MakeCanvas("top overlay");
    topOverlay->SetSortingOrder(5);
    AddImage("top", topOverlay->rectTransform());

    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"top", "overlay.front", "overlay.back", "near.front",
                                                        "near.back", "far.back"}));
    // Away from the small images only the big one and nothing else is there.
    EXPECT_EQ(HitsAt({400 + 150, 300}), (std::vector<std::string>{"overlay.back"}));
    EXPECT_TRUE(HitsAt({-5, 300}).empty());
}

TEST_F(RaycastTest, CameraHitsCarryTheDistanceAndPointOnTheCanvasPlane) {
    Canvas* canvas = MakeCanvas("camera canvas", MakeCamera("camera", 0));
    canvas->SetPlaneDistance(50);
    AddImage("image", canvas->rectTransform());
    Canvas::ForceUpdateCanvases();
    PointerEventData data;
    data.position = centre;
    std::vector<RaycastResult> hits;
    system->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    // Rays start on the near plane.
    EXPECT_NEAR(hits[0].distance, 50 - 0.3f, 1e-3);
    EXPECT_NEAR(hits[0].worldPosition.z, 50, 1e-3);
    EXPECT_EQ(hits[0].screenPosition, centre);
}

TEST_F(RaycastTest, AGraphicThatMustNotTakeTheRayIsNeverHit) {
    struct Case {
        const char* name;
        std::function<void(Image&)> spoil;
        // The canvas update would undo the spoiling.
        bool keepState = false;
    };
    const std::vector<Case> cases = {
        {"no raycast target", [](Image& image) { image.SetRaycastTarget(false); }},
        {"culled", [](Image& image) { image.canvasRenderer().SetCull(true); }, true},
        {"group that lets rays through",
         [](Image& image) {
             GameObject* group = GameObject::Create("group");
             group->AddComponent<RectTransform>()->SetParent(image.transform().parent());
             group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             image.transform().SetParent(&group->transform());
         }},
        {"disabled", [](Image& image) { image.SetEnabled(false); }},
        {"turned away",
         [](Image& image) {
             image.transform().SetLocalEulerAngles({0, 180, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::DestroyAll();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        for (Camera* camera : {static_cast<Camera*>(nullptr), MakeCamera("camera", 0)}) {
            Canvas* canvas = MakeCanvas("canvas", camera);
            Image* image = AddImage("image", canvas->rectTransform());
            ASSERT_EQ(HitsAt(centre), std::vector<std::string>{"image"});
            c.spoil(*image);
            EXPECT_TRUE(HitsAt(centre, !c.keepState).empty());
            canvas->gameObject()->SetActive(false);
        }
    }
}

TEST_F(RaycastTest, ADisabledRaycasterFindsNothing) {
    Canvas* canvas = MakeCanvas("canvas");
    AddImage("image", canvas->rectTransform());
    canvas->gameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(HitsAt(centre).empty());
}

TEST_F(RaycastTest, OverlaysDrawBySortingOrderThenEnableOrderAndTheirRaycastersAnswerIt) {
    Canvas* first = MakeCanvas("first");
    first->SetSortingOrder(1);
    Canvas* lowest = MakeCanvas("lowest");
    Canvas* last = MakeCanvas("last");
    last->SetSortingOrder(1);
    Canvas* nested = MakeCanvas("nested");
    nested->transform().SetParent(&last->transform());
    nested->SetSortingOrder(9);
    Canvas* onCamera = MakeCanvas("camera", MakeCamera("camera", 0));
    onCamera->SetSortingOrder(4);
    Canvas* world = MakeCanvas("world");
    world->SetRenderMode(RenderMode::WorldSpace);
    world->SetSortingOrder(4);
    // A camera canvas without its camera is an overlay.
    Canvas* cameraless = MakeCanvas("cameraless");
    cameraless->SetRenderMode(RenderMode::ScreenSpaceCamera);

    struct Case {
        Canvas* canvas;
        int renderOrder;
        int sortPriority;
        int renderPriority;
    };
    const auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.canvas->name());
            const auto& raycaster = *c.canvas->gameObject()->GetComponent<GraphicRaycaster>();
            EXPECT_EQ(c.canvas->renderOrder(), c.renderOrder);
            EXPECT_EQ(raycaster.sortOrderPriority(), c.sortPriority);
            EXPECT_EQ(raycaster.renderOrderPriority(), c.renderPriority);
        }
    };
    check({{lowest, 0, 0, 0},
           {cameraless, 1, 0, 1},
           {first, 2, 1, 2},
           {last, 3, 1, 3},
           // A nested overlay sorts by its own order and draws within its root.
           {nested, -1, 9, 3},
           {onCamera, -1, INT_MIN, INT_MIN},
           {world, -1, INT_MIN, INT_MIN}});
    // Enabled again, the first one draws after the other of its order.
    first->SetEnabled(false);
    EXPECT_EQ(first->renderOrder(), -1);
    check({{last, 2, 1, 2}});
    first->SetEnabled(true);
    check({{last, 2, 1, 2}, {first, 3, 1, 3}});
}

TEST_F(RaycastTest, OfOverlaysOfOneSortingOrderTheOneDrawnLastIsHitFirstHoweverDeepItsGraphics) {
    Canvas* under = MakeCanvas("under");
    AddImage("under.back", under->rectTransform());
    AddImage("under.front", under->rectTransform());
    Canvas* over = MakeCanvas("over");
    AddImage("over.only", over->rectTransform());
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"over.only", "under.front", "under.back"}));
    under->SetSortingOrder(1);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"under.front", "under.back", "over.only"}));
}

}  // namespace
}  // namespace engine::testing
