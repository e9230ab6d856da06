/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, set positions and its own
 * leftover velocity. UpdateBounds measures both boxes in the view's space, and CalculateOffset
 * uses them to tell how far the content is from closing a gap at an edge, so the bounds must be
 * fresh before it is asked. The pointer handlers place the content at once, while LateUpdate does
 * the springing, gliding and velocity tracking. LateUpdate also compares with the values kept by
 * UpdatePrevData and raises the change event, whatever caused the move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/SmoothDamp.h"
#include "engine/runtime/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {

// Axis 0 is x and any other value y, which lets the loops below treat both axes alike. This
// overload gives a reference, so it can be assigned through.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretching` past the edge of a view `viewSize` long moves: less
// and less the further it goes, never a whole view.
float RubberDelta(float overStretching, float viewSize) {
    // For a view of 100, a pull of 100 gives 1 - 1 / 1.55, about 35 units, and a pull of 500 only
    // about 73. The sign of the pull is put back on the next line.
    const float pulled = 1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1);
    return pulled * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() {
    RectTransform* viewport = mViewport.get();
    return viewport != nullptr ? viewport : gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* content = mContent.get();
    RectTransform* viewed = viewRect();
    if (content == nullptr || viewed == nullptr) {
        // Empty bounds make both normalised positions read 0 and leave no offset to correct.
        mViewBounds = {};
        mContentBounds = {};
        return;
    }
    RectTransform& view = *viewed;
    const Rect viewRectangle = view.rect();
    mViewBounds = {viewRectangle.min(), viewRectangle.max()};
    // Starts inside out, so that the first corner replaces both ends.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-min.x, -min.y};
    // Going through world space takes in the content's own scale and turn; the result is the
    // upright box around its four corners in the view's space.
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = view.InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    // Content smaller than the view is taken as big as the view, grown about its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(mViewBounds.size(), axis) - (At(max, axis) - At(min, axis));
        if (excess <= 0) continue;
        // With a view of 200, content of 120 and pivot 1, all 80 units of excess go to the min
        // side; pivot 0.5 puts 40 on each side.
        At(min, axis) -= excess * At(content->pivot(), axis);
        At(max, axis) += excess * (1 - At(content->pivot(), axis));
    }
    mContentBounds = {min, max};
}

// A gap at the min side gives a negative offset, one at the max side a positive one. With the view
// at 0 to 100, content at -50 to 150 and a delta of 70, the content would start at 20, so the
// offset is -20. UpdateBounds makes the content at least as long as the view, so closing one gap
// does not open another.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (mMovementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? mHorizontal : mVertical)) continue;
        const float minOffset = At(mViewBounds.min, axis) - (At(mContentBounds.min, axis) + At(delta, axis));
        const float maxOffset = At(mViewBounds.max, axis) - (At(mContentBounds.max, axis) + At(delta, axis));
        // The small tolerance keeps rounding leftovers from counting as a gap, which would have
        // LateUpdate correcting a resting content every frame.
        if (minOffset < -0.001f) {
            At(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            At(offset, axis) = maxOffset;
        }
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, whatever the caller asks for. The
// bounds are measured again after a move, since LateUpdate compares them with the previous ones.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = mContent.get();
    if (content == nullptr || viewRect() == nullptr) return;
    if (!mHorizontal) position.x = content->anchoredPosition().x;
    if (!mVertical) position.y = content->anchoredPosition().y;
    if (position == content->anchoredPosition()) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = At(mContentBounds.size(), axis);
    const float viewSize = At(mViewBounds.size(), axis);
    const float viewMin = At(mViewBounds.min, axis);
    const float contentMin = At(mContentBounds.min, axis);
    // Also keeps the division below from meeting a zero or negative difference.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    // With the view at 0 to 100 and content at -50 to 150 this is 50 / 100 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The inverse of NormalizedPosition: with the view at 0 to 100 and content at -50 to 150, a value
// of 0.25 wants the content's min at -25, so it moves by 25. The value is not limited to 0 to 1,
// and the axis moves even when dragging along it is off. The change event is left to LateUpdate.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = mContent.get();
    if (content == nullptr) return;
    UpdateBounds();
    const float hidden = At(mContentBounds.size(), axis) - At(mViewBounds.size(), axis);
    const float wantedMin = At(mViewBounds.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float moved = At(position, axis) + wantedMin - At(mContentBounds.min, axis);
    // A move of a hundredth of a unit or less is dropped, and the velocity then stays as it is.
    if (std::abs(At(position, axis) - moved) <= 0.01f) return;
    At(position, axis) = moved;
    content->SetAnchoredPosition(position);
    // Otherwise the glide would carry the content away from the place just set.
    mVelocity = {};
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    // The second call measures the bounds again, so it sees the move made by the first.
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }

float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }

