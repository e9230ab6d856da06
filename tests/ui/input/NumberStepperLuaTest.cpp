// Both number steppers as the scripts drive them by name: bounds, steps and super steps, typed
// input, the callback with its table, and the long-press stepper's input wiring.
#include <gtest/gtest.h>

#include <string>

#include "engine/support/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/ScriptedUiFixture.h"
#include "ui/input/LongPressOrClickEventTrigger.h"
#include "ui/stepper/QoNumberStepper.h"
#include "ui/stepper/QoNumberStepperLongPress.h"

namespace Qolibs {
namespace {

// Runs the plain and the long-press stepper through one Lua harness, so that their shared
// behaviour and their differences are checked with the same scripts. Make builds the children,
// adds the stepper and loads the helpers; a test then calls Init, presses buttons or edits the
// field, and compares the recorded callbacks and the shown text. A callback appears as "t 10 1 0":
// the right table came back, the value is 10, the second number is 1 and the last is 0. Tests that
// loop over both kinds destroy the object between passes, because it is looked up by the name
// "stepper".
class NumberStepperLuaTest : public qotest::ScriptedUiFixture {
protected:
    // The stepper's template: the field and four buttons under the stepper's object, the inner
    // two as long-press triggers for the long-press stepper. Exposes "s" (the stepper), "field"
    // and the children by name, and a callback "cb" that records "table value error zero".
    template <class Stepper>
    void Make(bool longPress) {
        engine::GameObject* root = UiObject("stepper", nullptr, {300, 60});
        Expose("field", UiObject("mTxtInput", &root->transform(), {100, 60}));
        root->transform().Find("mTxtInput")->gameObject()->AddComponent<engine::InputField>();
        for (const char* name : {"mBtnLL", "mBtnL", "mBtnR", "mBtnRR"}) {
            engine::GameObject* button = UiObject(name, &root->transform(), {40, 40});
            const bool trigger = longPress && (std::string(name) == "mBtnL" || std::string(name) == "mBtnR");
            if (trigger)
                button->AddComponent<LongPressOrClickEventTrigger>();
            else
                button->AddComponent<engine::Button>();
            // The child becomes a Lua global under its own name, which is how press finds it
            // through _G.
            Expose(name, button);
        }
        // The stepper is added last, once the children it looks for by name exist; a child it
        // cannot find is logged and skipped.
        root->AddComponent<Stepper>();
        Expose("root", root);
        // Running this chunk for each Make also replaces t, calls and triggers, so nothing
        // recorded in one pass of a loop shows up in the next. The callback compares tables by
        // identity: an equal but different table would be recorded as '?'.
        Run(std::string("s = root:GetComponent('") + (longPress ? "QoNumberStepperLongPress" : "QoNumberStepper") +
            "')\n"
            "input = field:GetComponent('InputField')\n"
            "t = {}\n"
            "calls = {}\n"
            "function cb(tbl, v, e, z) calls[#calls + 1] = (tbl == t and 't' or '?') .. ' ' .. v .. ' ' .. e .. ' ' .. z end\n"
            "triggers = " + (longPress ? "{mBtnL = true, mBtnR = true}" : "{}") + "\n"
            // A trigger hears the release before the click, as the input module delivers them.
            "function press(name) local o = _G[name]\n"
            "  if triggers[name] then local b = o:GetComponent('LongPressOrClickEventTrigger')\n"
            "    b:OnPointerUp(nil) b:OnPointerClick(nil)\n"
            "  else o:GetComponent('Button'):Click() end end\n"
            "function calls_text() local r = table.concat(calls, ', '); calls = {}; return r end\n");
    }
    // Reading empties the record, so a check covers just the calls made since the previous one,
    // and an empty string means the callback did not run.
    std::string Calls() { return Eval<std::string>("calls_text()"); }
    std::string Shown() { return Eval<std::string>("input.text"); }
};

TEST_F(NumberStepperLuaTest, BothSteppersJumpToTheBoundAndReportWhenBlocked) {
    for (const bool longPress : {false, true}) {
        SCOPED_TRACE(longPress ? "long press" : "plain");
        if (longPress)
            Make<QoNumberStepperLongPress>(true);
        else
            Make<QoNumberStepper>(false);
        // The arguments are the upper bound, the lower bound, the step, the super step, the
        // callback and its table. A super step of -1 makes the outer buttons go straight to a
        // bound.
        Run("s:Init(10, 1, 1, -1, cb, t)");
        EXPECT_EQ(Shown(), "1");
        Run("press('mBtnRR')");
        EXPECT_EQ(Calls(), "t 10 0 0");
        EXPECT_EQ(Shown(), "10");
        Run("press('mBtnR')");
        // The second number tells a blocked press from a move: 0 when the value changed, 1 when it
        // was already at the upper bound, 2 when it was at the lower one. Arriving at a bound is
        // still a move, so the jump from 1 to 10 above gave 0.
        EXPECT_EQ(Calls(), "t 10 1 0");
        EXPECT_EQ(Eval<int>("s.CurrCount"), 10);
        Run("press('mBtnL') press('mBtnLL')");
        EXPECT_EQ(Calls(), "t 9 0 0, t 1 0 0");
        Run("press('mBtnLL') press('mBtnL') press('mBtnL')");
        // Separate blocked clicks each report, also on the long-press stepper.
        EXPECT_EQ(Calls(), "t 1 2 0, t 1 2 0, t 1 2 0");
        engine::GameObject::DestroyImmediate(engine::GameObject::Find("stepper"));
    }
}

TEST_F(NumberStepperLuaTest, SuperStepMovesThePlainStepperAndCapsTheLongPressOne) {
    struct Case {
        bool longPress;
        int afterUp;
        int afterDown;
    };
    // Both start at 3 with a super step of 5. The plain stepper moves by it: 3 + 5 = 8, then 8 - 5
    // = 3. The long-press one goes up to 5 itself, then down to the lower bound 1.
    for (const Case& c : {Case{false, 8, 3}, Case{true, 5, 1}}) {
        SCOPED_TRACE(c.longPress ? "long press" : "plain");
        if (c.longPress)
            Make<QoNumberStepperLongPress>(true);
        else
            Make<QoNumberStepper>(false);
        Run("s:Init(10, 1, 1, 5, cb, t) s.CurrCount = 3");
        // Assigning CurrCount from the script updates the field but does not run the callback; the
        // other tests rely on this when they set a starting value.
        EXPECT_EQ(Calls(), "");
        EXPECT_EQ(Shown(), "3");
        Run("press('mBtnRR')");
        EXPECT_EQ(Eval<int>("s.CurrCount"), c.afterUp);
        Run("press('mBtnLL')");
        EXPECT_EQ(Eval<int>("s.CurrCount"), c.afterDown);
        engine::GameObject::DestroyImmediate(engine::GameObject::Find("stepper"));
    }
}

TEST_F(NumberStepperLuaTest, TypedTextIsClampedIntoTheBounds) {
    struct Case {
        const char* typed;
        const char* call;
        const char* shown;
    };
    for (const bool longPress : {false, true}) {
        if (longPress)
            Make<QoNumberStepperLongPress>(true);
        else
            Make<QoNumberStepper>(false);
        Run("s:Init(10, 1, 1, -1, cb, t) s.CurrCount = 4");
        // The order of the cases matters. "25" and "-3" are pulled to a bound and report which
        // one; an empty text counts as the lower bound with no block reported. "12abc" is no
        // number and "99999999999" does not fit a 32-bit int: neither makes a call, and the field
        // goes back to the 7 left by the case before them.
        for (const Case& c : {Case{"25", "t 10 1 0", "10"}, Case{"", "t 1 0 0", "1"}, Case{"-3", "t 1 2 0", "1"},
                              Case{"7", "t 7 0 0", "7"}, Case{"12abc", "", "7"}, Case{"99999999999", "", "7"}}) {
            SCOPED_TRACE(testing::Message() << (longPress ? "long press: " : "plain: ") << '"' << c.typed << '"');
            // The event is raised directly, without first writing the text into the field. The
            // typed text is pasted into a quoted Lua string, so a case must not contain a single
            // quote or a backslash.
            Run(std::string("input.onEndEdit:Invoke('") + c.typed + "')");
            EXPECT_EQ(Calls(), c.call);
            EXPECT_EQ(Shown(), c.shown);
        }
        engine::GameObject::DestroyImmediate(engine::GameObject::Find("stepper"));
    }
}

TEST_F(NumberStepperLuaTest, LongPressStepperTakesEveryEditOnceItsInitRan) {
    Make<QoNumberStepperLongPress>(true);
    // Before Init nothing listens to the field.
    Run("input.text = '5'");
    EXPECT_EQ(Eval<int>("s.CurrCount"), 0);
    // Init runs twice on purpose. One recorded call per edit below shows that a second Init does
    // not add a second listener to the field.
    Run("s:Init(10, 1, 1, -1, cb, t) s:Init(10, 1, 1, -1, cb, t)");
    // A lone minus sign is what a user has typed on the way to a negative number. It is taken as
    // the lower bound, and nothing is reported as blocked.
    Run("input.text = '-'");
    EXPECT_EQ(Calls(), "t 1 0 0");
    Run("input.text = '6'");
    EXPECT_EQ(Calls(), "t 6 0 0");
    EXPECT_EQ(Eval<int>("s.CurrCount"), 6);
}

TEST_F(NumberStepperLuaTest, NormalStepOfTheLongPressStepperStopsAtTheBound) {
    Make<QoNumberStepperLongPress>(true);
    // 8 + 4 would be 12, so the step is cut short at 10. The value did move, so the second number
    // stays 0. Downwards, 3 - 4 would be -1 and stops at 1.
    Run("s:Init(10, 1, 4, -1, cb, t) s.CurrCount = 8 press('mBtnR')");
    EXPECT_EQ(Calls(), "t 10 0 0");
    Run("s.CurrCount = 3 press('mBtnL')");
    EXPECT_EQ(Calls(), "t 1 0 0");
}

TEST_F(NumberStepperLuaTest, MissingCallbackIsLoggedAndTheValueStillChanges) {
    Make<QoNumberStepper>(false);
    // The recorder starts after Make, so messages from building the stepper stay out of the list
    // compared below.
    engine::testing::LogRecorder log;
    Run("s:Init(10, 1, 1, -1, nil, t) press('mBtnR')");
    EXPECT_EQ(Eval<int>("s.CurrCount"), 2);
    // The whole list is compared: Init without a callback and the press together leave exactly one
    // error.
    EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"未设置lua回调方法"}));
    // The callback can be supplied after Init; the count goes on from 2 to 3.
    Run("s:SetLuaCall(cb, t) press('mBtnR')");
    EXPECT_EQ(Calls(), "t 3 0 0");
}

