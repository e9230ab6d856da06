/*
 * Wires four buttons and an input field to a bounded value and turns each click into a changed
 * value or a report of the bound. Awake and Init both find the children and wire them afresh. From
 * then on a click checks its bound first, then changes the value and passes it to Report, which
 * shows it before calling back. Typed text takes the base's route once editing ends.
 */
#include "ui/stepper/QoNumberStepper.h"

#include "engine/assets/FieldTable.h"

#include <algorithm>

namespace Qolibs {

void QoNumberStepper::Awake() {
    mRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    InitComponent();
    UpdateView();
}

void QoNumberStepper::InitComponent() {
    mTxtInput = Child<engine::InputField>("mTxtInput");
    mBtnLeftMin = Child<engine::Button>("mBtnLL");
    mBtnLeftDelOne = Child<engine::Button>("mBtnL");
    mBtnRightAddOne = Child<engine::Button>("mBtnR");
    mBtnRightMax = Child<engine::Button>("mBtnRR");
    // Wiring runs more than once, so the listeners kept from the last run go first; otherwise
    // mListening would grow with stale entries.
    mListening.clear();
    if (mTxtInput) {
        mTxtInput->onValueChanged().RemoveAllListeners();
        mTxtInput->onEndEdit().RemoveAllListeners();
        mListening.push_back(Listen(*mTxtInput, mTxtInput->onValueChanged(), [this](const std::string& text) { InputChange(text); }));
        mListening.push_back(Listen(*mTxtInput, mTxtInput->onEndEdit(), [this](const std::string& text) { InputEnd(text); }));
    }
    Rewire(mBtnLeftMin.get(), [this] { OnBtnLeftMinClick(); });
    Rewire(mBtnLeftDelOne.get(), [this] { OnBtnLeftDelOneClick(); });
    Rewire(mBtnRightAddOne.get(), [this] { OnBtnRightAddOneClick(); });
    Rewire(mBtnRightMax.get(), [this] { OnBtnRightMaxClick(); });
}

void QoNumberStepper::Rewire(engine::Button* button, std::function<void()> handler) {
    // Child has already logged a missing button; the others are still wired.
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    mListening.push_back(Listen(*button, button->onClick(), std::move(handler)));
}

void QoNumberStepper::Init(int max, int min, int normalStep, int superStep, ChangeCall call) {
    // The children are found before Setup, because Setup writes the minimum into the input field.
    InitComponent();
    Setup(max, min, normalStep, superStep, std::move(call));
}

void QoNumberStepper::OnBtnLeftMinClick() {
    if (m_CurrCount <= m_MinCount) return CallLua(ErrorType::OVER_MIN);
    // With a minimum of 1 and a super step of 10, 25 goes to 15, and 5 goes to 1 because -5 lies
    // below the minimum.
    m_CurrCount = mSuperStep != -1 ? std::max(m_MinCount, m_CurrCount - mSuperStep) : m_MinCount;
    Report(ErrorType::NOMAL);
}

void QoNumberStepper::OnBtnLeftDelOneClick() {
    if (m_CurrCount <= m_MinCount) return CallLua(ErrorType::OVER_MIN);
    --m_CurrCount;
    Report(ErrorType::NOMAL);
}

void QoNumberStepper::OnBtnRightAddOneClick() {
    if (m_CurrCount >= m_MaxCount) return CallLua(ErrorType::OVER_MAX);
    ++m_CurrCount;
    Report(ErrorType::NOMAL);
}

void QoNumberStepper::OnBtnRightMaxClick() {
    if (m_CurrCount >= m_MaxCount) return CallLua(ErrorType::OVER_MAX);
    // With a maximum of 99 and a super step of 10, 95 would give 105 and stops at 99, still
    // reported as NOMAL.
    m_CurrCount = mSuperStep != -1 ? std::min(m_MaxCount, m_CurrCount + mSuperStep) : m_MaxCount;
    Report(ErrorType::NOMAL);
}

const engine::FieldTable<QoNumberStepper>& QoNumberStepper::Fields() {
    static const auto table = engine::FieldTable<QoNumberStepper>()
                                  .Include(NumberStepperBase::Fields())
                                  .Reference("mBtnLeftDelOne", &QoNumberStepper::mBtnLeftDelOne)
                                  .Reference("mBtnRightAddOne", &QoNumberStepper::mBtnRightAddOne);
    return table;
}

}  // namespace Qolibs
