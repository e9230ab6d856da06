/*
 * Sets the start angles at once, so the returned tween runs from them and not from the object's
 * present rotation.
 */
#include "ui/RotateTween.h"

#include "engine/tween/TransformTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> RotateTween::InitTween() {
    target()->SetLocalEulerAngles(StartValue);
    return engine::TransformTweens::LocalRotate(target(), EndValue, Time, engine::RotateMode::Shortest);
}

}  // namespace Qolibs