TEST_F(NumberStepperLuaTest, MissingChildIsLoggedAndSkipped) {
    engine::testing::LogRecorder log;
    engine::GameObject* root = UiObject("bare", nullptr, {300, 60});
    auto* stepper = root->AddComponent<QoNumberStepper>();
    stepper->Init(5, 1, 1, -1, nullptr);
    // There is no button to press here, so the handler is called directly. The value still goes
    // from 1 to 2 with no field to show it.
    stepper->OnBtnRightAddOneClick();
    EXPECT_EQ(stepper->CurrCount(), 2);
    EXPECT_FALSE(log.Texts(engine::LogType::Warning).empty());
}

// A stepper removed from its object leaves its children behind: their events no longer reach it
// and its listeners are gone from them.
TEST_F(NumberStepperLuaTest, AStepperDestroyedBeforeItsChildrenLeavesThemQuiet) {
    for (const bool longPress : {false, true}) {
        SCOPED_TRACE(longPress ? "long press" : "plain");
        if (longPress)
            Make<QoNumberStepperLongPress>(true);
        else
            Make<QoNumberStepper>(false);
        Run("s:Init(10, 1, 1, -1, cb, t)");
        engine::GameObject* root = engine::GameObject::Find("stepper");
        // Removes the component alone, found through the base class both steppers share. The root,
        // the buttons and the field live on and can still raise events.
        engine::Object::DestroyImmediate(root->GetComponent<NumberStepperBase>());
        Run("press('mBtnR') press('mBtnRR') press('mBtnL') press('mBtnLL') input.text = '5'");
        EXPECT_EQ(Calls(), "");
        for (const char* name : {"mBtnLL", "mBtnL", "mBtnR", "mBtnRR"}) {
            engine::GameObject* child = root->transform().Find(name)->gameObject();
            // A child carries either a Button or a trigger, depending on the kind of stepper, so
            // one of these two lookups gives null.
            if (auto* button = child->GetComponent<engine::Button>()) {
                EXPECT_EQ(button->onClick().listenerCount(), 0) << name;
            }
            if (auto* trigger = child->GetComponent<LongPressOrClickEventTrigger>()) {
                // Listener counts cannot be negative, so a sum of 0 means that none of the three
                // events has a listener left.
                EXPECT_EQ(trigger->onClick.listenerCount() + trigger->onPointerUp.listenerCount() +
                              trigger->onLongPress.listenerCount(),
                          0)
                    << name;
            }
        }
        auto* input = root->transform().Find("mTxtInput")->gameObject()->GetComponent<engine::InputField>();
        EXPECT_EQ(input->onValueChanged().listenerCount() + input->onEndEdit().listenerCount(), 0);
        engine::GameObject::DestroyImmediate(root);
    }
}

