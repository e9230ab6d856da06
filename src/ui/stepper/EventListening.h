#pragma once
// One listener that a component keeps on an event of another component, such as a child's
// button or input field. Removing it, by Remove or by going away, touches the event only while
// the component that owns the event lives, so either side may be destroyed first. Move-only.
// Main thread only.
#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UIEvent.h"

namespace Qolibs {

class EventListening {
public:
    EventListening() = default;
    template <class... Args>
    EventListening(engine::Component& owner, engine::UIEvent<Args...>& event, std::function<void(Args...)> listener)
        : mOwner(&owner),
          mRemove([&event, token = event.AddListener(std::move(listener))] { event.RemoveListener(token); }) {}
    EventListening(EventListening&& other) noexcept
        : mOwner(std::move(other.mOwner)), mRemove(std::exchange(other.mRemove, nullptr)) {}
    EventListening& operator=(EventListening&& other) noexcept {
        if (this == &other) return *this;
        Remove();
        mOwner = std::move(other.mOwner);
        mRemove = std::exchange(other.mRemove, nullptr);
        return *this;
    }
    EventListening(const EventListening&) = delete;
    EventListening& operator=(const EventListening&) = delete;
    ~EventListening() { Remove(); }

    void Remove() {
        if (mRemove && mOwner) mRemove();
        mRemove = nullptr;
    }

private:
    engine::Weak<engine::Component> mOwner;
    std::function<void()> mRemove;
};

}  // namespace Qolibs
