#pragma once
// A value within a range. The value is kept inside [minValue, maxValue] and rounded to a whole
// number while wholeNumbers is on; a change raises onValueChanged with the new value, once.
// The normalised value runs 0 to 1 over the range (0 for an empty range). Main thread only.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider final : public Selectable {
public:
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

private:
    void Set(float value, bool notify);

    float mMinValue = 0;
    float mMaxValue = 1;
    bool mWholeNumbers = false;
    float mValue = 0;
    UIEvent<float> mOnValueChanged;
};

}  // namespace engine
