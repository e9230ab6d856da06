#pragma once
// Tween operations on interface and scene objects. Each reads its target values at the call and
// returns the playing tween, so that the caller chains its ease, loops and callbacks.
#include <memory>

namespace engine {
class Transform;
class Tween;
}  // namespace engine

namespace Qolibs {

class TweenArtKit {
public:
    // The local rotation to the Euler angles (x, y, z) in degrees, the shortest way round.
    static std::shared_ptr<engine::Tween> DOLocalRotateXYZ(engine::Transform* target, float x, float y, float z,
                                                           float duration);
};

}  // namespace Qolibs
