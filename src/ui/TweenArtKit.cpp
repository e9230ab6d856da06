#include "ui/TweenArtKit.h"

#include "engine/tween/RotateTween.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> TweenArtKit::DOLocalRotateXYZ(engine::Transform* target, float x, float y, float z,
                                                             float duration) {
    return engine::RotateTween::LocalRotate(target, {x, y, z}, duration);
}

}  // namespace Qolibs
