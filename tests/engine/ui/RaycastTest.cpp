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

// Builds small scenes of canvases, images and cameras on an 800 by 600 screen, casts at screen
// points through the event system, and compares the names of the objects hit, in order, with a
// list. The static helpers make the scene objects, and HitsAt normally brings the canvases up to
// date before it casts. Tests of kept state cast once before a change and once after it, since the
// first cast is what leaves the raycasters with something that could go stale. A test that calls
// Scene::DestroyAll must assign system again before its next cast.
class RaycastTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(800, 600);
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // Without a camera the canvas stays in its default mode, the overlay. Each canvas gets its own
    // raycaster, because that is the component that finds the graphics on it.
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
    // The parent is set first, because size and anchored position are measured against it. With
    // the centred default anchors and pivot, a zero anchored position puts the rectangle in the
    // middle of its parent, so a chain of them under a canvas shares the screen's centre.
    static RectTransform* AddRect(const char* name, Transform& parent, const Vector2& size = {}) {
        auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({});
        return rect;
    }
    static Image* AddImage(const char* name, Transform& parent, const Vector2& size = {100, 100}) {
        return AddRect(name, parent, size)->gameObject()->AddComponent<Image>();
    }

    // The canvas update runs first unless a test has set what it would overwrite.
    std::vector<std::string> HitsAt(const Vector2& point, bool update = true) {
        // The update also recomputes the cull flag, so a test that has set that flag by hand
        // passes false.
        if (update) Canvas::ForceUpdateCanvases();
        PointerEventData data;
        data.position = point;
        std::vector<RaycastResult> hits;
        system->RaycastAll(data, hits);
        std::vector<std::string> names;
        // The names keep the order of the hits, so comparing the vectors checks the sorting as
        // well as the membership.
        for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name());
        return names;
    }

    EventSystem* system = nullptr;
    // The middle of the screen set in SetUp; the probe points written out in the tests depend on
    // the same size.
    const Vector2 centre{400, 300};
};

// Six images on four canvases overlap at the centre, so one cast exercises each sorting rule:
// overlays before cameras, sorting order among overlays, camera depth, and the depth of a graphic
// within its canvas.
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
    // A child lies deeper than its parent, just as near.front lies deeper than the sibling added
    // before it, so both ways of being in front are covered.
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

// The cast is made by hand here, since HitsAt gives back names only and this test needs the other
// fields of the hit.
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
    // The camera stands at the origin, so the plane distance is also the plane's z, while the
    // hit's distance leaves out the 0.3 up to the near plane and comes to 49.7.
    EXPECT_NEAR(hits[0].worldPosition.z, 50, 1e-3);
    EXPECT_EQ(hits[0].screenPosition, centre);
}

// Each case first shows that the image is hit, then spoils it in one way and expects no hit, so a
// scene that was broken from the start cannot pass.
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
             // The group goes between the image and its old parent. It must be given that parent
             // before the image moves under it, because afterwards the image's parent is the group
             // itself.
             GameObject* group = GameObject::Create("group");
             group->AddComponent<RectTransform>()->SetParent(image.transform().parent());
             group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             image.transform().SetParent(&group->transform());
         }},
        {"disabled", [](Image& image) { image.SetEnabled(false); }},
        {"turned away",
         [](Image& image) {
             // Half a turn about the vertical axis covers the same area of the screen but shows
             // the image's back, so only the facing can cause the miss.
             image.transform().SetLocalEulerAngles({0, 180, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes the event system made in SetUp, so a new one is needed before the next
        // cast.
        Scene::DestroyAll();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // Both entries of the list are evaluated before the loop starts, so the camera already
        // exists during the overlay pass.
        for (Camera* camera : {static_cast<Camera*>(nullptr), MakeCamera("camera", 0)}) {
            Canvas* canvas = MakeCanvas("canvas", camera);
            Image* image = AddImage("image", canvas->rectTransform());
            ASSERT_EQ(HitsAt(centre), std::vector<std::string>{"image"});
            c.spoil(*image);
            EXPECT_TRUE(HitsAt(centre, !c.keepState).empty());
            // Takes the spoiled image out of play, so that the pass on the camera canvas meets
            // only its own image.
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

// A raycaster on a root overlay answers with its canvas's sorting order and its place in the
// drawing sequence. For canvases drawn by a camera or in the world it answers INT_MIN to both,
// which ranks them below the overlays whatever their sorting order.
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
    // The render order counts root overlays from 0 in the order they draw; -1 marks a canvas that
    // has no place in that sequence.
    const auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.canvas->name());
            const auto& raycaster = *c.canvas->gameObject()->GetComponent<GraphicRaycaster>();
            EXPECT_EQ(c.canvas->renderOrder(), c.renderOrder);
            EXPECT_EQ(raycaster.sortOrderPriority(), c.sortPriority);
            EXPECT_EQ(raycaster.renderOrderPriority(), c.renderPriority);
        }
    };
    // Sorting orders 0, 0, 1, 1 give the places 0 to 3. Within a pair the canvas enabled earlier
    // draws first, so lowest precedes cameraless and first precedes last.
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
    // Once off, it leaves the sequence and the canvas behind it moves up, so last goes from place
    // 3 to 2.
    EXPECT_EQ(first->renderOrder(), -1);
    check({{last, 2, 1, 2}});
    first->SetEnabled(true);
    // Enabling puts it behind its equals, so it returns at place 3 and not at its old place 2.
    check({{last, 2, 1, 2}, {first, 3, 1, 3}});
}

TEST_F(RaycastTest, OfOverlaysOfOneSortingOrderTheOneDrawnLastIsHitFirstHoweverDeepItsGraphics) {
    // under.front is the second graphic of its canvas and over.only the first of its own, so
    // comparing graphic depth before canvas order would wrongly put under.front ahead.
    Canvas* under = MakeCanvas("under");
    AddImage("under.back", under->rectTransform());
    AddImage("under.front", under->rectTransform());
    Canvas* over = MakeCanvas("over");
    AddImage("over.only", over->rectTransform());
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"over.only", "under.front", "under.back"}));
    under->SetSortingOrder(1);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"under.front", "under.back", "over.only"}));
}

