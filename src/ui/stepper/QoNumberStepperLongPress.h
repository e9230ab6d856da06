#pragma once
// The number stepper whose minus and plus children are long-press triggers: a click steps once
// by the normal step (at least 1, stopping at the bound); a held trigger, once its long press
// fires, steps again every spanTime seconds of scaled time until released. A blocked step is
// reported only as the first of its press (mTipsTimes), so a held button that runs into a bound
// reports once while separate blocked clicks each report. The outer buttons jump to the bound
// ("mBtnLL") or up to the super step as a cap ("mBtnRR"). Typed input counts on every edit and
// when editing ends, a lone "-" as 1; its listeners are attached by Init, each Init replacing
// the previous ones. Main thread only.
#include "ui/input/LongPressOrClickEventTrigger.h"
#include "ui/stepper/NumberStepperBase.h"
#include "ui/stepper/StepperBtnType.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class QoNumberStepperLongPress final : public NumberStepperBase {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<QoNumberStepperLongPress>& Fields();
    void Init(int max, int min, int normalStep, int superStep, ChangeCall call);
    int SuperStep() const { return mSuperStep; }
    void SetSuperStep(int step) { mSuperStep = step; }

    void InputChange(const std::string& text);
    void InputEnd(const std::string& text) { InputChange(text); }
    void OnBtnLeftMinClick();
    void OnBtnLeftDelOneClick();
    void OnBtnRightAddOneClick();
    void OnBtnRightMaxClick();

    engine::Weak<LongPressOrClickEventTrigger> mBtnLeftDelOne;
    engine::Weak<LongPressOrClickEventTrigger> mBtnRightAddOne;
    float spanTime = 0.1f;
    bool isPointerDown = false;
    float mClickDownTime = 0;
    int mTipsTimes = 0;
    StepperBtnType mCurPressType = StepperBtnType::None;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WireTrigger(LongPressOrClickEventTrigger* trigger, StepperBtnType type, void (QoNumberStepperLongPress::*step)());
    void Blocked(ErrorType error);
    int Step() const { return mNomalStep > 1 ? mNomalStep : 1; }

    EventListening mInputChange;
    EventListening mInputEnd;
};

}  // namespace Qolibs
