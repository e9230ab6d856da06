#pragma once
// One event on a cutscene sequencer's timeline: a start and a length in seconds (length 0: an
// instant trigger), the object it acts on, a sequencer id, and whether a skip fires it. Its
// sequencer owns it and calls it on the main thread: OnInit once before the first position is
// taken, OnTrigger when the position first reaches the start (or a skip fires it), and for an
// event with a length OnUpdate with the time into the event each time the position moves within
// its span, the last one at its end. Content names event types by their full type name.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"

namespace engine {

class SequencerEvent {
public:
    explicit SequencerEvent(int sequencerId = 0) : sequencerId(sequencerId) {}
    virtual ~SequencerEvent() = default;
    SequencerEvent(const SequencerEvent&) = delete;
    SequencerEvent& operator=(const SequencerEvent&) = delete;

    // The type's name with its namespace, as content writes it ("Space.Type").
    virtual std::string FullTypeName() const = 0;
    // A skip fires the event when it has not fired yet.
    virtual bool FireOnSkip() const { return false; }

    int sequencerId;
    float start = 0;
    float length = 0;

    float end() const { return start + length; }
    // The object the sequencer plays on; nullptr once it is gone.
    GameObject* owner() const { return mOwner.get(); }

protected:
    virtual void OnInit() {}
    virtual void OnTrigger() {}
    virtual void OnUpdate(float /*timeIntoEvent*/) {}

private:
    friend class Sequencer;
    Weak<GameObject> mOwner;
    bool mTriggered = false;
    bool mDone = false;
};

}  // namespace engine
