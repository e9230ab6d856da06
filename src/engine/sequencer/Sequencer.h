#pragma once
// A cutscene sequencer reduced to what story content lays out on it: events on one owner object,
// played by advancing to a position in seconds (forward only), and a skip to the end that fires
// only the events marked to fire on skip. It owns its events; every event and the trigger
// listener run on the main thread inside AdvanceTo and Skip. Events are visited in the order they
// were added; an event or listener that adds events during a visit is played from the next call.
#include <functional>
#include <memory>
#include <vector>

#include "engine/sequencer/SequencerEvent.h"

namespace engine {

class Sequencer {
public:
    explicit Sequencer(GameObject* owner);

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto event = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *event;
        Adopt(std::move(event));
        return added;
    }

    const std::vector<std::unique_ptr<SequencerEvent>>& events() const { return mEvents; }
    // The end of the last event.
    float length() const;
    float position() const { return mPosition; }
    bool skipped() const { return mSkipped; }

    // Initialises the events on the first call, then triggers and updates every event the new
    // position reaches. A position behind the current one, or any call after a skip, is refused
    // with an error line.
    void AdvanceTo(float seconds);
    // Fires the events not yet fired that are marked to fire on skip, and ends at the length.
    void Skip();
    // Told of every event that fires, after it has run.
    void SetTriggerListener(std::function<void(const SequencerEvent&)> listener) { mListener = std::move(listener); }

private:
    void Adopt(std::unique_ptr<SequencerEvent> event);
    void InitOnce();
    void Trigger(SequencerEvent& event);

    Weak<GameObject> mOwner;
    std::vector<std::unique_ptr<SequencerEvent>> mEvents;
    std::function<void(const SequencerEvent&)> mListener;
    float mPosition = 0;
    bool mInitialised = false;
    bool mSkipped = false;
};

}  // namespace engine
