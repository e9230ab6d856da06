// Notifications delivered to scene objects: every matching component, the walk up the parents,
// the handler lookup, the states that receive nothing, and the pointer record's weak objects.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::testing {
namespace {

// Drives ExecuteEvents directly against a two-object scene, child under root, and checks who is
// called, in what order and what is returned. The probe components append a line to gCalls when
// notified, so comparing that vector checks both the set of calls and their sequence. The vector
// outlives each test, which is why the fixture empties it in SetUp before building the scene. The
// last two tests call no handler: they set fields of the pointer record, destroy the objects
// behind them and read the record again.
std::vector<std::string> gCalls;

// Tells its instances apart by tag, so several on one object can be followed in gCalls. With no
// tag set the entry ends in a space, as in "child down ".
class DownProbe final : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& data) override {
        gCalls.push_back(gameObject()->name() + " down " + tag);
        data.Use();
        // Thrown only after the call is recorded and the data marked used, so a failing probe
        // still shows up in gCalls.
        if (raise) throw std::runtime_error("down failed");
    }
    void OnPointerUp(PointerEventData&) override { gCalls.push_back(gameObject()->name() + " up " + tag); }
    std::string tag;
    bool raise = false;
};

class SubmitProbe final : public MonoBehaviour, public ISubmitHandler, public IMoveHandler {
public:
    void OnSubmit(BaseEventData&) override { gCalls.push_back("submit"); }
    // The direction is written as its integer value, so MoveDirection::Down appears as "move 3".
    void OnMove(AxisEventData& data) override { gCalls.push_back("move " + std::to_string(int(data.moveDir))); }
};

// A raycaster that answers nothing, for the cameras of the pointer record.
class FixedRaycaster final : public BaseRaycaster {
public:
    void Raycast(const PointerEventData&, std::vector<RaycastResult>&) override {}
    Camera* eventCamera() const override { return camera; }
    Camera* camera = nullptr;
};

class ExecuteEventsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gCalls.clear();
        root = GameObject::Create("root");
        child = GameObject::Create("child");
        // The link lets tests walk from child up to root, and lets root's inactive state reach
        // child.
        child->transform().SetParent(&root->transform());
    }
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    PointerEventData data;
};

TEST_F(ExecuteEventsTest, ReachesEveryMatchingComponentInOrderAndSaysSo) {
    child->AddComponent<DownProbe>()->tag = "1";
    // Sits between the two down probes to show that a component without the requested interface is
    // passed over without ending the walk.
    child->AddComponent<SubmitProbe>();
    child->AddComponent<DownProbe>()->tag = "2";
    EXPECT_TRUE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerDownHandler));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child down 1", "child down 2"}));
    // The first probe already called Use(), yet the second was still called: a used event does not
    // stop delivery within one object.
    EXPECT_TRUE(data.used());
    // Execute looks at the given object alone. The handlers on child do not count for root, and a
    // null target is answered with false.
    EXPECT_FALSE(ExecuteEvents::Execute(root, data, ExecuteEvents::pointerDownHandler));
    EXPECT_FALSE(ExecuteEvents::Execute(nullptr, data, ExecuteEvents::pointerDownHandler));
}

TEST_F(ExecuteEventsTest, EachNotificationReachesItsOwnInterface) {
    child->AddComponent<SubmitProbe>();
    BaseEventData base;
    AxisEventData axis;
    axis.moveDir = MoveDirection::Down;
    EXPECT_TRUE(ExecuteEvents::Execute(child, base, ExecuteEvents::submitHandler));
    EXPECT_TRUE(ExecuteEvents::Execute(child, axis, ExecuteEvents::moveHandler));
    // SubmitProbe has no pointer-up interface, so nothing is called and gCalls keeps just the two
    // earlier entries.
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerUpHandler));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"submit", "move 3"}));
}

TEST_F(ExecuteEventsTest, InactiveObjectsAndDisabledBehavioursReceiveNothing) {
    auto* probe = child->AddComponent<DownProbe>();
    probe->SetEnabled(false);
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerDownHandler));
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerDownHandler>(child));
    // Enabled again so that the inactive parent is the one remaining reason for child to receive
    // nothing.
    probe->SetEnabled(true);
    root->SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerDownHandler));
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(child), nullptr);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(ExecuteEventsTest, AFailingHandlerIsLoggedAndTheNextStillRuns) {
    LogRecorder log;
    auto* first = child->AddComponent<DownProbe>();
    first->tag = "1";
    first->raise = true;
    child->AddComponent<DownProbe>()->tag = "2";
    // The result is true and both entries are present although the first handler threw; the
    // exception ends up as one log record instead of leaving Execute.
    EXPECT_TRUE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerDownHandler));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child down 1", "child down 2"}));
    EXPECT_EQ(log.Texts(LogType::Exception).size(), 1u);
}

