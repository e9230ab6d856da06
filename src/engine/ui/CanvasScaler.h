#pragma once
// How the interface scales with the screen: the resolution it was laid out for and how width and
// height are weighed. The canvas on the same object takes its scale factor from here.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

template <class>
class FieldTable;

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Component {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<CanvasScaler>& Fields();
    ScaleMode uiScaleMode() const { return mScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { mScaleMode = mode; }
    const Vector2& referenceResolution() const { return mReferenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { mReferenceResolution = resolution; }
    ScreenMatchMode screenMatchMode() const { return mScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { mScreenMatchMode = mode; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return mMatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { mMatchWidthOrHeight = match; }
    // The factor of the constant pixel size mode.
    float scaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float factor) { mScaleFactor = factor; }
    // Sprites of this many pixels per unit show one pixel per canvas unit.
    float referencePixelsPerUnit() const { return mReferencePixelsPerUnit; }

    // The canvas scale for a screen (or camera) of that size in pixels. Matching width or height
    // blends the two ratios logarithmically; physical size counts as constant pixel size, since
    // a headless screen has no DPI.
    float ScaleFactorFor(const Vector2& screenSize) const;

private:
    ScaleMode mScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 mReferenceResolution{800, 600};
    ScreenMatchMode mScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatchWidthOrHeight = 0;
    float mScaleFactor = 1;
    float mReferencePixelsPerUnit = 100;
};

}  // namespace engine
