// Pointer events on scene objects: the engine's own mouse messages and RaycastMouseEvent's ray,
// each driving GoMouseEvent, across one object, two objects, empty space, destroyed targets and
// the mobile branch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/support/SceneFixture.h"
#include "scene/physics/GoMouseEvent.h"
#include "scene/physics/RaycastMouseEvent.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;
using Qolibs::GoMouseEvent;
using Log = std::vector<std::string>;

// Runs GoMouseEvent through real frames: a test places boxes 10 units in front of a camera, moves
// the simulated mouse, changes button 0 and compares the log with the exact sequence of callbacks.
// Without Caster() the engine's own mouse messages reach the colliders; after it the events come
// through RaycastMouseEvent. Callbacks made by Target() append to one shared log, so the order
// across objects is checked too.
class PointerForwardersTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera = GameObject::Create("eye")->AddComponent<engine::Camera>();
    }

    // A box in front of the camera whose GoMouseEvent writes "<name> <event>" to the log.
    GoMouseEvent* Target(const std::string& name, float x) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({x, 0, 10});
        object->AddComponent<engine::BoxCollider>();
        auto* events = object->AddComponent<GoMouseEvent>();
        // The callbacks run in later frames, so the name is captured by value; `what` can stay a
        // bare pointer because it is given string literals.
        auto note = [this, name](const char* what) {
            return [this, name, what](const engine::LuaTable&) { log.push_back(name + " " + what); };
        };
        // The slots run click, press, release, exit, which is not the order of firing: a press and
        // release in place logs press, click, release.
        events->SetCallFun({}, note("click"), note("press"), note("release"), note("exit"));
        return events;
    }
    void PointAt(float x) { Input::SetMousePosition(camera->WorldToScreenPoint({x, 0, 10})); }
    void PointAway() { Input::SetMousePosition(camera->WorldToScreenPoint({50, 0, 10})); }
    void Frame() { RunFrames(1); }
    // The button stays down after the frame until Release(), so a test can move the pointer in
    // between.
    void Press() {
        Input::SetMouseButton(0, true);
        Frame();
    }
    void Release() {
        Input::SetMouseButton(0, false);
        Frame();
    }
    // Hides the camera from the engine's own messages: it renders into a texture.
    Qolibs::RaycastMouseEvent* Caster() {
        // The tests call Caster() before aiming, so screen points are computed with the texture
        // already set.
        camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(1920, 1080, 0));
        auto* caster = GameObject::Create("caster")->AddComponent<Qolibs::RaycastMouseEvent>();
        caster->SetCamera(camera);
        return caster;
    }

    engine::Camera* camera = nullptr;
    Log log;
};

TEST_F(PointerForwardersTest, TheEngineSendsPressClickReleaseToTheColliderUnderTheMouse) {
    Target("a", -2);
    Target("b", 2);
    PointAt(-2);
    Press();
    Release();
    EXPECT_EQ(log, (Log{"a press", "a click", "a release"}));

    // The move to b and the release fall in one frame. Both entries go to a, exit first, because
    // the press was on a; b is now the hovered object, which is why moving away next logs its
    // exit.
    log.clear();
    Press();
    PointAt(2);
    Release();
    EXPECT_EQ(log, (Log{"a press", "a exit", "a release"})) << "released over b: a hears the release, no click";

    log.clear();
    PointAway();
    Frame();
    EXPECT_EQ(log, (Log{"b exit"}));
}

TEST_F(PointerForwardersTest, OnlyTheCallbacksSetAreRaised) {
    GameObject* object = GameObject::Create("only");
    object->transform().SetPosition({0, 0, 10});
    object->AddComponent<engine::BoxCollider>();
    // The empty press, release and exit slots must be skipped, leaving one entry from the two
    // frames.
    object->AddComponent<GoMouseEvent>()->SetCallFun(
        {}, [this](const engine::LuaTable&) { log.push_back("click"); }, {}, {}, {});
    PointAt(0);
    Press();
    Release();
    EXPECT_EQ(log, (Log{"click"}));
}

