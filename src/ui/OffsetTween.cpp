/*
 * Builds a relative move from the entry's start and end offsets. A start offset takes precedence:
 * the end offset is then ignored and the object returns to where it stood.
 */
#include "ui/OffsetTween.h"

#include "engine/tween/TransformTweens.h"

namespace Qolibs {

// Relative tweens: the end is an offset from where the tween starts, which, after a jump, is the
// jumped-to position.
std::shared_ptr<engine::Tween> OffsetTween::InitTween() {
    engine::Transform* t = target();
    const engine::Vector3 p = t->localPosition();
    std::shared_ptr<engine::Tween> tween;
    // This is the squared length, so a start offset shorter than about 0.00001 counts as none.
    if (StartValue.x * StartValue.x + StartValue.y * StartValue.y + StartValue.z * StartValue.z < 1e-10f) {
        if (EndValue.y != 0 && EndValue.x == 0)
            tween = engine::TransformTweens::LocalMoveY(t, EndValue.y, Time);
        else if (EndValue.y != 0)
            tween = engine::TransformTweens::LocalMove(t, {EndValue.x, EndValue.y, 0}, Time);
        else
            tween = engine::TransformTweens::LocalMoveX(t, EndValue.x, Time);
    } else if (StartValue.y != 0 && StartValue.x == 0) {
        // With y at 10 and a start offset of 50 the object jumps to 60, and the relative move of
        // -50 brings it back to 10.
        t->SetLocalPosition({p.x, p.y + StartValue.y, p.z});
        tween = engine::TransformTweens::LocalMoveY(t, -StartValue.y, Time);
    } else if (StartValue.y != 0) {
        t->SetLocalPosition({p.x + StartValue.x, p.y + StartValue.y, p.z});
        tween = engine::TransformTweens::LocalMove(t, {-StartValue.x, -StartValue.y, 0}, Time);
    } else {
        t->SetLocalPosition({p.x + StartValue.x, p.y, p.z});
        tween = engine::TransformTweens::LocalMoveX(t, -StartValue.x, Time);
    }
    // Without this the offsets would be taken as absolute local positions.
    tween->SetRelative();
    return tween;
}

}  // namespace Qolibs
