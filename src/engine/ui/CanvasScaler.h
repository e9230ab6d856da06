#pragma once
// How the interface scales with the screen: the resolution it was laid out for and how width and
// height are weighed, kept as plain values.
#include "engine/scene/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode() const { return mScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { mScaleMode = mode; }
    const Vector2& referenceResolution() const { return mReferenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { mReferenceResolution = resolution; }
    ScreenMatchMode screenMatchMode() const { return mScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { mScreenMatchMode = mode; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return mMatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { mMatchWidthOrHeight = match; }

private:
    ScaleMode mScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 mReferenceResolution{800, 600};
    ScreenMatchMode mScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatchWidthOrHeight = 0;
};

}  // namespace engine