// Uses the camera of the press for the whole drag, so the start and later points are comparable.
// On false, the output is left untouched.
bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) {
    RectTransform* view = viewRect();
    if (view == nullptr) return false;
    const auto point = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                                eventData.pressEventCamera());
    if (!point) return false;
    local = *point;
    return true;
}

// Stops a glide as soon as a drag becomes possible, before one has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) mVelocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !mContent) return;
    UpdateBounds();
    if (!LocalCursor(eventData, mPointerStartLocalCursor)) return;
    mContentStartPosition = mContent->anchoredPosition();
    // Set last, so a begin that failed above leaves OnDrag with nothing to do.
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!mDragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !mContent)
        return;
    Vector2 cursor;
    if (!LocalCursor(eventData, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the rubber effect does not
    // pile up. The cursor is in the view's space, which does not move with the content.
    Vector2 position = mContentStartPosition + (cursor - mPointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - mContent->anchoredPosition());
    // This puts the content exactly at the edge, which is the whole answer for clamped movement.
    // Elastic movement then gives back a reduced pull: 40 units past the lower edge of a view of
    // 100 has offset -40 and ends about 18 past it.
    position += offset;
    if (mMovementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(mViewBounds.size(), axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity is kept, and LateUpdate goes on from it.
    if (eventData.button == PointerEventData::InputButton::Left) mDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !mContent) return;
    UpdateBounds();
    // The wheel turned up shows what lies above: the content goes down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A view that scrolls along one axis takes the stronger of the two wheel directions: a delta
    // of (3, -1) on a vertical view becomes (0, 3).
    if (mVertical && !mHorizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (mHorizontal && !mVertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = mContent->anchoredPosition() + delta * mScrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (mMovementType == MovementType::Clamped) position += CalculateOffset(position - mContent->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// Without this, a drag or glide cut off by disabling would resume on enabling.
void ScrollRect::OnDisable() {
    mDragging = false;
    mVelocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = mContent.get();
    if (content == nullptr) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // A dragged content is left to the pointer, and a frame without elapsed time moves nothing.
    if (!mDragging && (offset != Vector2{} || mVelocity != Vector2{}) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(mVelocity, axis);
            // Springing back goes before inertia on an axis past its edge. The target is the place
            // where the gap is closed, and the speed is carried from frame to frame.
            if (mMovementType == MovementType::Elastic && At(offset, axis) != 0) {
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, mElasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
            } else if (mInertia) {
                // Raising the rate to the elapsed time makes the slowing independent of the frame
                // rate: at 0.135, two half-second steps each leave about 0.367, together 0.135.
                speed *= std::pow(mDecelerationRate, dt);
                // Below one unit per second the content counts as at rest, as the decay alone
                // would never reach zero.
                if (std::abs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (mMovementType == MovementType::Clamped) {
            // The step may have crossed an edge, so the whole move is checked again from the
            // present position.
            const Vector2 back = CalculateOffset(position - content->anchoredPosition());
            position += back;
        }
        SetContentAnchoredPosition(position);
    }
    if (mDragging && mInertia && dt > 0) {
        // Must run before UpdatePrevData, which would make the difference zero. The blend evens
        // out jerky pointer steps: at a dt of 0.02 the weight is 0.2, so going from rest to 500
        // units per second gives 100 after one frame.
        const Vector2 moved = (content->anchoredPosition() - mPrevPosition) / dt;
        mVelocity = Vector2::Lerp(mVelocity, moved, std::min(1.0f, dt * 10));
    }
    // The first pass only records the state, with no event, as there is nothing to compare with.
    if (!mHasPrevData || mViewBounds != mPrevViewBounds || mContentBounds != mPrevContentBounds ||
        content->anchoredPosition() != mPrevPosition) {
        const bool first = !mHasPrevData;
        // Recorded before the event, so that a move made by a listener still differs from the kept
        // values in the next LateUpdate.
        UpdatePrevData();
        if (!first) mOnValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    mPrevPosition = mContent ? mContent->anchoredPosition() : Vector2{};
    mPrevViewBounds = mViewBounds;
    mPrevContentBounds = mContentBounds;
    mHasPrevData = true;
}

// Built once, on the first call. The plain settings go through their getters and setters, while
// content and viewport are bound directly to the weak members. The velocity and the drag state are
// not in the table.
const FieldTable<ScrollRect>& ScrollRect::Fields() {
    static const auto table =
        FieldTable<ScrollRect>()
            .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
            .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
            .Property("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
            .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
            .Property("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
            .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate)
            .Property("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::SetScrollSensitivity)
            .Reference("content", &ScrollRect::mContent)
            .Reference("viewport", &ScrollRect::mViewport);
    return table;
}

}  // namespace engine
