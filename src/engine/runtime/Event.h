#pragma once
// A multicast event with identity: Subscribe returns a token that removes exactly that handler.
// The handler list is copied when it changes, not when the event is raised, since events such
// as the log hub's are raised far more often than they are subscribed to.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/runtime/Dispatch.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        std::lock_guard lock(mMutex);
        const Token token = ++mNextToken;
        auto handlers = std::make_shared<Handlers>(*mHandlers);
        handlers->emplace_back(token, std::move(handler));
        mHandlers = std::move(handlers);
        return token;
    }

    void Unsubscribe(Token token) {
        std::lock_guard lock(mMutex);
        auto handlers = std::make_shared<Handlers>(*mHandlers);
        std::erase_if(*handlers, [token](const auto& entry) { return entry.first == token; });
        mHandlers = std::move(handlers);
    }

    void Clear() {
        std::lock_guard lock(mMutex);
        mHandlers = std::make_shared<const Handlers>();
    }

    bool Empty() const {
        std::lock_guard lock(mMutex);
        return mHandlers->empty();
    }

    // Handlers run outside the lock on the list as it was, so a handler may subscribe or
    // unsubscribe.
    void Invoke(Args... args) const {
        std::shared_ptr<const Handlers> handlers;
        {
            std::lock_guard lock(mMutex);
            handlers = mHandlers;
        }
        const DispatchScope scope;  // a handler may destroy the object that raised the event
        for (const auto& entry : *handlers) entry.second(args...);
    }

private:
    using Handlers = std::vector<std::pair<Token, Handler>>;

    mutable std::mutex mMutex;
    std::shared_ptr<const Handlers> mHandlers = std::make_shared<const Handlers>();
    Token mNextToken = 0;
};

}  // namespace engine
