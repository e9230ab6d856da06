#pragma once
// One finger on the screen as a plain value: positions are pixels from the bottom-left, the delta
// is the move since the previous frame.
#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;

    bool operator==(const Touch&) const = default;
};

}  // namespace engine
