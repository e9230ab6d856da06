#pragma once
// What both number steppers share: the bounds and value, the input field and the two outer
// buttons found among the children by their names, the one change callback
// (value, ErrorType, 0) and typed input. The field is written without raising its value-changed
// event, so that showing a value never runs the typed-input steps again. Typed text is clamped
// into the bounds (an empty text is the minimum); text that is no 32-bit decimal integer shows
// the value again without a callback. A child that is missing is logged once and its part of
// the work skipped. The listeners on the children's events run only while the stepper lives and
// are removed when it is destroyed; a callback that destroys the stepper ends its work there.
// A template gives the bounds, value, steps and the references to the rectangle, field and
// buttons; creation finds the children by their names again, as the wiring needs them there.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/stepper/ErrorType.h"
#include "ui/stepper/EventListening.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class NumberStepperBase : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<NumberStepperBase>& Fields();
    // Called with the value after the operation, the ErrorType number and a constant 0.
    using ChangeCall = std::function<void(int value, int error, int zero)>;

    void SetLuaCall(ChangeCall call) { mChangeCallFun = std::move(call); }
    void SetTxtWidth(float width, float height);
    void InputEnable(bool enable);
    int MaxCount() const { return m_MaxCount; }
    void SetMaxCount(int count) { m_MaxCount = count; }
    int MinCount() const { return m_MinCount; }
    void SetMinCount(int count) { m_MinCount = count; }
    int CurrCount() const { return m_CurrCount; }
    // Shows the value, without clamping and without a callback.
    void SetCurrCount(int count) {
        m_CurrCount = count;
        updateText();
    }

    engine::Weak<engine::RectTransform> mRectTransform;
    engine::Weak<engine::Button> mBtnLeftMin;
    engine::Weak<engine::Button> mBtnRightMax;
    engine::Weak<engine::InputField> mTxtInput;
    int m_MaxCount = 0;
    int m_MinCount = 0;
    int m_CurrCount = 0;
    int mNomalStep = 1;
    int mSuperStep = 0;
    ChangeCall mChangeCallFun;

protected:
    void OnDestroy() override { mListening.clear(); }

    // A listener on another component's event that calls `handler` only while this stepper
    // lives; keep it (in mListening, or a member of its own) for as long as it should listen.
    template <class... Args, class Handler>
    EventListening Listen(engine::Component& owner, engine::UIEvent<Args...>& event, Handler handler);

    void updateText();
    void UpdateView() { updateText(); }
    void CallLua(ErrorType error);
    // Shows the value, then reports it.
    void Report(ErrorType error) {
        updateText();
        CallLua(error);
    }
    // The typed-input steps: clamp, call back, then show.
    void ApplyTyped(const std::string& text);
    // The child of that name and its component; logs a warning when either is missing.
    template <class T>
    T* Child(const char* name);
    void LogMissing(const char* name) const;
    // Sets bounds, value, steps and callback, as both Inits do.
    void Setup(int max, int min, int normalStep, int superStep, ChangeCall call);

    std::vector<EventListening> mListening;
};

template <class... Args, class Handler>
EventListening NumberStepperBase::Listen(engine::Component& owner, engine::UIEvent<Args...>& event, Handler handler) {
    const engine::Weak<NumberStepperBase> self(this);
    return EventListening(owner, event, std::function<void(Args...)>([self, handler](Args... args) {
                              if (self) handler(args...);
                          }));
}

template <class T>
T* NumberStepperBase::Child(const char* name) {
    engine::Transform* child = transform().Find(name);
    T* component = child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
    if (component == nullptr) LogMissing(name);
    return component;
}

}  // namespace Qolibs
