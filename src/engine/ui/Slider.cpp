#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    mMinValue = value;
    Set(mValue, true);
}

void Slider::SetMaxValue(float value) {
    mMaxValue = value;
    Set(mValue, true);
}

void Slider::SetWholeNumbers(bool whole) {
    mWholeNumbers = whole;
    Set(mValue, true);
}

float Slider::normalizedValue() const {
    if (mMaxValue == mMinValue) return 0;
    return std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(mMinValue + (mMaxValue - mMinValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    // A range set backwards still holds the value between its ends.
    float clamped = std::clamp(value, std::min(mMinValue, mMaxValue), std::max(mMinValue, mMaxValue));
    // Halves round to the even neighbour, as the platform rounds.
    if (mWholeNumbers) clamped = std::nearbyint(clamped);
    if (clamped == mValue) return;
    mValue = clamped;
    if (notify) mOnValueChanged.Invoke(mValue);
}

}  // namespace engine
