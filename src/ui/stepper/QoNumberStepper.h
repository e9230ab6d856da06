#pragma once
// The number stepper with plain buttons: each click changes the value once, by one ("mBtnL",
// "mBtnR") or by the super step up to the bound ("mBtnLL", "mBtnRR"; a super step of -1 jumps
// straight to the bound). A click at a bound changes nothing and reports the bound's ErrorType.
// Its wiring (InitComponent) replaces every listener of the children's events with its own, at
// creation and again at each Init. Typed input counts when editing ends. Main thread only.
#include "ui/stepper/NumberStepperBase.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class QoNumberStepper final : public NumberStepperBase {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<QoNumberStepper>& Fields();
    void Init(int max, int min, int normalStep, int superStep, ChangeCall call);

    void InputChange(const std::string&) {}
    void InputEnd(const std::string& text) { ApplyTyped(text); }
    void OnBtnLeftMinClick();
    void OnBtnLeftDelOneClick();
    void OnBtnRightAddOneClick();
    void OnBtnRightMaxClick();

    engine::Weak<engine::Button> mBtnLeftDelOne;
    engine::Weak<engine::Button> mBtnRightAddOne;

protected:
    void Awake() override;

private:
    void InitComponent();
    // Makes the handler the button's only click listener.
    void Rewire(engine::Button* button, std::function<void()> handler);
};

}  // namespace Qolibs
