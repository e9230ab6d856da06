/*
 * Puts the object at its start value at once and returns a tween to the absolute end value,
 * choosing the axes by which components are nonzero.
 */
#include "ui/PositionTween.h"

#include "engine/tween/TransformTweens.h"

namespace Qolibs {

std::shared_ptr<engine::Tween> PositionTween::InitTween() {
    engine::Transform* t = target();
    const engine::Vector3 now = t->localPosition();
    if (StartValue.y == 0 && EndValue.y == 0) {
        t->SetLocalPosition({StartValue.x, now.y, now.z});
        return engine::TransformTweens::LocalMoveX(t, EndValue.x, Time);
    }
    if (StartValue.x != 0 || EndValue.x != 0) {
        // Here z comes from the entry as well, while the single-axis cases keep the object's
        // current z.
        t->SetLocalPosition(StartValue);
        return engine::TransformTweens::LocalMove(t, EndValue, Time);
    }
    t->SetLocalPosition({now.x, StartValue.y, now.z});
    return engine::TransformTweens::LocalMoveY(t, EndValue.y, Time);
}

}  // namespace Qolibs
