#pragma once
// A tween of Euler angles in degrees. The shortest way turns each axis by at most half a turn (an
// axis exactly half a turn away turns in the direction the end angle asks for); beyond 360 turns
// by the plain difference, whole turns included.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

enum class RotateMode { Shortest, Beyond360 };

class RotationTweener final : public Tweener<Vector3> {
public:
    // Made playing and handed to the TweenManager; the bound object is also its target.
    static std::shared_ptr<RotationTweener> To(Getter getter, Setter setter, const Vector3& endAngles, float duration,
                                               Object* bound, RotateMode mode = RotateMode::Shortest);

private:
    RotationTweener(Getter getter, Setter setter, const Vector3& endAngles, float duration, Object* bound,
                    RotateMode mode);

    Vector3 Change(const Vector3& start, const Vector3& end) const override;

    RotateMode mMode;
};

}  // namespace engine
