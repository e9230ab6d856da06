/*
 * Keeps a rectangle's anchored position, local position and cached size in step, whichever of them
 * is changed. The setters store a new value and push it to the local position through
 * ApplyAnchoredPosition. A local position set from elsewhere comes back through PlacementChanged,
 * which solves for the anchored position instead. Changes that can alter the rectangle end in
 * DimensionsChanged, which drops the cached rectangle, tells the components and walks down the
 * child rectangles. The mApplying flag keeps the two directions from feeding each other.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MemoCast.h"
#include "engine/scene/PlacementStamp.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* present = MemoCast<RectTransform>(&object.transform())) return *present;
    return *object.AddComponent<RectTransform>();
}

// The anchored position is kept and the reference under it moves, so the local position changes.
// Only the parent's rectangle is read for that, so it may run before the own cached rectangle is
// dropped.
void RectTransform::SetAnchorMin(const Vector2& anchor) {
    if (mAnchorMin == anchor) return;
    mAnchorMin = anchor;
    ApplyAnchoredPosition();
    DimensionsChanged();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    if (mAnchorMax == anchor) return;
    mAnchorMax = anchor;
    ApplyAnchoredPosition();
    DimensionsChanged();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    // A move changes neither the own size nor where the children sit inside the rectangle.
    if (mAnchoredPosition == position) return;
    mAnchoredPosition = position;
    ApplyAnchoredPosition();
}

// The reference does not depend on the size, so the pivot stays put and the rectangle grows around
// it: with pivot 0.5, going from 100 to 140 adds 20 on each side.
void RectTransform::SetSizeDelta(const Vector2& size) {
    if (mSizeDelta == size) return;
    mSizeDelta = size;
    ApplyAnchoredPosition();
    DimensionsChanged();
}

// With the anchors apart the pivot also picks the reference between them: for anchors 0 and 1,
// going from pivot 0.5 to 0 moves it from the parent's middle to its lower edge.
void RectTransform::SetPivot(const Vector2& pivot) {
    if (mPivot == pivot) return;
    mPivot = pivot;
    ApplyAnchoredPosition();
    DimensionsChanged();
}

const RectTransform* RectTransform::RectParent() const {
    // The class is final: its exact type is all a cast would look for.
    const Transform* up = parent();
    return up != nullptr && typeid(*up) == typeid(RectTransform) ? static_cast<const RectTransform*>(up) : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* up = RectParent();
    return up ? up->rect() : Rect{};
}

// Asks the parent for its rectangle first, which may recurse upwards. For a parent 800 wide,
// anchors 0.25 and 0.75 and a sizeDelta of -20, the width is 400 - 20 = 380, and pivot 0.5 puts x
// at -190. The size is not held above zero.
Rect RectTransform::rect() const {
    const std::uint64_t components = ComponentStamp::Current();
    if (mRectKnown && mRectComponents == components) return mRect;
    const Vector2 span = Vector2::Scale(parentRect().size(), mAnchorMax - mAnchorMin);
    const Vector2 size = span + mSizeDelta;
    mRect = {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
    mRectKnown = true;
    mRectComponents = components;
    return mRect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()},
            Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

// Solves size = span + sizeDelta for sizeDelta: under a parent 800 wide with anchors 0 and 1, a
// wanted width of 300 stores -500. The other axis keeps its value.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 span = Vector2::Scale(parentRect().size(), mAnchorMax - mAnchorMin);
    Vector2 delta = mSizeDelta;
    if (axis == Axis::Horizontal) {
        delta.x = size - span.x;
    } else {
        delta.y = size - span.y;
    }
    SetSizeDelta(delta);
}

// The move is taken before either setter runs, since offsetMin() reads both values they change.
// With pivot 0.5, size 100 and position 0, going from -50 to -30 gives size 80 and position 10, so
// the upper corner stays at 50.
void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 move = offset - offsetMin();
    SetSizeDelta(mSizeDelta - move);
    SetAnchoredPosition(mAnchoredPosition + Vector2::Scale(move, Vector2{1, 1} - mPivot));
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 move = offset - offsetMax();
    SetSizeDelta(mSizeDelta + move);
    SetAnchoredPosition(mAnchoredPosition + Vector2::Scale(move, mPivot));
}

// In the parent's local space. For a parent rectangle from -400 to 400, anchors 0.25 and 0.75 and
// pivot 0, the reference lies at -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = parentRect();
    const Vector2 anchor = mAnchorMin + Vector2::Scale(mAnchorMax - mAnchorMin, mPivot);
    return parent.position() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::ApplyAnchoredPosition() {
    const Vector2 local = AnchorReference() + mAnchoredPosition;
    // While this is set, PlacementChanged does not work the anchored position back out of the
    // local one, which would let rounding creep into the stored value.
    mApplying = true;
    SetLocalPosition({local.x, local.y, localPosition().z});
    mApplying = false;
    mAnchoredFrom = local;
    mAnchoredInLine = true;
}

void RectTransform::PlacementChanged() {
    CanvasUpdateRegistry::RectMoved();
    // A turn or a scale leaves the local x and y, and so the anchored position, as they were.
    if (mApplying || (mAnchoredInLine && localPosition().xy() == mAnchoredFrom)) return;
    mAnchoredFrom = localPosition().xy();
    mAnchoredPosition = mAnchoredFrom - AnchorReference();
    mAnchoredInLine = true;
}

void RectTransform::ParentReplaced(bool worldPositionStays) {
    if (worldPositionStays) {
        // The same local x and y hang from another reference now.
        mAnchoredInLine = false;
        // With the flag cleared, the unchanged local x and y no longer count as in line, and the
        // anchored position is worked out against the new parent.
        PlacementChanged();
    } else {
        ApplyAnchoredPosition();
    }
    // Needed in both cases, as stretched anchors take their span from the new parent.
    DimensionsChanged();
}

// The cached rectangle goes first, so that components and children asking for rect() below get the
// new one. The walk stops at a child with a plain transform, because rectangles under it measure
// against a zero-sized parent anyway.
void RectTransform::DimensionsChanged() {
    mRectKnown = false;
    // The local placement may stay as it was (a size change about fixed anchors): what follows
    // world boxes must still hear that this one changed.
    PlacementStamp::Bump();
    CanvasUpdateRegistry::RectMoved();
    for (Component* component : gameObject()->GetComponents<Component>()) {
        // A hook run earlier in this loop may have destroyed a later component.
        if (!component->IsDestroyed()) component->OnRectTransformDimensionsChange();
    }
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = MemoCast<RectTransform>(GetChild(i))) {
            // The child is placed against the new parent rectangle before its own components and
            // children hear of the change.
            child->ApplyAnchoredPosition();
            child->DimensionsChanged();
        }
    }
}

}  // namespace engine
