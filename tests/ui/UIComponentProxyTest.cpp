// One click action per object through its proxy, and the services the core reaches it by.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/launch/IUiServices.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "ui/TweenArtKit.h"
#include "ui/UIComponentProxy.h"
#include "ui/UiServices.h"

namespace Qolibs {
namespace {

using engine::testing::LogRecorder;

// A button whose clicks are played by Click(). The actions write their names into calls, so a test
// can compare what ran and in which order.
class UIComponentProxyTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        object = engine::GameObject::Create("button");
        button = object->AddComponent<engine::Button>();
    }
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> calls;
};

// The proxy component is made on first use and then reused. A second AddListener swaps the stored
// action, so a click runs it once rather than running both.
TEST_F(UIComponentProxyTest, ALaterActionReplacesTheEarlierOneOnTheSameProxy) {
    EXPECT_EQ(object->GetComponent<UIComponentProxy>(), nullptr);
    UIComponentProxy::AddListener(object, [this] { calls.push_back("first"); });
    UIComponentProxy::AddListener(object, [this] { calls.push_back("second"); });
    EXPECT_EQ(object->GetComponents<UIComponentProxy>().size(), 1u);
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

// The proxy works beside the listeners on the button: neither replaces the other, and the listener
// that was added earlier runs first.
TEST_F(UIComponentProxyTest, TheButtonsOwnClickEventIsLeftAlone) {
    button->onClick().AddListener([this] { calls.push_back("button"); });
    UIComponentProxy::AddListener(object, [this] { calls.push_back("proxy"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"button", "proxy"}));
}

// Replacing the action stores a new function while the old one is still executing. The old one
// must stay alive until it returns, as the line after the replacement still uses its captured
// this; the new action waits for the next click.
TEST_F(UIComponentProxyTest, AnActionMayReplaceItselfWhileItRuns) {
    UIComponentProxy::AddListener(object, [this] {
        UIComponentProxy::AddListener(object, [this] { calls.push_back("replacement"); });
        calls.push_back("original");
    });
    button->Click();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"original", "replacement"}));
}

TEST_F(UIComponentProxyTest, AMissingObjectOnlyWarns) {
    LogRecorder log;
    // The casts choose between the GameObject and Button overloads, which a bare nullptr would
    // leave ambiguous.
    UIComponentProxy::AddListener(static_cast<engine::GameObject*>(nullptr), [] {});
    UIComponentProxy::AddListener(static_cast<engine::Button*>(nullptr), [] {});
    UIComponentProxy::RemoveListener(static_cast<engine::GameObject*>(nullptr));
    UIComponentProxy::RemoveListener(static_cast<engine::Button*>(nullptr));
    const std::vector<std::string> warnings = log.Texts(engine::LogType::Warning);
    // Four calls on null pointers yield two warnings in total, and none of them may crash.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("obj is nil"), std::string::npos);
}

// Removal through the object clears just the proxy's action, so the second click still reaches the
// button's listener. Removal through the button clears both, and the third click adds nothing to
// calls.
TEST_F(UIComponentProxyTest, RemovingThroughTheButtonAlsoClearsTheButtonsOwnListeners) {
    button->onClick().AddListener([this] { calls.push_back("button"); });
    UIComponentProxy::AddListener(button, [this] { calls.push_back("proxy"); });
    button->Click();
    UIComponentProxy::RemoveListener(object);
    button->Click();
    UIComponentProxy::AddListener(button, [this] { calls.push_back("proxy"); });
    UIComponentProxy::RemoveListener(button);
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"button", "proxy", "button"}));
}

// The core knows only the interface, so the test goes through IUiServices once the implementation
// has been installed. A click action and a rotation stand for the two halves it passes on.
TEST_F(UIComponentProxyTest, TheInstalledServicesReachTheProxyAndTheTweens) {
    UiServices::InstallForCore();
    IUiServices* ui = IUiServices::Installed();
    ASSERT_NE(ui, nullptr);
    ui->AddClickListener(object, [this] { calls.push_back("proxy"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"proxy"}));

    auto tween = ui->LocalRotateTween(&object->transform(), 10, 20, -180, 1.5f);
    EXPECT_TRUE(tween->IsPlaying());
    // A second and a half is 90 frames, with one more to pass the end.
    RunFrames(91);
    const engine::Vector3 angles = object->transform().localEulerAngles();
    EXPECT_FLOAT_EQ(angles.x, 10);
    EXPECT_FLOAT_EQ(angles.y, 20);
    // The angle has to arrive as -180, as it was given, and not be folded to 180.
    EXPECT_FLOAT_EQ(angles.z, -180);
}

}  // namespace
}  // namespace Qolibs
