#pragma once
// Tween operations on interface and scene objects. Each reads its target values at the call and
// returns the playing tween, so that the caller chains its ease, loops and callbacks; a move
// along one axis fixes the other axis at the call too. Positions of rectangles are anchored
// positions. Main thread only.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class Graphic;
class RectTransform;
class Transform;
class Tween;
}  // namespace engine

namespace Qolibs {

class TweenArtKit {
public:
    using TweenPtr = std::shared_ptr<engine::Tween>;

    // The alpha of the graphic's colour.
    static TweenPtr DOFadeR(engine::Graphic* target, float endAlpha, float duration);
    // The world rotation to the Euler angles (x, y, z) in degrees, the shortest way round.
    static TweenPtr DORotateXYZ(engine::Transform* target, float x, float y, float z, float duration);
    // The local rotation to the Euler angles (x, y, z) in degrees, the shortest way round.
    static TweenPtr DOLocalRotateXYZ(engine::Transform* target, float x, float y, float z, float duration);
    // The local rotation to y degrees about y, keeping the local x and z angles of the call.
    static TweenPtr DOLocalRotateY(engine::Transform* target, float y, float duration);
    // An unset ease leaves the default one.
    static TweenPtr DOMoveUI(engine::RectTransform* target, const engine::Vector2& position, float duration,
                             engine::Ease ease = engine::Ease::Unset);
    static TweenPtr DOMoveUIX(engine::RectTransform* target, float x, float duration);
    static TweenPtr DOMoveUIY(engine::RectTransform* target, float y, float duration);
    static TweenPtr DOMoveUIOffset(engine::RectTransform* target, float offsetX, float offsetY, float duration);
    static TweenPtr DOMoveUIOffsetX(engine::RectTransform* target, float offsetX, float duration);
    static TweenPtr DOMoveUIOffsetY(engine::RectTransform* target, float offsetY, float duration);
    // World position to where it is now plus the offset.
    static TweenPtr DOMoveOffset(engine::Transform* target, const engine::Vector3& offset, float duration);
    static TweenPtr DOMoveOffsetX(engine::Transform* target, float offset, float duration);
    static TweenPtr DOMoveOffsetY(engine::Transform* target, float offset, float duration);
    static TweenPtr DOMoveOffsetZ(engine::Transform* target, float offset, float duration);
    // Local position to where it is now plus the offset.
    static TweenPtr DOMoveLOffset(engine::Transform* target, const engine::Vector3& offset, float duration);
    static TweenPtr DOMoveLOffsetX(engine::Transform* target, float offset, float duration);
    static TweenPtr DOMoveLOffsetY(engine::Transform* target, float offset, float duration);
    static TweenPtr DOMoveLOffsetZ(engine::Transform* target, float offset, float duration);
    // Size delta to (width, height now) and (width now, height); an unset ease leaves the default.
    static TweenPtr DOWidth(engine::RectTransform* target, float width, float duration,
                            engine::Ease ease = engine::Ease::Unset);
    static TweenPtr DOHeight(engine::RectTransform* target, float height, float duration,
                             engine::Ease ease = engine::Ease::Unset);
};

}  // namespace Qolibs
