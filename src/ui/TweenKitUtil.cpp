#include "ui/TweenKitUtil.h"

#include "engine/tween/Tweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> TweenKitUtil::FadeFloatTween(float start, float end, float duration,
                                                            std::function<void(float)> onUpdate,
                                                            std::function<void()> onComplete, engine::Ease ease) {
    auto value = std::make_shared<float>(start);
    auto tween =
        engine::Tweens::To([value] { return *value; }, [value](const float& now) { *value = now; }, end, duration);
    tween->SetEase(ease);
    if (onUpdate) tween->OnUpdate([value, onUpdate = std::move(onUpdate)] { onUpdate(*value); });
    std::weak_ptr<engine::Tween> self = tween;
    tween->OnComplete([self, onComplete = std::move(onComplete)] {
        if (auto running = self.lock()) running->Kill();
        if (onComplete) onComplete();
    });
    return tween;
}

}  // namespace Qolibs
