#pragma once
// A view that the player drags or scrolls its content through. Bounds are taken in the viewport's
// space (the viewport defaults to the scroll view's own rectangle); content smaller than the view
// counts as the view's size, grown about its pivot. Movement: unrestricted, elastic (content
// dragged past the view's edge moves less the further it goes and springs back with the
// elasticity as smooth time) or clamped (never past the edge). After a drag the content keeps its
// velocity while inertia is on, slowing by the deceleration rate per second; StopMovement ends it.
// The normalised position per axis is (view min - content min) / (content size - view size), or,
// when the content fits, 1 if the view's min lies above the content's, else 0. LateUpdate moves
// the content, then raises onValueChanged with the normalised position once whenever the
// content or the bounds moved since the last raise. Time is unscaled. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class>
class FieldTable;

class ScrollRect final : public MonoBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<ScrollRect>& Fields();
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return mContent.get(); }
    void SetContent(RectTransform* content) { mContent = content; }
    RectTransform* viewport() const { return mViewport.get(); }
    void SetViewport(RectTransform* viewport) { mViewport = viewport; }
    bool horizontal() const { return mHorizontal; }
    void SetHorizontal(bool on) { mHorizontal = on; }
    bool vertical() const { return mVertical; }
    void SetVertical(bool on) { mVertical = on; }
    MovementType movementType() const { return mMovementType; }
    void SetMovementType(MovementType type) { mMovementType = type; }
    float elasticity() const { return mElasticity; }
    void SetElasticity(float seconds) { mElasticity = seconds; }
    bool inertia() const { return mInertia; }
    void SetInertia(bool on) { mInertia = on; }
    // The share of the velocity left after one second.
    float decelerationRate() const { return mDecelerationRate; }
    void SetDecelerationRate(float rate) { mDecelerationRate = rate; }
    float scrollSensitivity() const { return mScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { mScrollSensitivity = sensitivity; }
    // Content units per second.
    const Vector2& velocity() const { return mVelocity; }
    void SetVelocity(const Vector2& velocity) { mVelocity = velocity; }
    UIEvent<Vector2>& onValueChanged() { return mOnValueChanged; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void StopMovement() { mVelocity = {}; }

    // A copy's content and viewport are the copies of the original's when they lie in the copied tree.

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    // The viewport, else the scroll view's own rectangle; nullptr when it has neither, and then
    // nothing moves.
    RectTransform* viewRect();
    void UpdateBounds();
    // How far the content must move for the given extra move to leave no gap at the view's edges.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local);
    void UpdatePrevData();

    Weak<RectTransform> mContent;
    Weak<RectTransform> mViewport;
    bool mHorizontal = true;
    bool mVertical = true;
    MovementType mMovementType = MovementType::Elastic;
    float mElasticity = 0.1f;
    bool mInertia = true;
    float mDecelerationRate = 0.135f;
    float mScrollSensitivity = 1;
    Vector2 mVelocity;
    UIEvent<Vector2> mOnValueChanged;

    bool mDragging = false;
    Vector2 mPointerStartLocalCursor;
    Vector2 mContentStartPosition;
    Bounds mViewBounds;
    Bounds mContentBounds;
    Bounds mPrevViewBounds;
    Bounds mPrevContentBounds;
    Vector2 mPrevPosition;
    bool mHasPrevData = false;
};

}  // namespace engine
