// The alert box pressed through its buttons as a player would: which buttons show, which action
// each one runs, and that an action runs before the box closes.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/launch/AlertTip.h"
#include "core/launch/IUiServices.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/IPointerClickHandler.h"

namespace Qolibs {
namespace {

// One click action per object, as the interface library's click proxy gives it.
class ClickRelay final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {
        const std::function<void()> run = action;
        if (run) run();
    }
    std::function<void()> action;
};

class ClickOnlyUi final : public IUiServices {
public:
    void AddClickListener(engine::GameObject* obj, std::function<void()> callback) override {
        auto* relay = obj->GetComponent<ClickRelay>();
        if (relay == nullptr) relay = obj->AddComponent<ClickRelay>();
        relay->action = std::move(callback);
    }
    void RemoveAllListeners() override {}
    std::shared_ptr<engine::Tween> LocalRotateTween(engine::Transform*, float, float, float, float) override {
        return nullptr;
    }
};

class AlertTipTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        IUiServices::Install(&ui);
        box = engine::GameObject::Create("ALERT_TIP");
        box->SetActive(false);
        alert = box->AddComponent<AlertTip>();
        alert->mBtnClose = Child("Close")->gameObject();
        alert->mBtnCancel = Child("Cancel")->gameObject();
        alert->mBtnConfirm = Child("Confirm")->gameObject();
        alert->mTextTitle = Label("Title");
        alert->mTextContent = Label("Content");
        alert->mTextCancel = Label("CancelText");
        alert->mTextConfirm = Label("ConfirmText");
        AlertTip::SetInstance(alert);
    }
    void TearDown() override {
        IUiServices::Install(nullptr);
        SceneFixture::TearDown();
    }

    engine::Button* Child(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&box->transform());
        return object->AddComponent<engine::Button>();
    }
    engine::Text* Label(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&box->transform());
        return object->AddComponent<engine::Text>();
    }
    std::function<void()> Record(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    // Opens the box and lets it start, which is when its buttons get their actions.
    void Open(std::function<void()> cancelCall, std::function<void()> confirmCall) {
        alert->OpenVisible("Notification", "Something failed", "Cancel", std::move(cancelCall), "Confirm",
                           std::move(confirmCall));
        RunFrames(1);
    }
    static void Press(const engine::Weak<engine::GameObject>& button) {
        button->GetComponent<engine::Button>()->Click();
    }
    std::vector<std::string> Texts() const {
        return {alert->mTextTitle->text(), alert->mTextContent->text(), alert->mTextCancel->text(),
                alert->mTextConfirm->text()};
    }

    ClickOnlyUi ui;
    engine::GameObject* box = nullptr;
    AlertTip* alert = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AlertTipTest, OpeningFillsTheTextsAndShowsTheBox) {
    Open(Record("cancel"), Record("confirm"));
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Notification", "Something failed", "Cancel", "Confirm"}));
}

TEST_F(AlertTipTest, ButtonsShowForTheActionsGivenAndTheCloseButtonRunsTheCancelActionFirst) {
    struct Case {
        bool cancel, confirm;
        std::vector<std::string> closeRuns;
    };
    const Case cases[] = {
        {true, true, {"cancel"}},
        {false, true, {"confirm"}},
        {true, false, {"cancel"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        Open(c.cancel ? Record("cancel") : nullptr, c.confirm ? Record("confirm") : nullptr);
        EXPECT_EQ(alert->mBtnCancel->activeSelf(), c.cancel);
        EXPECT_EQ(alert->mBtnConfirm->activeSelf(), c.confirm);
        EXPECT_TRUE(alert->mBtnClose->activeSelf());
        Press(alert->mBtnClose);
        EXPECT_EQ(calls, c.closeRuns) << "cancel " << c.cancel << ", confirm " << c.confirm;
        EXPECT_FALSE(box->activeSelf());
    }
}

TEST_F(AlertTipTest, CancelAndConfirmEachRunTheirOwnActionWhileTheBoxIsStillOpen) {
    const auto whileOpen = [this](const std::string& name) {
        return [this, name] {
            calls.push_back(name + (box->activeSelf() && !alert->mTextTitle->text().empty() ? " open" : " closed"));
        };
    };
    Open(whileOpen("cancel"), whileOpen("confirm"));
    Press(alert->mBtnCancel);
    Open(whileOpen("cancel"), whileOpen("confirm"));
    Press(alert->mBtnConfirm);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel open", "confirm open"}));
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Texts(), (std::vector<std::string>(4)));
}

TEST_F(AlertTipTest, AFailingActionLeavesTheBoxOpenToBePressedAgain) {
    engine::testing::LogRecorder log;
    int attempts = 0;
    Open(Record("cancel"), [&] {
        if (++attempts == 1) throw std::runtime_error("still broken");
    });
    Press(alert->mBtnConfirm);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    Press(alert->mBtnConfirm);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(AlertTipTest, OpeningAnOpenBoxReplacesItsTextsAndActions) {
    Open(Record("old cancel"), Record("old confirm"));
    alert->OpenVisible("Again", "Other text", "No", nullptr, "Yes", Record("new confirm"));
    EXPECT_FALSE(alert->mBtnCancel->activeSelf());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Again", "Other text", "No", "Yes"}));
    Press(alert->mBtnClose);
    EXPECT_EQ(calls, (std::vector<std::string>{"new confirm"}));
}

TEST_F(AlertTipTest, ClosingForgetsTheActions) {
    Open(Record("cancel"), Record("confirm"));
    alert->CloseVisible();
    EXPECT_EQ(Texts(), (std::vector<std::string>(4)));
    // Reopened with texts only: the old actions are gone and the buttons hide.
    alert->OpenVisible("t", "c", "", nullptr, "", nullptr);
    Press(alert->mBtnClose);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Qolibs
