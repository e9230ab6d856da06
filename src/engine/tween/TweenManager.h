#pragma once
// Advances every playing tween once per frame, in the frame loop's tween slot right after Update,
// in the order the tweens were made; a tween made during the pass first moves in the next one, so
// of two tweens on one property the later-made writes last. Callbacks may complete, kill and make
// tweens at any time: nothing leaves the list during a pass. A TweenAnchor, made on first need on
// its own scene object that survives scene loads, kills every tween when the scene is torn down.
// Main thread only.
#include <memory>

namespace engine {

class Object;
class Tween;

class TweenManager {
public:
    static void Add(std::shared_ptr<Tween> tween);
    // Advances each playing tween by the scaled or the unscaled time, as it asks; kills the ones
    // whose target is gone, and drops those that ended, were killed or joined a sequence.
    static void Tick(float scaledDelta, float unscaledDelta);
    // Kills every tween whose target is `target`, completing each first when asked; the count.
    // Tweens made by the kill callbacks stay, here and in KillAll.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll();
    // Tweens the manager still advances.
    static int ActiveCount();

private:
    friend class Sequence;
    friend class Tween;

    // Still advanced here: active and not handed to a sequence.
    static bool Live(const Tween& tween);
    // Told when a tween stops being live, so that the list is cleared of it after the pass; a pass
    // in which none stopped leaves the list as it is without a walk.
    static void Dropped();
};

}  // namespace engine
