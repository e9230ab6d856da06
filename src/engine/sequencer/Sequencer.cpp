/*
 * Plays events against a position that only moves forward. AdvanceTo and Skip both initialise
 * first, then walk the events and hand those due to Trigger; two flags on each event keep it from
 * firing twice or updating after its end.
 */
#include "engine/sequencer/Sequencer.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Debug.h"

namespace engine {

Sequencer::Sequencer(GameObject* owner) : mOwner(owner) {}

void Sequencer::Adopt(std::unique_ptr<SequencerEvent> event) {
    event->mOwner = mOwner;
    mEvents.push_back(std::move(event));
}

float Sequencer::length() const {
    float last = 0;
    for (const auto& event : mEvents) last = std::max(last, event->end());
    return last;
}

void Sequencer::InitOnce() {
    if (mInitialised) return;
    mInitialised = true;
    const std::size_t count = mEvents.size();
    for (std::size_t i = 0; i < count; ++i) mEvents[i]->OnInit();
}

void Sequencer::Trigger(SequencerEvent& event) {
    // Set before the handler runs, so a nested AdvanceTo does not fire the event again.
    event.mTriggered = true;
    event.OnTrigger();
    if (mListener) mListener(event);
}

void Sequencer::AdvanceTo(float seconds) {
    if (mSkipped || seconds < mPosition) {
        Debug::LogError(std::string("Sequencer.AdvanceTo: cannot move to ")
                            .append(std::to_string(seconds))
                            .append(mSkipped ? " after a skip" : " behind the current position"));
        return;
    }
    InitOnce();
    mPosition = seconds;
    // With a fixed count and indexing a handler may add events: the vector can reallocate, but the
    // events themselves stay put.
    const std::size_t count = mEvents.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequencerEvent& event = *mEvents[i];
        if (event.mDone || seconds < event.start) continue;
        if (!event.mTriggered) Trigger(event);
        // A jump past the end still delivers the final time: start 2, length 3, seconds 9 passes
        // 3.
        if (event.length > 0) event.OnUpdate(std::min(seconds - event.start, event.length));
        event.mDone = seconds >= event.end();
    }
}

void Sequencer::Skip() {
    if (mSkipped) return;
    InitOnce();
    mSkipped = true;
    const std::size_t count = mEvents.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequencerEvent& event = *mEvents[i];
        if (!event.mTriggered && event.FireOnSkip()) Trigger(event);
        event.mDone = true;
    }
    // The position may already lie beyond the last event and must not move back.
    mPosition = std::max(mPosition, length());
}

}  // namespace engine
