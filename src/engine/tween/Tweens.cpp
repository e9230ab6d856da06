/*
 * Forwards to Tweener's own To, which builds the tween, binds it and adds it to the TweenManager.
 * The getter is not called here: the start value is read when the tween starts.
 */
#include "engine/tween/Tweens.h"

namespace engine {

std::shared_ptr<Tweener<float>> Tweens::To(Tweener<float>::Getter getter, Tweener<float>::Setter setter, float end,
                                           float duration, Object* bound) {
    return Tweener<float>::To(std::move(getter), std::move(setter), end, duration, bound);
}

std::shared_ptr<Tweener<int>> Tweens::To(Tweener<int>::Getter getter, Tweener<int>::Setter setter, int end,
                                         float duration, Object* bound) {
    return Tweener<int>::To(std::move(getter), std::move(setter), end, duration, bound);
}

}  // namespace engine
