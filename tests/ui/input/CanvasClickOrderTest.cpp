// Clicks over overlapping canvases reach the button the player sees on top, whichever raycaster
// (the toolkit's or the framework's) each canvas has: overlays by sorting order, world canvases
// under one camera by distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/raycast/QoUIGraphicRaycaster.h"

namespace Qolibs {
namespace {

using Heard = std::vector<std::string>;

enum class Kind { Toolkit, Framework };

const char* NameOf(Kind kind) { return kind == Kind::Toolkit ? "toolkit" : "framework"; }

class CanvasClickOrderTest : public engine::testing::PointerFixture {
protected:
    static engine::Canvas* MakeCanvas(const char* name, Kind kind) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        if (kind == Kind::Toolkit) {
            object->AddComponent<engine::GraphicRaycaster>();
        } else {
            object->AddComponent<QoUIGraphicRaycaster>();
        }
        return canvas;
    }
    static engine::Canvas* MakeWorldCanvas(const char* name, Kind kind, engine::Camera* camera, float distance) {
        engine::Canvas* canvas = MakeCanvas(name, kind);
        canvas->SetRenderMode(engine::RenderMode::WorldSpace);
        canvas->SetWorldCamera(camera);
        canvas->rectTransform().SetSizeDelta({40, 40});
        canvas->transform().SetPosition({0, 0, distance});
        return canvas;
    }
    // A button that notes its name when it hears a click.
    engine::Button* AddButton(const char* name, engine::Canvas* canvas, const engine::Vector2& size,
                              const engine::Vector2& position = {}) {
        engine::Image* image = AddImage(name, canvas->rectTransform(), size, position);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        button->onClick().AddListener([this, name = std::string(name)] { heard.push_back(name); });
        return button;
    }
    // Moves there (a frame in which the canvases update), presses, releases.
    Heard ClickAt(const engine::Vector2& point) {
        heard.clear();
        Pointer(point, false);
        Pointer(point, true);
        Pointer(point, false);
        return heard;
    }

    Heard heard;
};

TEST_F(CanvasClickOrderTest, OverlappingOverlaysGiveTheClickToTheHigherSortingOrder) {
    struct Case {
        Kind lower;
        Kind higher;
    };
    for (const Case& c : {Case{Kind::Toolkit, Kind::Framework}, Case{Kind::Framework, Kind::Toolkit}}) {
        SCOPED_TRACE(std::string(NameOf(c.lower)) + " under " + NameOf(c.higher));
        SetUp();
        // The higher canvas comes first and holds a single, shallow button, so that neither the
        // order of creation nor the depths within a canvas can pass for the canvases' order.
        engine::Canvas* higher = MakeCanvas("higher", c.higher);
        higher->SetSortingOrder(2);
        AddButton("top", higher, {100, 100});
        engine::Canvas* lower = MakeCanvas("lower", c.lower);
        lower->SetSortingOrder(1);
        AddButton("wide", lower, {600, 400});
        AddButton("side", lower, {100, 100}, {150, 0});

        EXPECT_EQ(ClickAt({400, 300}), Heard{"top"});
        EXPECT_EQ(ClickAt({550, 300}), Heard{"side"});
        EXPECT_EQ(ClickAt({250, 300}), Heard{"wide"});
        // Lifted above the other, the lower canvas takes the click at the centre.
        lower->SetSortingOrder(3);
        EXPECT_EQ(ClickAt({400, 300}), Heard{"wide"});
    }
}

TEST_F(CanvasClickOrderTest, OfTwoWorldCanvasesUnderOneCameraTheNearerOneTakesTheClick) {
    struct Case {
        Kind near;
        Kind far;
    };
    for (const Case& c : {Case{Kind::Toolkit, Kind::Toolkit}, Case{Kind::Framework, Kind::Framework},
                          Case{Kind::Toolkit, Kind::Framework}, Case{Kind::Framework, Kind::Toolkit}}) {
        SCOPED_TRACE(std::string(NameOf(c.near)) + " near, " + NameOf(c.far) + " far");
        SetUp();
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        // The far canvas comes first and its button is drawn over a backdrop, deeper than the
        // near one's: neither creation nor depth may pass for the distance.
        engine::Canvas* far = MakeWorldCanvas("far", c.far, camera, 80);
        AddImage("backdrop", far->rectTransform(), {40, 40})->SetRaycastTarget(false);
        AddButton("far button", far, {20, 20});
        engine::Canvas* near = MakeWorldCanvas("near", c.near, camera, 50);
        AddButton("near button", near, {20, 20});

        EXPECT_EQ(ClickAt({400, 300}), Heard{"near button"});
        // Moved behind the other, it lets the click through to it.
        near->transform().SetPosition({0, 0, 90});
        EXPECT_EQ(ClickAt({400, 300}), Heard{"far button"});
    }
}

}  // namespace
}  // namespace Qolibs
