#pragma once
// A float tween for scripts and widgets that only want the value: each update hands it to a
// callback, and at the end the tween is killed before the completion callback runs, so that the
// callback may start a fresh one on the same value. Main thread only.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {
class Tween;
}

namespace Qolibs {

class TweenKitUtil {
public:
    static std::shared_ptr<engine::Tween> FadeFloatTween(float start, float end, float duration = 1,
                                                         std::function<void(float)> onUpdate = nullptr,
                                                         std::function<void()> onComplete = nullptr,
                                                         engine::Ease ease = engine::Ease::Linear);
};

}  // namespace Qolibs
