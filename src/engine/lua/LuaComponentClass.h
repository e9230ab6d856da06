#pragma once
// The one road a component type takes to the scripts: its weak wrapper class under className
// (a field path such as "Engine.Button" or "Qolibs.EventClick"), alive while the component is,
// with its `gameObject`, found by GetComponent under typeName and made by the component factory
// under the same name (LuaComponentTypes::Add). For wrap_*.cpp files; registration time only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"

namespace engine {

template <class T>
LuaClassBuilder<LuaComponentRef<T>> LuaComponentClass(std::string_view className, const std::string& typeName) {
    using R = LuaComponentRef<T>;
    auto builder = LuaRegistry::Instance().Class<R>(className);
    builder.Alive([](const R* r) { return r->IsAlive(); }).Property("gameObject", [](R* r) {
        GameObject* object = r->get()->gameObject();
        return object != nullptr ? std::make_unique<LuaGameObject>(object) : nullptr;
    });
    // Made with the names; a run for the members alone would only make the same type again.
    if (!LuaRegistry::Instance().Completing()) LuaComponentTypes::Add<T>(typeName);
    return builder;
}

}  // namespace engine
