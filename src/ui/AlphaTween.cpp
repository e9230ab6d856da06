#include "ui/AlphaTween.h"

#include "engine/tween/GraphicTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> AlphaTween::InitTween() {
    auto* group = Required<engine::CanvasGroup>("CanvasGroup");
    if (!group) return nullptr;
    group->SetAlpha(StartAlpha);
    return engine::GraphicTweens::Fade(group, EndAlpha, Time);
}

}  // namespace Qolibs
