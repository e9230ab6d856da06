// The number steppers, reached by the scripts by name: every public member of QoNumberStepper
// and QoNumberStepperLongPress, and the enumerations ErrorType and StepperBtnType.

#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"
#include "ui/stepper/QoNumberStepper.h"
#include "ui/stepper/QoNumberStepperLongPress.h"

namespace Qolibs {
namespace {

using namespace lua_members;

// The script callback with its table as first argument; no callback without a function.
NumberStepperBase::ChangeCall ChangeCallOf(const engine::LuaValue& call, engine::LuaValue table) {
    // The table is not tested here, only the function is. With a nil table the callback still
    // exists and passes nil as its first argument.
    const auto* function = std::get_if<engine::LuaFunction>(&call);
    if (function == nullptr) return nullptr;
    // The table arrives by value so that it can be moved into the closure, while the function is
    // copied because it still belongs to the caller's value. Both then live as long as the
    // callback does.
    return [function = *function, table = std::move(table)](int value, int error, int zero) {
        function.Invoke(table, value, error, zero);
    };
}

// Binds what the two steppers share, once for each type. T has to be the concrete stepper class,
// because the script wrapper is Ref<T> and the lambdas call straight through it.
template <class T>
engine::LuaClassBuilder<Ref<T>> Stepper(const char* name, const char* typeName) {
    using R = Ref<T>;
    auto builder = Component<T>(name, typeName);
    builder
        .Method("Init",
                [](R* r, int max, int min, int step, int superStep, engine::LuaValue call, engine::LuaValue table) {
                    // The maximum comes before the minimum, and the function before its table. A
                    // script calling Init(99, 1, 1, 10, call, self) gets a maximum of 99, a
                    // minimum of 1, a step of 1 and a super step of 10.
                    r->get()->Init(max, min, step, superStep, ChangeCallOf(call, std::move(table)));
                })
        .Method("SetLuaCall",
                [](R* r, engine::LuaValue call, engine::LuaValue table) {
                    // Passing something other than a function hands an empty callback to the
                    // stepper, by the same conversion as in Init.
                    r->get()->SetLuaCall(ChangeCallOf(call, std::move(table)));
                })
        .Method("SetTxtWidth", [](R* r, float width, float height) { r->get()->SetTxtWidth(width, height); })
        .Method("InputEnable", [](R* r, bool enable) { r->get()->InputEnable(enable); })
        .Method("InputChange", [](R* r, std::string text) { r->get()->InputChange(text); })
        .Method("InputEnd", [](R* r, std::string text) { r->get()->InputEnd(text); })
        .Method("OnBtnLeftMinClick", [](R* r) { r->get()->OnBtnLeftMinClick(); })
        .Method("OnBtnLeftDelOneClick", [](R* r) { r->get()->OnBtnLeftDelOneClick(); })
        .Method("OnBtnRightAddOneClick", [](R* r) { r->get()->OnBtnRightAddOneClick(); })
        .Method("OnBtnRightMaxClick", [](R* r) { r->get()->OnBtnRightMaxClick(); })
        .Property(
            "MaxCount", [](R* r) { return r->get()->MaxCount(); }, [](R* r, int v) { r->get()->SetMaxCount(v); })
        .Property(
            "MinCount", [](R* r) { return r->get()->MinCount(); }, [](R* r, int v) { r->get()->SetMinCount(v); })
        .Property(
            "CurrCount", [](R* r) { return r->get()->CurrCount(); }, [](R* r, int v) { r->get()->SetCurrCount(v); });
    // Returning the builder lets the caller add members of its own to the same class.
    // QoNumberStepper needs none, so its result is dropped below.
    return builder;
}

void RegisterSteppers() {
    auto& registry = engine::LuaRegistry::Instance();
    // These numbers are written out by hand and have to agree with the C++ enumerations, because
    // values cross to scripts as plain integers. Reordering an enumeration without changing its
    // list here would make a script's name stand for another value.
    registry.Enum<ErrorType>("Qolibs.ErrorType", {{"NOMAL", 0}, {"OVER_MAX", 1}, {"OVER_MIN", 2}});
    registry.Enum<StepperBtnType>("Qolibs.StepperBtnType", {{"None", 0}, {"Add", 1}, {"Minus", 2}});
    Stepper<QoNumberStepper>("Qolibs.QoNumberStepper", "QoNumberStepper");
    using L = QoNumberStepperLongPress;
    auto longPress = Stepper<L>("Qolibs.QoNumberStepperLongPress", "QoNumberStepperLongPress");
    // Init takes a super step for both steppers, but reading or changing it afterwards is bound
    // for the long press one alone.
    longPress.Property(
        "SuperStep", [](Ref<L>* r) { return r->get()->SuperStep(); }, [](Ref<L>* r, int v) { r->get()->SetSuperStep(v); });
    Field(longPress, "spanTime", &L::spanTime);
    Field(longPress, "isPointerDown", &L::isPointerDown);
    Field(longPress, "mClickDownTime", &L::mClickDownTime);
    Field(longPress, "mTipsTimes", &L::mTipsTimes);
    // Crosses as an integer in the numbering registered above: reading 2 means Minus, and writing
    // 1 selects Add. The cast does no range check, so scripts have to keep to 0, 1 and 2.
    longPress.Property(
        "mCurPressType", [](Ref<L>* r) { return static_cast<int>(r->get()->mCurPressType); },
        [](Ref<L>* r, int type) { r->get()->mCurPressType = static_cast<StepperBtnType>(type); });
}

}  // namespace

void RegisterSteppersLua() {
    const engine::LuaModuleScope scope("qo_ui");
    // The lambda captures nothing, so the registry can hold it without depending on any local of
    // this function.
    engine::LuaRegistry::Instance().OnDemand([] { RegisterSteppers(); });
}

}  // namespace Qolibs
