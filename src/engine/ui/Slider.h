#pragma once
// A value within a range. The value is kept inside [minValue, maxValue] and rounded to a whole
// number while wholeNumbers is on; a change raises onValueChanged with the new value, once.
// The normalised value runs 0 to 1 over the range (0 for an empty range). The fill rectangle
// stretches from the left edge to the value and the handle rectangle stands at it (their anchors
// follow every change, left to right); both are held weakly. Main thread only.
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class>
class FieldTable;

class Slider final : public Selectable {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Slider>& Fields();

    float minValue() const { return mMinValue; }
    void SetMinValue(float value);
    float maxValue() const { return mMaxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);
    float value() const { return mValue; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    UIEvent<float>& onValueChanged() { return mOnValueChanged; }

    RectTransform* fillRect() const { return mFillRect.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return mHandleRect.get(); }
    void SetHandleRect(RectTransform* rect);

private:
    void Set(float value, bool notify);
    void UpdateVisuals();

    float mMinValue = 0;
    float mMaxValue = 1;
    bool mWholeNumbers = false;
    float mValue = 0;
    Weak<RectTransform> mFillRect;
    Weak<RectTransform> mHandleRect;
    UIEvent<float> mOnValueChanged;
};

}  // namespace engine