TEST_F(NumberStepperLuaTest, ACallbackThatDestroysTheStepperEndsItsWork) {
    for (const bool longPress : {false, true}) {
        SCOPED_TRACE(longPress ? "long press" : "plain");
        if (longPress)
            Make<QoNumberStepperLongPress>(true);
        else
            Make<QoNumberStepper>(false);
        Run("s:Init(10, 1, 1, -1, cb, t)");
        engine::GameObject* root = engine::GameObject::Find("stepper");
        auto* stepper = root->GetComponent<NumberStepperBase>();
        int calls = 0;
        // This replaces the Lua callback. It destroys the stepper from inside the stepper's own
        // call, so the code that made the call must not touch its members once the callback
        // returns. A second call would destroy the same pointer again, which is why the count has
        // to be 1.
        stepper->SetLuaCall([&calls, stepper](int, int, int) {
            ++calls;
            engine::Object::DestroyImmediate(stepper);
        });
        // Activating, changing and leaving the field covers both a text change and the end of an
        // edit. Whichever reaches the callback first removes the stepper, and the other must then
        // find no listener.
        Run("input:ActivateInputField() input.text = '7' input:DeactivateInputField()");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(root->GetComponent<NumberStepperBase>(), nullptr);
        EXPECT_EQ(Shown(), "7") << "the typed text stays as it was";
        engine::GameObject::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace Qolibs
