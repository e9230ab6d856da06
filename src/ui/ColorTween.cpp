#include "ui/ColorTween.h"

#include "engine/tween/GraphicTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> ColorTween::InitTween() {
    auto* graphic = Required<engine::Graphic>("Graphic");
    if (!graphic) return nullptr;
    graphic->SetColor(StartColor);
    return engine::GraphicTweens::ColorTo(graphic, EndColor, Time);
}

}  // namespace Qolibs
