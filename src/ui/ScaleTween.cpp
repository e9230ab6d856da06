/*
 * Applies the start scale at once and tweens to the end scale, passing the z read beforehand to
 * both so that it does not change.
 */
#include "ui/ScaleTween.h"

#include "engine/tween/TransformTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> ScaleTween::InitTween() {
    engine::Transform* t = target();
    const float z = t->localScale().z;
    t->SetLocalScale({StartValue.x, StartValue.y, z});
    return engine::TransformTweens::Scale(t, {EndValue.x, EndValue.y, z}, Time);
}

}  // namespace Qolibs
