#pragma once
// Registers a UI event type for the scripts under `name`: made by calling the class, with
// AddListener(fn), RemoveListener(fn) (every add of that very function; nil or a function never
// added changes nothing), RemoveAllListeners() and Invoke(...). Widgets register their typed
// events through it; the returned builder takes further members. A widget's event handed to a
// script carries the event's lifeline and reads as dead once its widget is gone.
#include <stdexcept>
#include <string_view>

#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class... Args>
LuaClassBuilder<UIEvent<Args...>> RegisterLuaUIEvent(std::string_view name) {
    using Event = UIEvent<Args...>;
    using Script = LuaCallback<void(Args...)>;
    auto builder = LuaRegistry::Instance().Class<Event>(name);
    builder.template Constructor<>()
        .Method("AddListener",
                [](Event* event, LuaFunction listener) {
                    if (!listener.IsValid()) throw std::invalid_argument("AddListener needs a function");
                    event->AddListener(Script(listener));
                })
        .Method("RemoveListener",
                [](Event* event, LuaFunction listener) {
                    event->RemoveListeners([&listener](const typename Event::Listener& candidate) {
                        const auto* script = candidate.template target<Script>();
                        return script != nullptr && script->Function() == listener;
                    });
                })
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Method("Invoke", &Event::Invoke);
    return builder;
}

}  // namespace engine
