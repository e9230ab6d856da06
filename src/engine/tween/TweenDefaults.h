#pragma once
// What a new tween starts with unless told otherwise. The splash's timeline relies on the
// linear ease.
#include "engine/tween/Ease.h"

namespace engine {

struct TweenDefaults {
    static constexpr Ease kEase = Ease::Linear;
    static constexpr bool kUnscaledTime = false;
    static constexpr bool kAutoKill = true;
};

}  // namespace engine
