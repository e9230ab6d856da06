#pragma once
// A sequencer event that carries one float along its span: linearly from `from` at its start to
// `to` at its end (`to` throughout for an event without length). Subclasses apply the value.
#include "engine/sequencer/SequencerEvent.h"

namespace engine {

class SequencerTweenEvent : public SequencerEvent {
public:
    SequencerTweenEvent(float from, float to) : from(from), to(to) {}

    float from;
    float to;

    // The tween's value that many seconds into the event, clamped to its span.
    float ValueAt(float timeIntoEvent) const;

protected:
    virtual void ApplyValue(float value) = 0;
    void OnUpdate(float timeIntoEvent) override { ApplyValue(ValueAt(timeIntoEvent)); }
};

}  // namespace engine
