/*
 * Exposes the homing effect controllers, their movement settings and the manager that groups them
 * to Lua. RegisterHomingLua passes the registry one lambda that runs the three Register functions
 * in turn. Plain members go through the local Field template, which picks a conversion from the
 * member's type at compile time. The manager's two lists pass through Out and In, which translate
 * between weak controller handles and script references slot by slot.
 */
#include "render/lua/wrap_homing.h"

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCurve.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "render/EffectRandomController.h"
#include "render/EffectRandomControllerMulti.h"
#include "render/EffectRandomMananger.h"
#include "render/EffectRandomSet.h"
#include "render/lua/ComponentArgs.h"

namespace QoEffect {
namespace {
template <class T>
using Ref = engine::LuaComponentRef<T>;
using Qolibs::render_args::Found;
using Qolibs::render_args::TransformArg;
using Qolibs::render_args::TransformOf;

// A script property over a member: numbers, flags and enums as they are, a transform as its
// wrapper (nil clears it).
template <class T, class V>
void Field(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*member) {
    // The branch is chosen at compile time from the member's type, so a field that becomes a weak
    // transform gets the wrapper conversion without a change at its Field call.
    if constexpr (std::is_same_v<V, engine::Weak<engine::Transform>>) {
        builder.Property(
            name, [member](Ref<T>* r) { return Found((r->get()->*member).get(), "Transform"); },
            [member](Ref<T>* r, TransformArg t) { r->get()->*member = TransformOf(t); });
    } else {
        // Reads return the value and writes assign it directly, with no range check: a script can
        // set Min above Max, and nothing at this level objects.
        builder.Property(
            name, [member](Ref<T>* r) { return r->get()->*member; },
            [member](Ref<T>* r, V value) { r->get()->*member = value; });
    }
}

void RegisterController() {
    using C = EffectRandomController;
    using R = Ref<C>;
    auto b = engine::LuaComponentClass<C>("QoEffect.EffectRandomController", "EffectRandomController");
    b.Method("OnInit", [](R* r) { r->get()->OnInit(); })
        .Property(
            "CopyObj",
            [](R* r) {
                // CopyObj may hold nothing, in which case the script reads nil. Otherwise each
                // read creates a new wrapper around the same game object, owned by the returned
                // unique_ptr; the wrapper is what is owned, not the object.
                engine::GameObject* copy = r->get()->CopyObj.get();
                return copy != nullptr ? std::make_unique<engine::LuaGameObject>(copy) : nullptr;
            },
            [](R* r, engine::LuaGameObject* copy) { r->get()->CopyObj = copy != nullptr ? copy->get() : nullptr; });
    Field(b, "Min", &C::Min);
    Field(b, "Max", &C::Max);
    Field(b, "TargetTran", &C::TargetTran);
    Field(b, "IsAreaEffect", &C::IsAreaEffect);
    Field(b, "AreaRadiu", &C::AreaRadiu);
    Field(b, "UseYArea", &C::UseYArea);
    Field(b, "DelayTime", &C::DelayTime);
    Field(b, "UseSelfTarget", &C::UseSelfTarget);
    // Placed by templates; the scripts reach it as a controller, whose OnInit runs its own launch.
    engine::ComponentFactory::Instance().Register<EffectRandomControllerMulti>("EffectRandomControllerMulti");
}

void RegisterSet() {
    using S = EffectRandomSet;
    using R = Ref<S>;
    // These numbers are kept by hand and must follow the C++ enum. The unqualified name here is
    // the enum type, while &S::RandomMoveCoordinates below is the field of the same name in
    // EffectRandomSet.
    engine::LuaRegistry::Instance().Enum<RandomMoveCoordinates>(
        "QoEffect.RandomMoveCoordinates", {{"None", 0}, {"XY", 1}, {"XZ", 2}, {"YZ", 3}, {"XYZ", 4}});
    auto b = engine::LuaComponentClass<S>("QoEffect.EffectRandomSet", "EffectRandomSet");
    // Acceleration crosses to scripts as a set of keys and not as a curve object. Assigning it
    // builds a complete new curve, so changing one key means reading the keys, editing them and
    // assigning the whole set back.
    b.Method("InitSet", [](R* r, TransformArg target, bool isArea) { r->get()->InitSet(TransformOf(target), isArea); })
        .Property(
            "Acceleration", [](R* r) { return engine::lua_curve::KeysOf(r->get()->Acceleration); },
            [](R* r, engine::lua_curve::CurveKeys keys) { r->get()->Acceleration = engine::lua_curve::CurveOf(keys); });
    Field(b, "MoveMix", &S::MoveMix);
    Field(b, "MoveMax", &S::MoveMax);
    Field(b, "HeightRate", &S::HeightRate);
    Field(b, "RandomMoveSpeed", &S::RandomMoveSpeed);
    Field(b, "RandomRange", &S::RandomRange);
    Field(b, "ReduceDistance", &S::ReduceDistance);
    Field(b, "RandomMoveCoordinates", &S::RandomMoveCoordinates);
    Field(b, "AcceleraionTime", &S::AcceleraionTime);
    Field(b, "BeginFixTime", &S::BeginFixTime);
    Field(b, "IsLookAt", &S::IsLookAt);
    Field(b, "MoveSpeed", &S::MoveSpeed);
    Field(b, "FixSpeed", &S::FixSpeed);
    Field(b, "tTarget", &S::tTarget);
    Field(b, "allTime", &S::allTime);
}

// A controller list as the scripts see it: live controllers as their wrappers, empty slots nil.
using Controllers = std::vector<engine::Weak<EffectRandomController>>;

// The result has as many entries as the list, in the same order. Each controller is reported under
// the EffectRandomController type whatever its derived class, so an EffectRandomControllerMulti
// offers scripts the base class's members.
std::vector<engine::LuaFoundComponent> Out(const Controllers& list) {
    std::vector<engine::LuaFoundComponent> out;
    for (const auto& controller : list) out.push_back(Found(controller.get(), "EffectRandomController"));
    return out;
}

// The reverse of Out. A nil entry becomes an empty handle instead of being dropped or rejected:
// {a, nil, b} gives three slots with the second empty, so positions survive a read followed by a
// write.
Controllers In(const std::vector<Ref<EffectRandomController>*>& list) {
    Controllers in;
    for (const auto* controller : list) in.emplace_back(controller != nullptr ? controller->get() : nullptr);
    return in;
}

void RegisterManager() {
    using M = EffectRandomMananger;
    using R = Ref<M>;
    using ListArg = std::vector<Ref<EffectRandomController>*>;
    // Assigning RandomList or RandomListRoot replaces the whole list and doesn't call InitSet. A
    // script that edits the list it has read must assign it back for the manager to see the
    // change.
    engine::LuaComponentClass<M>("QoEffect.EffectRandomMananger", "EffectRandomMananger")
        .Method("InitSet",
                [](R* r, TransformArg target, TransformArg rootTarget) {
                    // Both transforms may be nil in the script call. Their order matters, since
                    // they have the same type and swapping them would still compile.
                    r->get()->InitSet(TransformOf(target), TransformOf(rootTarget));
                })
        .Property(
            "RandomList", [](R* r) { return Out(r->get()->RandomList); },
            [](R* r, ListArg list) { r->get()->RandomList = In(list); })
        .Property(
            "RandomListRoot", [](R* r) { return Out(r->get()->RandomListRoot); },
            [](R* r, ListArg list) { r->get()->RandomListRoot = In(list); });
}
}  // namespace

void RegisterHomingLua() {
    const engine::LuaModuleScope scope("qo_render");
    engine::LuaRegistry::Instance().OnDemand([] {
        // The controller class comes before the manager, whose lists are made of controller
        // wrappers. Found looks the type up by name when a list is read, so the string in Out must
        // match the second name given in RegisterController.
        RegisterController();
        RegisterSet();
        RegisterManager();
    });
}

}  // namespace QoEffect
