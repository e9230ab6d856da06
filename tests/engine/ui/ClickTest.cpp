// Clicks delivered to a scene object: the button's event, other click handlers beside it, and
// the states in which a click must not arrive.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine::testing {
namespace {

// Shared by the probes and the button's listener, so one list shows the order in which they were
// reached. It outlives a test and is emptied in SetUp.
std::vector<std::string> gClicks;

class ClickProbe final : public MonoBehaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        // Noted before the throw, so a failing probe still counts as reached.
        gClicks.push_back("probe");
        if (raise) throw std::runtime_error("probe failed");
    }
    bool raise = false;
};

class ClickTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gClicks.clear();
        object = GameObject::Create("button");
        // The button comes first on the object, ahead of the probes the tests add, so its listener
        // is expected to run first.
        button = object->AddComponent<Button>();
        button->onClick().AddListener([] { gClicks.push_back("button"); });
    }
    GameObject* object = nullptr;
    Button* button = nullptr;
};

TEST_F(ClickTest, ReachesTheButtonAndEveryOtherHandlerInComponentOrder) {
    object->AddComponent<ClickProbe>();
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(gClicks, (std::vector<std::string>{"button", "probe"}));
}

TEST_F(ClickTest, NotInteractableSwallowsTheEventButOtherHandlersStillHearIt) {
    object->AddComponent<ClickProbe>();
    button->SetInteractable(false);
    button->Click();
    // Only the button's own event is held back; the probe beside it is still called.
    EXPECT_EQ(gClicks, (std::vector<std::string>{"probe"}));
}

TEST_F(ClickTest, NothingArrivesOnAnInactiveObjectOrADisabledButton) {
    GameObject* parent = GameObject::Create("panel");
    object->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(button->Click());
    // The parent is switched on again so that the disabled button is the only thing left to stop
    // the second click.
    parent->SetActive(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(gClicks.empty());
    EXPECT_FALSE(EventSystem::ExecutePointerClick(nullptr));
}

TEST_F(ClickTest, AFailingHandlerIsLoggedAndTheNextOneStillRuns) {
    LogRecorder log;
    GameObject* target = GameObject::Create("target");
    target->AddComponent<ClickProbe>()->raise = true;
    target->AddComponent<ClickProbe>();
    EXPECT_TRUE(EventSystem::ExecutePointerClick(target));
    // Two entries for two probes: the exception from the first is caught for that handler alone,
    // and the click as a whole still reports success.
    EXPECT_EQ(gClicks, (std::vector<std::string>{"probe", "probe"}));
    EXPECT_EQ(log.Texts(LogType::Exception).size(), 1u);
}

TEST_F(ClickTest, AHandlerThatDestroysItsNeighbourStopsItsClick) {
    object->AddComponent<ClickProbe>();
    auto* second = object->AddComponent<ClickProbe>();
    // Runs while the click is being delivered, after the handlers were found but before the second
    // probe's turn. Delivery must therefore check that a handler still exists before calling it;
    // the single probe entry is the first one's.
    button->onClick().AddListener([second] { Object::DestroyImmediate(second); });
    button->Click();
    EXPECT_EQ(gClicks, (std::vector<std::string>{"button", "probe"}));
}

}  // namespace
}  // namespace engine::testing
