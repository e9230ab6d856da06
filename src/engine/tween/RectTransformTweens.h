#pragma once
// Playing tweens of an interface rectangle's anchored position and size delta, bound to the
// rectangle (its destruction kills them). A tween of one axis writes that axis only. Main thread
// only.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransformTweens {
public:
    static std::shared_ptr<Tweener<Vector2>> AnchorPos(RectTransform* target, const Vector2& end, float duration);
    static std::shared_ptr<Tweener<float>> AnchorPosX(RectTransform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> AnchorPosY(RectTransform* target, float end, float duration);
    static std::shared_ptr<Tweener<Vector2>> SizeDelta(RectTransform* target, const Vector2& end, float duration);
};

}  // namespace engine
