#pragma once
// A multicast event with identity: Subscribe returns a token that removes exactly that handler.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        std::lock_guard lock(mMutex);
        const Token token = ++mNextToken;
        mHandlers.emplace_back(token, std::move(handler));
        return token;
    }

    void Unsubscribe(Token token) {
        std::lock_guard lock(mMutex);
        std::erase_if(mHandlers, [token](const auto& entry) { return entry.first == token; });
    }

    void Clear() {
        std::lock_guard lock(mMutex);
        mHandlers.clear();
    }

    bool Empty() const {
        std::lock_guard lock(mMutex);
        return mHandlers.empty();
    }

    // Handlers run outside the lock on a snapshot, so a handler may subscribe or unsubscribe.
    void Invoke(Args... args) const {
        std::vector<std::pair<Token, Handler>> snapshot;
        {
            std::lock_guard lock(mMutex);
            snapshot = mHandlers;
        }
        for (auto& entry : snapshot) entry.second(args...);
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::pair<Token, Handler>> mHandlers;
    Token mNextToken = 0;
};

}  // namespace engine
