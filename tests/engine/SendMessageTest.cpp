/*
 * Checks that SendMessage finds an object by name, hands the method and argument to its receiver,
 * and logs a warning when either lookup fails. Receiver records the arguments it accepts, and
 * LogRecorder supplies the warnings to compare. Objects outlive a test body, so TearDown empties
 * the scene for the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SendMessage.h"
#include "engine/support/LogRecorder.h"

namespace {

class Receiver final : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    std::vector<std::string> got;
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
        // Returning false reports the method as unknown, which SendMessage turns into its warning
        // about a missing receiver.
        if (method != "Take") return false;
        got.push_back(arg);
        return true;
    }
};

class SendMessageTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Scene::DestroyAll(); }
};

TEST_F(SendMessageTest, DeliversToTheFirstActiveObjectOfThatNameAndWarnsOtherwise) {
    engine::GameObject* root = engine::GameObject::Create("[ROOT]");
    engine::GameObject* hidden = engine::GameObject::Create("target");
    hidden->transform().SetParent(&root->transform());
    // The inactive target comes first among the children, so a search that ignored activity would
    // deliver to it.
    hidden->SetActive(false);
    auto* hiddenReceiver = hidden->AddComponent<Receiver>();
    engine::GameObject* nested = engine::GameObject::Create("target");
    nested->transform().SetParent(&root->transform());
    auto* receiver = nested->AddComponent<Receiver>();

    engine::testing::LogRecorder log;
    engine::SendMessage("target", "Take", "a&b 中");
    EXPECT_EQ(receiver->got, std::vector<std::string>{"a&b 中"}) << "found below a root, the inactive one skipped";
    EXPECT_TRUE(hiddenReceiver->got.empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);

    engine::SendMessage("target", "Unknown", "x");
    engine::SendMessage("nobody", "Take", "x");
    // The first text belongs to an object found without a taker, the second to a name not found.
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              (std::vector<std::string>{"SendMessage Unknown has no receiver on target",
                                        "SendMessage: no active object named nobody"}));
}

}  // namespace
