#pragma once
// Counting tweens for numbers shown on screen, and quadratic Bézier paths with a random control
// point. Every tween operation returns the playing tween for the caller to chain on. Main thread
// only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
class Tween;
}  // namespace engine

namespace Qolibs {

class ProgressBar;

class TweenKit {
public:
    using TweenPtr = std::shared_ptr<engine::Tween>;

    // The bar's value counted in whole steps from where it stands to `end`, each step set through
    // SetValue0 without the bar's own animation; the tween dies with the bar.
    static TweenPtr DOProgress(ProgressBar* bar, int end, float duration);
    // Every step hands the whole value reached to the callback.
    static TweenPtr DOProgressIntVal(int start, int end, float duration, std::function<void(int)> onStep);
    static TweenPtr DOProgressFloatVal(float start, float end, float duration, std::function<void(float)> onStep);
    // A world path from where the transform stands through the curve's points; `start` shapes the
    // curve only.
    static TweenPtr DOBezier(engine::Transform* target, const engine::Vector3& start, const engine::Vector3& control,
                             const engine::Vector3& end, float duration);
    // The same through local positions.
    static TweenPtr DOLocalBezier(engine::Transform* target, const engine::Vector3& start,
                                  const engine::Vector3& control, const engine::Vector3& end, float duration);
    static engine::Vector3 GetBezierPoint(const engine::Vector3& start, const engine::Vector3& control,
                                          const engine::Vector3& end, float t);
    // Point i (1 to count) at t = i / (count + 0.01): the last lies just short of the end.
    static std::vector<engine::Vector3> GetBezierPointList(const engine::Vector3& start, const engine::Vector3& control,
                                                           const engine::Vector3& end, int count = 5);
    // A control point off the line from start to end, drawn from the engine's random source; the
    // start itself when start and end meet.
    static engine::Vector3 RandomCPoint(const engine::Vector3& start, const engine::Vector3& end);
};

}  // namespace Qolibs
