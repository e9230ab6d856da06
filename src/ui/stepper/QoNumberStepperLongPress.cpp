#include "ui/stepper/QoNumberStepperLongPress.h"

#include <algorithm>

#include "engine/runtime/Time.h"

namespace Qolibs {

void QoNumberStepperLongPress::Awake() {
    mRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    mTxtInput = Child<engine::InputField>("mTxtInput");
    mBtnLeftMin = Child<engine::Button>("mBtnLL");
    mBtnLeftDelOne = Child<LongPressOrClickEventTrigger>("mBtnL");
    mBtnRightAddOne = Child<LongPressOrClickEventTrigger>("mBtnR");
    mBtnRightMax = Child<engine::Button>("mBtnRR");
    if (mBtnLeftMin) mBtnLeftMin->onClick().AddListener([this] { OnBtnLeftMinClick(); });
    WireTrigger(mBtnLeftDelOne.get(), StepperBtnType::Minus, &QoNumberStepperLongPress::OnBtnLeftDelOneClick);
    WireTrigger(mBtnRightAddOne.get(), StepperBtnType::Add, &QoNumberStepperLongPress::OnBtnRightAddOneClick);
    if (mBtnRightMax) mBtnRightMax->onClick().AddListener([this] { OnBtnRightMaxClick(); });
    UpdateView();
}

void QoNumberStepperLongPress::WireTrigger(LongPressOrClickEventTrigger* trigger, StepperBtnType type,
                                           void (QoNumberStepperLongPress::*step)()) {
    if (trigger == nullptr) return;
    trigger->onClick.AddListener([this, step] { (this->*step)(); });
    trigger->onPointerUp.AddListener([this] {
        isPointerDown = false;
        mClickDownTime = 0;
        mTipsTimes = 0;
        mCurPressType = StepperBtnType::None;
    });
    trigger->onLongPress.AddListener([this, type] {
        isPointerDown = true;
        mCurPressType = type;
    });
}

void QoNumberStepperLongPress::Init(int max, int min, int normalStep, int superStep, ChangeCall call) {
    Setup(max, min, normalStep, superStep, std::move(call));
    if (!mTxtInput) return;
    mTxtInput->onValueChanged().RemoveListener(mInputChangeToken);
    mTxtInput->onEndEdit().RemoveListener(mInputEndToken);
    mInputChangeToken = mTxtInput->onValueChanged().AddListener([this](const std::string& text) { InputChange(text); });
    mInputEndToken = mTxtInput->onEndEdit().AddListener([this](const std::string& text) { InputEnd(text); });
}

void QoNumberStepperLongPress::Update() {
    if (!isPointerDown) return;
    mClickDownTime += engine::Time::deltaTime();
    if (mClickDownTime < spanTime) return;
    if (mCurPressType == StepperBtnType::Add) OnBtnRightAddOneClick();
    if (mCurPressType == StepperBtnType::Minus) OnBtnLeftDelOneClick();
    mClickDownTime = 0;
}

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
    m_CurrCount = mSuperStep != -1 ? std::min(m_MaxCount, mSuperStep) : m_MaxCount;
    Report(ErrorType::NOMAL);
}

}  // namespace Qolibs
