/*
 * Runs a stepper whose minus and plus triggers can be held to repeat. A click steps at once,
 * whereas a long press only records which trigger is held; Update then times the repeats and calls
 * the same step methods until the release clears that record. Awake wires the buttons, but typed
 * input is heard only after Init.
 */
#include "ui/stepper/QoNumberStepperLongPress.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Time.h"

namespace Qolibs {

void QoNumberStepperLongPress::Awake() {
    mRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    mTxtInput = Child<engine::InputField>("mTxtInput");
    mBtnLeftMin = Child<engine::Button>("mBtnLL");
    mBtnLeftDelOne = Child<LongPressOrClickEventTrigger>("mBtnL");
    mBtnRightAddOne = Child<LongPressOrClickEventTrigger>("mBtnR");
    mBtnRightMax = Child<engine::Button>("mBtnRR");
    if (mBtnLeftMin) mListening.push_back(Listen(*mBtnLeftMin, mBtnLeftMin->onClick(), [this] { OnBtnLeftMinClick(); }));
    WireTrigger(mBtnLeftDelOne.get(), StepperBtnType::Minus, &QoNumberStepperLongPress::OnBtnLeftDelOneClick);
    WireTrigger(mBtnRightAddOne.get(), StepperBtnType::Add, &QoNumberStepperLongPress::OnBtnRightAddOneClick);
    if (mBtnRightMax) mListening.push_back(Listen(*mBtnRightMax, mBtnRightMax->onClick(), [this] { OnBtnRightMaxClick(); }));
    UpdateView();
}

void QoNumberStepperLongPress::WireTrigger(LongPressOrClickEventTrigger* trigger, StepperBtnType type,
                                           void (QoNumberStepperLongPress::*step)()) {
    if (trigger == nullptr) return;
    mListening.push_back(Listen(*trigger, trigger->onClick, [this, step] { (this->*step)(); }));
    // Both triggers share this state, so the release clears all of it: the repeat stops, the timer
    // returns to zero and the next blocked step is reported again.
    mListening.push_back(Listen(*trigger, trigger->onPointerUp, [this] {
        isPointerDown = false;
        mClickDownTime = 0;
        mTipsTimes = 0;
        mCurPressType = StepperBtnType::None;
    }));
    mListening.push_back(Listen(*trigger, trigger->onLongPress, [this, type] {
        isPointerDown = true;
        mCurPressType = type;
    }));
}

void QoNumberStepperLongPress::OnDestroy() {
    // These two listeners are kept outside mListening, so the base's clearing does not reach them.
    mInputChange.Remove();
    mInputEnd.Remove();
    NumberStepperBase::OnDestroy();
}

void QoNumberStepperLongPress::Init(int max, int min, int normalStep, int superStep, ChangeCall call) {
    Setup(max, min, normalStep, superStep, std::move(call));
    if (!mTxtInput) return;
    // Assigning over the old listener removes it from the field, so a repeated Init does not
    // handle one edit twice.
    mInputChange = Listen(*mTxtInput, mTxtInput->onValueChanged(), [this](const std::string& text) { InputChange(text); });
    mInputEnd = Listen(*mTxtInput, mTxtInput->onEndEdit(), [this](const std::string& text) { InputEnd(text); });
}

void QoNumberStepperLongPress::Update() {
    if (!isPointerDown) return;
    mClickDownTime += engine::Time::deltaTime();
    // With spanTime 0.1 and frames of 0.04 seconds, the sum reaches 0.12 on the third frame and
    // the step runs. The reset to zero drops the excess, so there is at most one repeat a frame.
    if (mClickDownTime < spanTime) return;
    // Each step calls the script, which may destroy the stepper.
    const engine::Weak<QoNumberStepperLongPress> self(this);
    if (mCurPressType == StepperBtnType::Add) OnBtnRightAddOneClick();
    if (!self) return;
    if (mCurPressType == StepperBtnType::Minus) OnBtnLeftDelOneClick();
    if (!self) return;
    mClickDownTime = 0;
}

// Parsing "-" would fail and put the old value back at once. Taken as 1 it is still clamped: with
// a minimum of 5 it gives 5 and OVER_MIN.
void QoNumberStepperLongPress::InputChange(const std::string& text) { ApplyTyped(text == "-" ? "1" : text); }

void QoNumberStepperLongPress::Blocked(ErrorType error) {
    if (++mTipsTimes == 1) CallLua(error);
}

void QoNumberStepperLongPress::OnBtnLeftMinClick() {
    if (m_CurrCount <= m_MinCount) return CallLua(ErrorType::OVER_MIN);
    m_CurrCount = m_MinCount;
    Report(ErrorType::NOMAL);
}

void QoNumberStepperLongPress::OnBtnLeftDelOneClick() {
    if (m_CurrCount <= m_MinCount) return Blocked(ErrorType::OVER_MIN);
    // With a minimum of 0 and a step of 5, 3 goes to 0 and reports NOMAL; only the next step
    // counts as blocked.
    m_CurrCount = std::max(m_MinCount, m_CurrCount - Step());
    Report(ErrorType::NOMAL);
}

void QoNumberStepperLongPress::OnBtnRightAddOneClick() {
    if (m_CurrCount >= m_MaxCount) return Blocked(ErrorType::OVER_MAX);
    m_CurrCount = std::min(m_MaxCount, m_CurrCount + Step());
    Report(ErrorType::NOMAL);
}

void QoNumberStepperLongPress::OnBtnRightMaxClick() {
    if (m_CurrCount >= m_MaxCount) return CallLua(ErrorType::OVER_MAX);
    // The super step is a target here, not an amount to add: with a maximum of 99 and a super step
    // of 50, 10 goes to 50.
    m_CurrCount = mSuperStep != -1 ? std::min(m_MaxCount, mSuperStep) : m_MaxCount;
    Report(ErrorType::NOMAL);
}

const engine::FieldTable<QoNumberStepperLongPress>& QoNumberStepperLongPress::Fields() {
    using T = QoNumberStepperLongPress;
    static const auto table = engine::FieldTable<T>()
                                  .Include(NumberStepperBase::Fields())
                                  .Reference("mBtnLeftDelOne", &T::mBtnLeftDelOne)
                                  .Reference("mBtnRightAddOne", &T::mBtnRightAddOne)
                                  .Value("spanTime", &T::spanTime);
    return table;
}

}  // namespace Qolibs
