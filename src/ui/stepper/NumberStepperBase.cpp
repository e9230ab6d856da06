/*
 * Keeps a stepper's value and its input field in step and reports changes to one callback. Typed
 * text is parsed, clamped into the bounds, handed to the callback and then written back, while the
 * derived steppers change the value themselves and report through the same callback. Setup or
 * SetLuaCall must supply that callback first; without it a report is only logged as an error.
 */
#include "ui/stepper/NumberStepperBase.h"

#include <charconv>
#include <optional>

#include "core/log/Debuger.h"
#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {

// The whole text must be one number: "12a" stops before the end and is refused, as are a leading
// space or plus sign and a value outside the range of int, while "-5" parses.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

void NumberStepperBase::SetTxtWidth(float width, float height) {
    auto* rect = mTxtInput ? mTxtInput->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (rect != nullptr) rect->SetSizeDelta({width, height});
}

void NumberStepperBase::InputEnable(bool enable) {
    if (mTxtInput) mTxtInput->SetEnabled(enable);
}

void NumberStepperBase::updateText() {
    if (mTxtInput) mTxtInput->SetTextWithoutNotify(std::to_string(m_CurrCount));
}

void NumberStepperBase::CallLua(ErrorType error) {
    if (!mChangeCallFun) {
        engine::Debug::LogError("未设置lua回调方法");
        return;
    }
    mChangeCallFun(m_CurrCount, static_cast<int>(error), 0);
}

void NumberStepperBase::ApplyTyped(const std::string& text) {
    const std::optional<int> typed = text.empty() ? std::optional<int>(m_MinCount) : ParseDecimal(text);
    if (!typed) {
        updateText();
        return;
    }
    ErrorType error = ErrorType::NOMAL;
    // With bounds 1 to 99, "150" becomes 99 with OVER_MAX, "0" becomes 1 with OVER_MIN, and an
    // empty text becomes 1 with NOMAL.
    m_CurrCount = *typed;
    if (*typed < m_MinCount) {
        m_CurrCount = m_MinCount;
        error = ErrorType::OVER_MIN;
    } else if (*typed > m_MaxCount) {
        m_CurrCount = m_MaxCount;
        error = ErrorType::OVER_MAX;
    }
    // The callback may destroy the stepper; then there is nothing left to show.
    const engine::Weak<NumberStepperBase> self(this);
    // The field is written after the callback, so a value that the callback sets through
    // SetCurrCount is the one that stays on show.
    CallLua(error);
    if (self) updateText();
}

void NumberStepperBase::LogMissing(const char* name) const {
    Debuger::Warning("数字步进器 {0} 缺少子节点 {1}", gameObject()->name(), name);
}

void NumberStepperBase::Setup(int max, int min, int normalStep, int superStep, ChangeCall call) {
    m_MaxCount = max;
    m_MinCount = min;
    m_CurrCount = min;
    updateText();
    mNomalStep = normalStep;
    mSuperStep = superStep;
    // The callback is only stored here; starting at the minimum is not reported.
    mChangeCallFun = std::move(call);
    updateText();
}

const engine::FieldTable<NumberStepperBase>& NumberStepperBase::Fields() {
    using T = NumberStepperBase;
    static const auto table = engine::FieldTable<T>()
                                  .Reference("mRectTransform", &T::mRectTransform)
                                  .Reference("mBtnLeftMin", &T::mBtnLeftMin)
                                  .Reference("mBtnRightMax", &T::mBtnRightMax)
                                  .Reference("mTxtInput", &T::mTxtInput)
                                  .Value("m_MaxCount", &T::m_MaxCount)
                                  .Value("m_MinCount", &T::m_MinCount)
                                  .Value("m_CurrCount", &T::m_CurrCount)
                                  .Value("mNomalStep", &T::mNomalStep)
                                  .Value("mSuperStep", &T::mSuperStep);
    return table;
}

}  // namespace Qolibs
