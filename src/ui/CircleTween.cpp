#include "ui/CircleTween.h"

#include <stdexcept>

#include "engine/tween/GraphicTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> CircleTween::InitTween() {
    const std::string& name = target()->gameObject()->name();
    auto* image = target()->gameObject()->GetComponent<engine::Image>();
    if (!image) throw std::runtime_error(name + "的Image组件不存在");
    if (image->type() != engine::Image::Type::Filled) throw std::runtime_error(name + "的Image组件类型需为 Filled ");
    image->SetFillAmount(StartFillAmount);
    return engine::GraphicTweens::FillAmount(image, EndFillAmount, Time);
}

}  // namespace Qolibs
