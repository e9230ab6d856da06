#pragma once
// A navigation move: the raw axis values and the direction they stand for.
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/MoveDirection.h"

namespace engine {

class AxisEventData final : public BaseEventData {
public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
