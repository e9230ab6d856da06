/*
 * Builds tweens whose getter and setter go through a captured raw pointer to the rectangle, which
 * is also passed as the bound object so that the tween ends with it. The whole-vector tweens write
 * both components at once, while AnchorPosX and AnchorPosY share AnchorAxis.
 */
#include "engine/tween/RectTransformTweens.h"

namespace engine {
namespace {

// The pointer to member selects the component, so one body serves both axes: &Vector2::x reads and
// writes x alone.
std::shared_ptr<Tweener<float>> AnchorAxis(RectTransform* target, float Vector2::*axis, float end, float duration) {
    return Tweener<float>::To([target, axis] { return target->anchoredPosition().*axis; },
                              [target, axis](const float& value) {
                                  // The current position is fetched on every write so that the
                                  // other axis keeps whatever value it has by then; an x tween and
                                  // a y tween can therefore run on one rectangle together.
                                  Vector2 whole = target->anchoredPosition();
                                  whole.*axis = value;
                                  target->SetAnchoredPosition(whole);
                              },
                              end, duration, target);
}

}  // namespace

std::shared_ptr<Tweener<Vector2>> RectTransformTweens::AnchorPos(RectTransform* target, const Vector2& end,
                                                                 float duration) {
    return Tweener<Vector2>::To([target] { return target->anchoredPosition(); },
                                [target](const Vector2& value) { target->SetAnchoredPosition(value); }, end, duration,
                                target);
}

std::shared_ptr<Tweener<float>> RectTransformTweens::AnchorPosX(RectTransform* target, float end, float duration) {
    return AnchorAxis(target, &Vector2::x, end, duration);
}

std::shared_ptr<Tweener<float>> RectTransformTweens::AnchorPosY(RectTransform* target, float end, float duration) {
    return AnchorAxis(target, &Vector2::y, end, duration);
}

std::shared_ptr<Tweener<Vector2>> RectTransformTweens::SizeDelta(RectTransform* target, const Vector2& end,
                                                                 float duration) {
    return Tweener<Vector2>::To([target] { return target->sizeDelta(); },
                                [target](const Vector2& value) { target->SetSizeDelta(value); }, end, duration, target);
}

}  // namespace engine
