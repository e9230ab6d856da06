#pragma once
// Advances every playing tween once per frame. A TweenDriver, made on first need on its own
// scene object that survives scene loads, ticks it from the frame loop, so tweens run without
// anything else in the scene. Main thread only.
#include <memory>

namespace engine {

class Tween;

class TweenManager {
public:
    static void Add(std::shared_ptr<Tween> tween);
    // The tween is driven by someone else from now on (a sequence that adopted it).
    static void Remove(const Tween* tween);
    // Advances each playing tween by the scaled or the unscaled time, as it asks, and drops
    // the ones that ended, were killed or lost their target.
    static void Tick(float scaledDelta, float unscaledDelta);
    static void KillAll();
    static int ActiveCount();
};

}  // namespace engine
