#pragma once
// The general way in: a playing tween of any float or whole number reached through a getter and
// a setter, bound to the object they act on (or to none). Main thread only.
#include <memory>

#include "engine/tween/Tweener.h"

namespace engine {

class Tweens {
public:
    static std::shared_ptr<Tweener<float>> To(Tweener<float>::Getter getter, Tweener<float>::Setter setter, float end,
                                              float duration, Object* bound = nullptr);
    // Each step sets the whole number nearest to the eased value.
    static std::shared_ptr<Tweener<int>> To(Tweener<int>::Getter getter, Tweener<int>::Setter setter, int end,
                                            float duration, Object* bound = nullptr);
};

}  // namespace engine
