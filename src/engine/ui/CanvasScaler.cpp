/*
 * Turns a screen size into one canvas scale: the fixed factor, or a choice or blend of the width
 * and height ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/FieldTable.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(const Vector2& screenSize) const {
    if (mScaleMode != ScaleMode::ScaleWithScreenSize) return mScaleFactor;
    // A zero or negative size would break the divisions or the logarithms below, so the fixed
    // factor stands in.
    if (mReferenceResolution.x <= 0 || mReferenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return mScaleFactor;
    }
    const float widthRatio = screenSize.x / mReferenceResolution.x;
    const float heightRatio = screenSize.y / mReferenceResolution.y;
    switch (mScreenMatchMode) {
        case ScreenMatchMode::Expand:
            // A 1600x600 screen against 800x600 gives ratios 2 and 1: Expand takes 1, Shrink takes
            // 2.
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(mMatchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 have logarithms 1 and -1; their middle, 0, gives scale 1,
    // where a linear blend would give 1.25.
    return std::exp2(std::lerp(std::log2(widthRatio), std::log2(heightRatio), match));
}

const FieldTable<CanvasScaler>& CanvasScaler::Fields() {
    static const auto table =
        FieldTable<CanvasScaler>()
            .Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
            .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
            .Property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::SetScreenMatchMode)
            .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
            .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor);
    return table;
}

}  // namespace engine
