#pragma once
// How the story views hear the bus: a subscription that reaches the view through a weak
// reference (a view destroyed without its disable hears nothing) and comes with its own
// removal, and a forward to a script callback that does nothing without one and logs what the
// callback throws, so that one failing script does not stop the paragraph. Main thread only.
#include <exception>
#include <functional>

#include "engine/runtime/Debug.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Weak.h"

namespace Qolibs::StoryForward {

template <class View, class... Args>
std::function<void()> Subscribe(engine::Event<Args...>& event, engine::Weak<View> view, void (View::*forward)(Args...)) {
    const auto token = event.Subscribe([view, forward](Args... args) {
        if (View* live = view.get()) (live->*forward)(args...);
    });
    return [&event, token] { event.Unsubscribe(token); };
}

// A copy is called: the callback may replace itself while it runs.
template <class Callback, class... Args>
void Call(const Callback& callback, const Args&... args) {
    if (!callback) return;
    const Callback held = callback;
    try {
        held(args...);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
    }
}

}  // namespace Qolibs::StoryForward
