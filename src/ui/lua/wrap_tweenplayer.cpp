/*
 * Lets scripts build tween entries and drive the player component that runs them. An entry is a
 * value a script creates and fills in field by field, while the player is reached through a
 * component reference. GetDataArray returns a copy, so changing that copy leaves the player's
 * array alone until the script passes it to SetDataArray. Enumerations cross as integers, and
 * value classes as fresh copies.
 */
#include <memory>

#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "engine/ui/RectTransform.h"
#include "ui/UITweenPlayer.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using engine::LuaValue;
using Player = engine::LuaComponentRef<UITweenPlayer>;
using Entry = engine::LuaClassBuilder<TweenData>;

// A plain number or flag field, read and written as it is.
template <class V>
void Field(Entry& entry, const char* name, V TweenData::*field) {
    // The pointer to member is captured by value because the parameter is gone by the time a
    // script touches the property.
    entry.Property(
        name, [field](TweenData* d) { return d->*field; }, [field](TweenData* d, V value) { d->*field = value; });
}

// A field stored as an enumeration, numbered as editor data numbers it.
template <class E>
void Numbered(Entry& entry, const char* name, E TweenData::*field) {
    // The setter casts whatever number it gets, so writing 3 stores the enumerator whose value is
    // 3. The caller has to pass a number that the enumeration defines.
    entry.Property(
        name, [field](TweenData* d) { return static_cast<int>(d->*field); },
        [field](TweenData* d, int value) { d->*field = static_cast<E>(value); });
}

// A value-class field; nil leaves it as it is.
template <class V>
void Value(Entry& entry, const char* name, V TweenData::*field) {
    // The getter returns a new copy, so changing a component of the result does not reach the
    // entry. A script reads the value, changes it and assigns the whole of it back.
    entry.Property(
        name, [field](TweenData* d) { return std::make_unique<V>(d->*field); },
        [field](TweenData* d, V* value) {
            if (value) d->*field = *value;
        });
}

void RegisterEntry() {
    auto entry = engine::LuaRegistry::Instance().Class<TweenData>("Qolibs.TweenData");
    // Scripts start from a default-built entry and set what they need, as there is no constructor
    // with arguments.
    entry.Constructor<>();
    Field(entry, "Time", &TweenData::Time);
    Field(entry, "Loops", &TweenData::Loops);
    Field(entry, "Delay", &TweenData::Delay);
    entry.Property(
        "TweenObj",
        [](TweenData* d) {
            // An empty target gives an empty result, before the cast below looks at the object.
            engine::Transform* t = d->TweenObj.get();
            if (!t) return engine::LuaFoundComponent{};
            // The real class is tested at run time, so a rectangle reaches the script as
            // RectTransform and keeps the rectangle-only methods. Naming it Transform would hide
            // them.
            const char* type = dynamic_cast<engine::RectTransform*>(t) ? "RectTransform" : "Transform";
            return engine::LuaFoundComponent{engine::LuaComponentTypes::Find(type), t};
        },
        [](TweenData* d, engine::LuaComponentRef<engine::Transform>* t) { d->TweenObj = t ? t->get() : nullptr; });
    Field(entry, "IsActive", &TweenData::IsActive);
    Field(entry, "DelayAll", &TweenData::DelayAll);
    Numbered(entry, "TweenType", &TweenData::TweenType);
    Numbered(entry, "EaseType", &TweenData::EaseType);
    Value(entry, "StartValue", &TweenData::StartValue);
    Value(entry, "EndValue", &TweenData::EndValue);
    Value(entry, "StartColor", &TweenData::StartColor);
    Value(entry, "EndColor", &TweenData::EndColor);
    Numbered(entry, "LoopType", &TweenData::LoopType);
    Field(entry, "StartAlpha", &TweenData::StartAlpha);
    Field(entry, "EndAlpha", &TweenData::EndAlpha);
    Field(entry, "StartFillAmount", &TweenData::StartFillAmount);
    Field(entry, "EndFillAmount", &TweenData::EndFillAmount);
}

void RegisterPlayer() {
    engine::LuaComponentClass<UITweenPlayer>("Qolibs.UITweenPlayer", "UITweenPlayer")
        .Method("BeginTween", [](Player* p) { p->get()->BeginTween(); })
        .Method("BeginTween",
                [](Player* p, int index, LuaValue call) {
                    // The callback is taken as a loose value so that a script may pass nil when it
                    // does not care about the end.
                    const auto* fn = std::get_if<engine::LuaFunction>(&call);
                    // The explicit Callback is needed because a lambda and nullptr have no common
                    // type for the conditional. The closure holds its own copy of the function, as
                    // the argument dies when this binding returns.
                    p->get()->BeginTween(index, fn ? UITweenPlayer::Callback([fn = *fn] { fn.Invoke(); }) : nullptr);
                })
        .Method("EndTween", [](Player* p) { p->get()->EndTween(); })
        .Method("SetDataArray",
                [](Player* p, int index, TweenData* entry) {
                    // A nil entry is ignored and the slot keeps what it had.
                    if (entry) p->get()->SetDataArray(index, *entry);
                })
        .Method("GetDataArray",
                [](Player* p, int index) { return std::make_unique<TweenData>(p->get()->GetDataArray(index)); })
        .Property(
            "RunFinish", [](Player* p) { return p->get()->RunFinish; },
            [](Player* p, bool finished) { p->get()->RunFinish = finished; })
        .Property(
            "triggerType", [](Player* p) { return static_cast<int>(p->get()->triggerType); },
            [](Player* p, int type) { p->get()->triggerType = static_cast<TweenTriggerType>(type); });
}

}  // namespace

void RegisterTweenPlayerLua() {
    const engine::LuaModuleScope scope("qo_ui");
    engine::LuaRegistry::Instance().OnDemand([] {
        // Both classes are registered in one callback, so a script that can reach the player also
        // has the entry type its array methods exchange.
        RegisterEntry();
        RegisterPlayer();
    });
}

}  // namespace Qolibs
