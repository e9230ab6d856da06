/*
 * Wraps the engine's tween calls so that a caller can pass single axes or offsets. Missing
 * components are filled in from the object's current state, offsets are turned into absolute
 * targets, and the single-axis offset forms go through the general ones. The end value is
 * therefore settled at the call and does not follow later changes to the object.
 */
#include "ui/TweenArtKit.h"

#include "engine/tween/GraphicTweens.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/TransformTweens.h"

namespace Qolibs {
namespace {

using engine::Ease;
using engine::RectTransform;
using engine::RectTransformTweens;
using engine::TransformTweens;
using engine::Vector2;
using engine::Vector3;

// Sets the ease only when one was chosen and hands the same tween back, so the calls that take an
// ease can return the result directly.
TweenArtKit::TweenPtr Eased(TweenArtKit::TweenPtr tween, Ease ease) {
    if (ease != Ease::Unset) tween->SetEase(ease);
    return tween;
}

}  // namespace

TweenArtKit::TweenPtr TweenArtKit::DOFadeR(engine::Graphic* target, float endAlpha, float duration) {
    return engine::GraphicTweens::Fade(target, endAlpha, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DORotateXYZ(engine::Transform* target, float x, float y, float z, float duration) {
    return TransformTweens::Rotate(target, {x, y, z}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOLocalRotateXYZ(engine::Transform* target, float x, float y, float z,
                                                    float duration) {
    return TransformTweens::LocalRotate(target, {x, y, z}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOLocalRotateY(engine::Transform* target, float y, float duration) {
    // The current x and z angles are read back and made part of the target, because the tween
    // takes all three angles.
    const Vector3 now = target->localEulerAngles();
    return TransformTweens::LocalRotate(target, {now.x, y, now.z}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveUI(RectTransform* target, const Vector2& position, float duration, Ease ease) {
    return Eased(RectTransformTweens::AnchorPos(target, position, duration), ease);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveUIX(RectTransform* target, float x, float duration) {
    // The tween covers both axes, so y is held at its present value. Another tween moving y on the
    // same rectangle would compete with this one.
    return RectTransformTweens::AnchorPos(target, {x, target->anchoredPosition().y}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveUIY(RectTransform* target, float y, float duration) {
    return RectTransformTweens::AnchorPos(target, {target->anchoredPosition().x, y}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveUIOffset(RectTransform* target, float offsetX, float offsetY, float duration) {
    // From (100, 40) an offset of (10, -5) gives the target (110, 35). Calls made during a running
    // move start from the position reached so far: a move of 50 from 100, followed by another 50
    // when the rectangle is at 120, aims at 170 and not at 200.
    const Vector2 now = target->anchoredPosition();
    return RectTransformTweens::AnchorPos(target, {now.x + offsetX, now.y + offsetY}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveUIOffsetX(RectTransform* target, float offsetX, float duration) {
    // The zero offset still makes the current y part of the target, so y is held and not left
    // free.
    return DOMoveUIOffset(target, offsetX, 0, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveUIOffsetY(RectTransform* target, float offsetY, float duration) {
    return DOMoveUIOffset(target, 0, offsetY, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveOffset(engine::Transform* target, const Vector3& offset, float duration) {
    // The offset is added in world space, so it follows the world axes however the object or its
    // parent is turned.
    return TransformTweens::Move(target, target->position() + offset, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveOffsetX(engine::Transform* target, float offset, float duration) {
    // The other two world axes get a zero offset and are thereby held at their present values; the
    // y and z forms work alike.
    return DOMoveOffset(target, {offset, 0, 0}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveOffsetY(engine::Transform* target, float offset, float duration) {
    return DOMoveOffset(target, {0, offset, 0}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveOffsetZ(engine::Transform* target, float offset, float duration) {
    return DOMoveOffset(target, {0, 0, offset}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveLOffset(engine::Transform* target, const Vector3& offset, float duration) {
    // The offset is added to the local position and so is measured in the parent's space. Under a
    // turned or scaled parent the same numbers give a different world move than DOMoveOffset.
    return TransformTweens::LocalMove(target, target->localPosition() + offset, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveLOffsetX(engine::Transform* target, float offset, float duration) {
    // As with the world forms, the two axes not named are tweened to the values they have now.
    return DOMoveLOffset(target, {offset, 0, 0}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveLOffsetY(engine::Transform* target, float offset, float duration) {
    return DOMoveLOffset(target, {0, offset, 0}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOMoveLOffsetZ(engine::Transform* target, float offset, float duration) {
    return DOMoveLOffset(target, {0, 0, offset}, duration);
}

TweenArtKit::TweenPtr TweenArtKit::DOWidth(RectTransform* target, float width, float duration, Ease ease) {
    // The width goes into the size delta as it is, and the height read here is tweened along with
    // it. Running DOWidth and DOHeight together on one rectangle makes both tweens write both
    // components.
    return Eased(RectTransformTweens::SizeDelta(target, {width, target->sizeDelta().y}, duration), ease);
}

TweenArtKit::TweenPtr TweenArtKit::DOHeight(RectTransform* target, float height, float duration, Ease ease) {
    return Eased(RectTransformTweens::SizeDelta(target, {target->sizeDelta().x, height}, duration), ease);
}

}  // namespace Qolibs