TEST_F(PointerForwardersTest, TheCasterFollowsItsRules) {
    Caster();
    Target("a", -2);
    Target("b", 2);
    // The rows share one scene and run in order, so each starts from the hover and press the
    // previous row left. The release over a logs only "b release" because the press two rows
    // earlier was on b, and a click needs both on the same object.
    struct Step {
        const char* what;
        float x;  // 50 is empty space
        int button;  // -1 up, 0 unchanged, 1 down
        Log expected;
    } steps[] = {
        {"over a", -2, 0, {}},
        {"straight onto b: no exit for a", 2, 0, {}},
        {"press on b", 2, 1, {"b press"}},
        {"onto a while held", -2, 0, {}},
        {"release over a: b's release only", -2, -1, {"b release"}},
        {"press and release on a", -2, 1, {"a press"}},
        {"click", -2, -1, {"a click", "a release"}},
        {"off to empty space", 50, 0, {"a exit"}},
        {"a press over nothing", 50, 1, {}},
        {"its release", 50, -1, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        PointAt(step.x);
        if (step.button == 1) Input::SetMouseButton(0, true);
        if (step.button == -1) Input::SetMouseButton(0, false);
        Frame();
        EXPECT_EQ(log, step.expected);
    }
}

TEST_F(PointerForwardersTest, ASecondPressWhileOneIsRecordedRaisesNothing) {
    Caster();
    Target("a", -2);
    PointAt(-2);
    Press();
    // A release the caster never saw (the button went up and down between its frames).
    Input::SetMouseButton(0, false);
    Input::SetMouseButton(0, true);
    Frame();
    Press();
    EXPECT_EQ(log, (Log{"a press"}));
}

TEST_F(PointerForwardersTest, APressTargetDestroyedBeforeItsReleaseCountsAsNone) {
    Caster();
    GoMouseEvent* a = Target("a", -2);
    Target("b", 2);
    PointAt(-2);
    Press();
    // Destroyed at once, before the release frame runs, so the recorded press refers to an object
    // that is gone.
    engine::Object::DestroyImmediate(a->gameObject());
    Release();
    // Only the next press matters here: if the dead target still counted as a recorded press, b's
    // press would raise nothing, as in the test above.
    log.clear();
    PointAt(2);
    Press();
    Release();
    EXPECT_EQ(log, (Log{"b press", "b click", "b release"}));
}

TEST_F(PointerForwardersTest, OnMobileTheFirstTouchAimsAndNoTouchMeansNoFrame) {
    // The configuration is process-wide, so the current values are kept and restored at the end;
    // later tests would otherwise run as Android.
    const engine::ApplicationConfig desktop{engine::Application::platform(), engine::Application::isEditor(),
                                            engine::Application::dataPath(),
                                            engine::Application::streamingAssetsPath()};
    engine::ApplicationConfig phone = desktop;
    phone.platform = engine::RuntimePlatform::Android;
    engine::Application::Configure(phone);
    Qolibs::RaycastMouseEvent* caster = Caster();
    Target("a", -2);
    // The mouse stays over empty space for the whole test, so the later "a press" can only be
    // aimed by the finger.
    PointAway();
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(log.empty()) << "no finger: nothing, whatever the mouse does";
    EXPECT_EQ(caster->pressed(), nullptr);

    Input::SetMouseButton(0, false);
    Frame();
    engine::Touch finger;
    const Vector3 at = camera->WorldToScreenPoint({-2, 0, 10});
    finger.position = {at.x, at.y};
    Input::SetTouch(finger);
    // The button still supplies the press on mobile; the touch supplies the place.
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(log, (Log{"a press"}));
    EXPECT_EQ(caster->pointer().z, 0);
    engine::Application::Configure(desktop);
}

TEST_F(PointerForwardersTest, IsPointerOverObjectNeedsTwoHits) {
    EXPECT_FALSE(GoMouseEvent::IsPointerOverObject({10, 10})) << "no event system, no hits";
}

}  // namespace
