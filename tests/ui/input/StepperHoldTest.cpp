// The long-press stepper under injected pointer input: a held plus button repeats after the
// trigger's long press and reports the bound once; a short click steps exactly once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/support/PointerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/input/LongPressOrClickEventTrigger.h"
#include "ui/stepper/QoNumberStepperLongPress.h"

namespace Qolibs {
namespace {

using Calls = std::vector<std::pair<int, int>>;

class StepperHoldTest : public engine::testing::PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        engine::Image* root = AddImage("stepper", canvas->rectTransform(), {400, 60});
        root->SetRaycastTarget(false);
        AddImage("mTxtInput", root->transform(), {100, 60})->gameObject()->AddComponent<engine::InputField>();
        const std::pair<const char*, float> buttons[] = {{"mBtnLL", -150}, {"mBtnL", -100}, {"mBtnR", 100}, {"mBtnRR", 150}};
        for (auto [name, x] : buttons) {
            engine::GameObject* button = AddImage(name, root->transform(), {40, 40}, {x, 0})->gameObject();
            if (x == -100 || x == 100)
                button->AddComponent<LongPressOrClickEventTrigger>();
            else
                button->AddComponent<engine::Button>();
        }
        stepper = root->gameObject()->AddComponent<QoNumberStepperLongPress>();
        stepper->Init(10, 1, 1, -1, [this](int value, int error, int zero) {
            EXPECT_EQ(zero, 0);
            calls.emplace_back(value, error);
        });
        RunFrames(1);
    }
    void Hold(const engine::Vector2& point, float seconds) {
        Pointer(point, true);
        RunFrames(static_cast<int>(seconds * 60));
    }

    QoNumberStepperLongPress* stepper = nullptr;
    Calls calls;
    const engine::Vector2 plus{500, 300};
    const engine::Vector2 minus{300, 300};
};

TEST_F(StepperHoldTest, HeldPlusRepeatsToTheBoundAndReportsItOnce) {
    stepper->SetCurrCount(9);
    Hold(plus, 1.15f);
    EXPECT_EQ(stepper->CurrCount(), 10);
    EXPECT_EQ(calls, (Calls{{10, 0}}));
    Hold(plus, 1);
    Pointer(plus, false);
    EXPECT_EQ(calls, (Calls{{10, 0}, {10, 1}}));
    EXPECT_FALSE(stepper->isPointerDown);
    EXPECT_EQ(stepper->mCurPressType, StepperBtnType::None);
}

TEST_F(StepperHoldTest, ShortClickStepsOnceAndAHeldMinusKeepsStepping) {
    stepper->SetCurrCount(5);
    Hold(plus, 0.3f);
    Pointer(plus, false);
    EXPECT_EQ(calls, (Calls{{6, 0}}));
    calls.clear();
    // The long press fires just after 1 s, then a step every 0.1 s.
    Hold(minus, 1.25f);
    Pointer(minus, false);
    EXPECT_EQ(calls, (Calls{{5, 0}, {4, 0}}));
}

}  // namespace
}  // namespace Qolibs
