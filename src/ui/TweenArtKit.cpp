#include "ui/TweenArtKit.h"

#include "engine/tween/TransformTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> TweenArtKit::DOLocalRotateXYZ(engine::Transform* target, float x, float y, float z,
                                                             float duration) {
    return engine::TransformTweens::LocalRotate(target, {x, y, z}, duration);
}

}  // namespace Qolibs