// The raycasters keep their graphics' screen boxes between casts; every change that moves a
// graphic on the screen must reach the next cast. Each case starts with the probe point just off
// a graphic, makes one change and expects the probe to hit, on an overlay and on a camera canvas.
TEST_F(RaycastTest, EveryChangeThatMovesAGraphicOnTheScreenReachesTheNextCast) {
    // The image is 50 wide about the centre, x 375 to 425, and the probe is at x 560. A shift by
    // 150 brings it to 525 to 575, and a width of 400 brings it to 200 to 600; each case does one
    // or the other.
    struct Layout {
        RectTransform* holder;
        RectTransform* image;
        RectTransform* elsewhere;
    };
    struct Case {
        const char* name;
        std::function<void(Layout&)> change;
    };
    const Vector2 probe{560, 300};
    const std::vector<Case> cases = {
        {"moved", [](Layout& s) { s.image->SetAnchoredPosition({150, 0}); }},
        {"resized", [](Layout& s) { s.image->SetSizeDelta({400, 100}); }},
        {"parent resized, stretched with it",
         [](Layout& s) {
             // With anchors on the parent's corners and a zero size delta the image takes the
             // holder's size, so widening the holder to 400 is what brings it under the probe.
             s.image->SetAnchorMin({0, 0});
             s.image->SetAnchorMax({1, 1});
             s.image->SetSizeDelta({});
             s.holder->SetSizeDelta({400, 100});
             s.image->SetAnchoredPosition({});
         }},
        {"parent scaled", [](Layout& s) { s.holder->SetLocalScale({8, 1, 1}); }},
        {"parent moved", [](Layout& s) { s.holder->SetAnchoredPosition({150, 0}); }},
        {"turned", [](Layout& s) { s.image->SetLocalEulerAngles({0, 0, 90}); }},
        {"re-parented", [](Layout& s) { s.image->SetParent(s.elsewhere); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool onCamera : {false, true}) {
            SCOPED_TRACE(onCamera ? "camera canvas" : "overlay");
            Scene::DestroyAll();
            system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
            Canvas* canvas = MakeCanvas("canvas", onCamera ? MakeCamera("camera", 0) : nullptr);
            Layout scene;
            // The holder has no size of its own, so scaling it by 8 shows only in the image: 50
            // times 8 is 400 wide.
            scene.holder = AddRect("holder", canvas->rectTransform());
            scene.elsewhere = AddRect("elsewhere", canvas->rectTransform());
            scene.elsewhere->SetAnchoredPosition({150, 0});
            // Long across, short down: turned a quarter it reaches the probe.
            scene.image = &AddImage("image", *scene.holder, {50, 400})->rectTransform();
            // These two casts let the raycaster keep boxes of the old layout; without them the
            // cast after the change would have nothing stale to trip over.
            ASSERT_TRUE(HitsAt(probe).empty());
            ASSERT_EQ(HitsAt(centre), std::vector<std::string>{"image"});
            c.change(scene);
            EXPECT_EQ(HitsAt(probe), std::vector<std::string>{"image"});
        }
    }
}

// What no transform tells: the list of graphics edited, the camera's own projection.
TEST_F(RaycastTest, ListEditsAndCameraChangesReachTheNextCast) {
    // Taking a graphic out moves the last one of the list into its place, nothing moving on screen.
    Canvas* overlay = MakeCanvas("overlay");
    Image* first = AddImage("first", overlay->rectTransform());
    AddImage("second", overlay->rectTransform())->rectTransform().SetAnchoredPosition({200, 0});
    const Vector2 atSecond{600, 300};
    ASSERT_EQ(HitsAt(centre), std::vector<std::string>{"first"});
    ASSERT_EQ(HitsAt(atSecond), std::vector<std::string>{"second"});
    // The second image moves from index 1 to index 0. A box kept by index would still be that of
    // the first, and the cast at x 600 would miss.
    first->SetEnabled(false);
    EXPECT_EQ(HitsAt(atSecond), std::vector<std::string>{"second"});
    EXPECT_TRUE(HitsAt(centre).empty());

    // A world canvas stays where it is whatever the camera does.
    overlay->gameObject()->SetActive(false);
    Camera* camera = MakeCamera("camera", 0);
    Canvas* world = MakeCanvas("world", camera);
    world->SetRenderMode(RenderMode::WorldSpace);
    world->transform().SetPosition({0, 0, 10});
    AddImage("small", world->rectTransform(), {1, 1});
    // With a 60 degree view, the 300 pixels of half the screen span 10 * tan(30 degrees), about
    // 5.77 units. One unit is then about 52 pixels, so the image ends 26 right of the centre and
    // the probe, at 30, just misses it.
    const Vector2 probe{430, 300};
    ASSERT_EQ(HitsAt(centre), std::vector<std::string>{"small"});
    ASSERT_TRUE(HitsAt(probe).empty());
    // At 2 degrees one unit covers about 1719 pixels, so the image reaches well past the probe
    // although no transform has changed.
    camera->SetFieldOfView(2);
    EXPECT_EQ(HitsAt(probe), std::vector<std::string>{"small"});
}

// A graphic keeps what its filter walk reads above it: groups that come, go or come to lie above
// it since the last cast must reach the next one.
TEST_F(RaycastTest, GroupsAddedRemovedOrMovedAboveAGraphicReachTheNextCast) {
    struct Layout {
        RectTransform* holder;
        RectTransform* elsewhere;
        Image* image;
    };
    struct Case {
        const char* name;
        // Runs before the first cast, and change runs after it, so whatever that cast kept
        // describes the prepared state.
        std::function<void(Layout&)> prepare;
        std::function<void(Layout&)> change;
        bool hitBefore;
        bool hitAfter;
    };
    const auto block = [](RectTransform* rect) {
        rect->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    };
    const auto none = [](Layout&) {};
    const std::vector<Case> cases = {
        {"group added above", none, [&](Layout& s) { block(s.holder); }, true, false},
        {"group removed", [&](Layout& s) { block(s.holder); },
         [](Layout& s) { Object::DestroyImmediate(s.holder->gameObject()->GetComponent<CanvasGroup>()); }, false, true},
        {"moved under a group", [&](Layout& s) { block(s.elsewhere); },
         [](Layout& s) { s.image->transform().SetParent(s.elsewhere); }, true, false},
        {"moved out from under a group", [&](Layout& s) { block(s.holder); },
         [](Layout& s) { s.image->transform().SetParent(s.elsewhere); }, false, true},
        {"group that ignores the ones above added on the graphic", [&](Layout& s) { block(s.holder); },
         [](Layout& s) { s.image->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::DestroyAll();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Canvas* canvas = MakeCanvas("canvas");
        Layout scene;
        // Both parents have zero size and lie at the centre, so moving the image between them
        // leaves it in place on the screen and the result can change through the groups alone.
        scene.holder = AddRect("holder", canvas->rectTransform());
        scene.elsewhere = AddRect("elsewhere", canvas->rectTransform());
        scene.image = AddImage("image", *scene.holder);
        c.prepare(scene);
        const std::vector<std::string> hit{"image"};
        ASSERT_EQ(HitsAt(centre), c.hitBefore ? hit : std::vector<std::string>{});
        c.change(scene);
        EXPECT_EQ(HitsAt(centre), c.hitAfter ? hit : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace engine::testing