TEST_F(ExecuteEventsTest, AHandlerThatDisablesOrDestroysALaterOneStopsItsCall) {
    class Silencer final : public MonoBehaviour, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override {
            disable->SetEnabled(false);
            Object::DestroyImmediate(destroy);
        }
        MonoBehaviour* disable = nullptr;
        MonoBehaviour* destroy = nullptr;
    };
    // Must be added before the two probes: components are called in the order they were added, and
    // the silencer has to run while theirs are still pending.
    auto* silencer = child->AddComponent<Silencer>();
    silencer->disable = child->AddComponent<DownProbe>();
    silencer->destroy = child->AddComponent<DownProbe>();
    // True because the silencer itself handled the event. It records nothing, so an empty gCalls
    // means neither probe ran.
    EXPECT_TRUE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerDownHandler));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(ExecuteEventsTest, TheHierarchyFormStopsAtTheFirstObjectWithAHandler) {
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform().SetParent(&child->transform());
    root->AddComponent<DownProbe>();
    child->AddComponent<DownProbe>();
    // The walk goes leaf, child, root. Leaf has no handler and child has one, so child is returned
    // and root's probe is never called.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(leaf, data, ExecuteEvents::pointerDownHandler), child);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child down "}));
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(leaf), child);
    // No object on the path handles submit, so the walk runs out at the top and gives null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<ISubmitHandler>(leaf), nullptr);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(leaf, data, ExecuteEvents::submitHandler), nullptr);
}

TEST_F(ExecuteEventsTest, TheHierarchyFormSurvivesAHandlerThatDestroysItsParent) {
    class Destroyer final : public MonoBehaviour, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override {
            // Removes root, the parent of the object whose handler is running, so the walk cannot
            // rely on the hierarchy it started from once the call returns.
            Object::DestroyImmediate(gameObject()->transform().parent()->gameObject());
        }
    };
    child->AddComponent<Destroyer>();
    // Null is expected even though the handler ran. The fixture's root pointer must not be used
    // after this line.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, data, ExecuteEvents::pointerDownHandler), nullptr);
}

TEST_F(ExecuteEventsTest, PressChangesRememberTheLastPressAndDestroyedObjectsReadAsGone) {
    data.SetPointerPress(child);
    data.SetPointerPress(child);  // the same press again keeps lastPress
    EXPECT_EQ(data.lastPress(), nullptr);
    // Only a change of press moves the old one along: child becomes lastPress and root the current
    // press.
    data.SetPointerPress(root);
    EXPECT_EQ(data.lastPress(), child);
    EXPECT_EQ(data.pointerPress(), root);
    data.SetPointerDrag(child);
    data.SetPointerEnter(child);
    data.SetRawPointerPress(child);
    // One destruction is seen through four fields: child is held as last press, drag, enter and
    // raw press. The current press is root and stays readable.
    Object::DestroyImmediate(child);
    EXPECT_EQ(data.lastPress(), nullptr);
    EXPECT_EQ(data.pointerDrag(), nullptr);
    EXPECT_EQ(data.pointerEnter(), nullptr);
    EXPECT_EQ(data.rawPointerPress(), nullptr);
    EXPECT_EQ(data.pointerPress(), root);
}

TEST_F(ExecuteEventsTest, EventCamerasComeFromTheHitsRaycasters) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    auto* raycaster = root->AddComponent<FixedRaycaster>();
    raycaster->camera = camera;
    EXPECT_EQ(data.enterEventCamera(), nullptr);
    data.pointerCurrentRaycast.module = raycaster;
    data.pointerCurrentRaycast.gameObject = child;
    EXPECT_TRUE(data.pointerCurrentRaycast.isValid());
    EXPECT_EQ(data.enterEventCamera(), camera);
    // Only the current raycast was filled in, so the press side still has no camera.
    EXPECT_EQ(data.pressEventCamera(), nullptr);
    // The raycaster lives on root and survives this, so the hit turns invalid through its lost
    // object alone. Destroying the raycaster afterwards takes the camera away as well.
    Object::DestroyImmediate(child);
    EXPECT_FALSE(data.pointerCurrentRaycast.isValid());
    Object::DestroyImmediate(raycaster);
    EXPECT_EQ(data.enterEventCamera(), nullptr);
}

}  // namespace
}  // namespace engine::testing
