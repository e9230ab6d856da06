#pragma once
// The transform of an interface object: a rectangle laid out against the parent's rectangle.
// Anchors (0 to 1 of the parent's rectangle) give the reference the object hangs from; apart
// anchors stretch it with the parent. The size is the anchors' span plus sizeDelta; the pivot
// (0 to 1 of the own rectangle) sits at the anchor reference plus anchoredPosition, which
// drives the local position's x and y. A parent without a rectangle counts as a zero-sized one
// at its origin. It takes the plain transform's place when added (GameObject::AddComponent).
// Each change of its place or size tells the canvas update, whose clips may cover other graphics
// then. The rectangle is kept once worked out: every change of the own rectangle or of a parent's
// reaches this one through the parent's children walk, and the only change that does not (a plain
// transform above becoming a rectangle) comes with a component, which the component count marks.
// Main thread only.
#include <array>
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/CachedComponent.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

class ContentSizeFitter;

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The object's rectangle, made from its plain transform when it has none yet.
    static RectTransform& Of(GameObject& object);

    const Vector2& anchorMin() const { return mAnchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& anchorMax() const { return mAnchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    const Vector2& anchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(const Vector2& position);
    const Vector2& sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(const Vector2& size);
    const Vector2& pivot() const { return mPivot; }
    void SetPivot(const Vector2& pivot);
    // The lower-left and upper-right corners relative to their anchors. Setting one moves that
    // corner only: size and anchored position change together, the other corner stays.
    Vector2 offsetMin() const { return mAnchoredPosition - Vector2::Scale(mSizeDelta, mPivot); }
    void SetOffsetMin(const Vector2& offset);
    Vector2 offsetMax() const { return mAnchoredPosition + Vector2::Scale(mSizeDelta, Vector2{1, 1} - mPivot); }
    void SetOffsetMax(const Vector2& offset);

    // In local space, the pivot at the origin.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Changes sizeDelta so that the rectangle has this size along the axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's rectangle; zero-sized at the origin without a rectangle parent.
    Rect parentRect() const;

    // As Transform::SetLocalScale, whose hook this rectangle's own call runs directly: a scale
    // set through a rectangle, as an animating bar sets one every frame, reads no table of
    // virtual functions at the start of the object, a cache line of its own. Inline, so that a
    // caller that changes one axis of the scale it read hands the new scale over in registers:
    // read back from memory right after its parts were written one by one, it would wait for
    // the writes to drain.
    void SetLocalScale(const Vector3& scale) {
        if (AssignLocalScale(scale)) TurnedOrScaled();
    }

private:
    friend class CanvasUpdateRegistry;

    void PlacementChanged() override;
    // The local x and y, and so the anchored position, stay: only the canvas needs to hear it.
    void TurnedOrScaled() override { CanvasUpdateRegistry::RectMoved(); }
    void ParentReplaced(bool worldPositionStays) override;
    // The parent as a rectangle; nullptr for none or a plain transform.
    const RectTransform* RectParent() const;
    Vector2 AnchorReference() const;
    // Puts the local position where the anchored position says.
    void ApplyAnchoredPosition();
    // The rectangle changed: the own components hear it, child rectangles follow it.
    void DimensionsChanged();

    // What a move of the local placement reads comes first; a scale or a turn, which leaves the
    // anchored position alone, reads none of it (TurnedOrScaled).
    bool mApplying = false;
    bool mAnchoredInLine = false;
    // The local x and y the anchored position was last brought in line with; a rectangle that
    // has just taken a plain transform's place has none yet (mAnchoredInLine false).
    Vector2 mAnchoredFrom;
    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100, 100};
    Vector2 mPivot{0.5f, 0.5f};
    // The rectangle as last worked out, valid while mRectKnown and the component count stands at
    // mRectComponents.
    mutable Rect mRect;
    mutable bool mRectKnown = false;
    mutable std::uint64_t mRectComponents = 0;
    // In the canvas update's layout queue.
    bool mLayoutQueued = false;
    // The fitters on the object, which the layout step asks for at every queued change.
    CachedComponents<ContentSizeFitter> mFitters;
};

}  // namespace engine
