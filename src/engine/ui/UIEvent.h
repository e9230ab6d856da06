#pragma once
// A UI event: listeners added by the game and by scripts, called in the order they were added.
// Invoke calls the listeners present when it starts: one added meanwhile first runs at the next
// Invoke, one removed meanwhile (itself included) does not run once it is removed. A listener's
// exception passes to the caller of Invoke and the rest of that round is not called. The same
// listener may be added twice and then runs twice. Owned by its widget. Each event has its own
// lifeline, cut when it goes or when the component it was made in is destroyed: a script handle
// holds it, so a handle that outlives its widget reads as gone, even while the widget's memory
// waits to be freed and when a new event later takes the same address. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/Dispatch.h"
#include "engine/scene/Component.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // An event made as a member of a component goes when that component goes.
    UIEvent() { mLifeline->owner = Component::LifelineUnderConstruction(); }
    // A copy takes the listeners, never the lifeline: each event goes on its own.
    UIEvent(const UIEvent& other) : mEntries(other.mEntries), mLastToken(other.mLastToken) {
        mLifeline->owner = Component::LifelineUnderConstruction();
    }
    UIEvent& operator=(const UIEvent& other) {
        mEntries = other.mEntries;
        mLastToken = other.mLastToken;
        return *this;
    }
    ~UIEvent() { mLifeline->alive = false; }

    std::shared_ptr<const Lifeline> lifeline() const { return mLifeline; }

    // Returns the token that removes exactly this listener.
    Token AddListener(Listener listener) {
        mEntries.push_back(std::make_shared<Entry>(Entry{++mLastToken, std::move(listener)}));
        return mLastToken;
    }
    void RemoveListener(Token token) {
        RemoveWhere([token](const Entry& entry) { return entry.token == token; });
    }
    // Removes every listener `picks` chooses, such as all adds of one script function.
    template <class Picks>
    void RemoveListeners(Picks picks) {
        RemoveWhere([&picks](const Entry& entry) { return picks(entry.listener); });
    }
    void RemoveAllListeners() {
        RemoveWhere([](const Entry&) { return true; });
    }
    int listenerCount() const { return static_cast<int>(mEntries.size()); }

    void Invoke(Args... args) const {
        // The copy keeps each entry alive while it runs, even if the event itself goes.
        const DispatchScope scope;  // a listener may destroy the widget that raised the event
        const std::vector<std::shared_ptr<Entry>> round = mEntries;
        for (const std::shared_ptr<Entry>& entry : round) {
            if (!entry->removed) entry->listener(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Listener listener;
        bool removed = false;
    };

    template <class Matches>
    void RemoveWhere(Matches matches) {
        std::erase_if(mEntries, [&matches](const std::shared_ptr<Entry>& entry) {
            if (!matches(*entry)) return false;
            entry->removed = true;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> mEntries;
    Token mLastToken = 0;
    std::shared_ptr<Lifeline> mLifeline = std::make_shared<Lifeline>();
};

}  // namespace engine
