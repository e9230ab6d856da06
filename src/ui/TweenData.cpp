/*
 * Turns an entry into a tween: the derived class builds it in InitTween, and RunTween then applies
 * the ease, loop and update settings the entries share.
 */
#include "ui/TweenData.h"

#include <string>

#include "engine/runtime/Debug.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> TweenData::RunTween() {
    // This has to come before InitTween, whose overrides use the target without a check of their
    // own.
    if (!TweenObj) {
        engine::Debug::LogError("未绑定UITweenPlayer对象");
        return nullptr;
    }
    auto tween = InitTween();
    if (!tween) return nullptr;
    // CustomEase counts only while EaseType is unset.
    if (EaseType != engine::Ease::Unset)
        tween->SetEase(EaseType);
    else
        tween->SetEase(CustomEase);
    // Zero loops means the tween keeps its own loop setting, and LoopType is then unused.
    if (Loops != 0) tween->SetLoops(Loops, LoopType);
    tween->SetUpdate(true);
    return tween;
}

void TweenData::LogMissing(const char* what) const {
    engine::Debug::LogError(target()->gameObject()->name() + ": no " + what + " to tween");
}

}  // namespace Qolibs
