#pragma once
// Sizes its rectangle to what the layout elements on its object ask for (their minimum or
// preferred size), per axis, in the layout step of the canvas update. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class>
class FieldTable;

class ContentSizeFitter final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<ContentSizeFitter>& Fields();
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return mHorizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return mVerticalFit; }
    void SetVerticalFit(FitMode mode);

    // The layout elements' answer for the object: the highest priority with an opinion (a
    // non-negative value) decides, the largest value among equals; 0 without any.
    static float GetMinSize(const GameObject& object, RectTransform::Axis axis);
    // Never below the minimum size.
    static float GetPreferredSize(const GameObject& object, RectTransform::Axis axis);

    // Applies the fit modes now; the canvas update's layout step calls it.
    void Fit();

protected:
    void OnEnable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void SetDirty();

    FitMode mHorizontalFit = FitMode::Unconstrained;
    FitMode mVerticalFit = FitMode::Unconstrained;
};

}  // namespace engine
