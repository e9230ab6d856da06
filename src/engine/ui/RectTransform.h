#pragma once
// The layout rectangle of an interface object, kept as the plain values layout code reads back.
// The object's Transform still carries its rotation and scale.
#include "engine/scene/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform final : public Component {
public:
    const Vector2& anchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) { mAnchoredPosition = position; }
    const Vector2& sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(const Vector2& size) { mSizeDelta = size; }
    const Vector2& pivot() const { return mPivot; }
    void SetPivot(const Vector2& pivot) { mPivot = pivot; }
    // Anchors never stretch here, so the rectangle is the size itself.
    Rect rect() const { return {0, 0, mSizeDelta.x, mSizeDelta.y}; }

private:
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100, 100};
    Vector2 mPivot{0.5f, 0.5f};
};

}  // namespace engine
