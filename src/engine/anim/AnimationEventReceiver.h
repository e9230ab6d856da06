#pragma once
// A component that takes clip events by function name: the animator of its object offers every
// event its clips cross to each receiver of the object, in component order.
#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // False when the component has no function of the event's name.
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
