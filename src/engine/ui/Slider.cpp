/*
 * Holds a number within a range and moves two rectangles to show it. Changes to the value, the
 * range or the rounding meet in Set, which limits and stores the value, moves the anchors and then
 * raises the event. A new rectangle goes straight to UpdateVisuals, so it stands right before the
 * value next changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"

namespace engine {

void Slider::SetMinValue(float value) {
    mMinValue = value;
    // Setting the value to itself fits it to the new range: 0.2 under a new minimum of 0.5 becomes
    // 0.5, and the event is raised.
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
    // Keeps an empty range from dividing by zero.
    if (mMaxValue == mMinValue) return 0;
    return std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    // Works for a backwards range too: from 10 to 0, an input of 0.25 gives 7.5.
    SetValue(mMinValue + (mMaxValue - mMinValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    // A range set backwards still holds the value between its ends.
    float clamped = std::clamp(value, std::min(mMinValue, mMaxValue), std::max(mMinValue, mMaxValue));
    // Halves round to the even neighbour, as the platform rounds.
    if (mWholeNumbers) clamped = std::nearbyint(clamped);
    const bool changed = clamped != mValue;
    mValue = clamped;
    // A new range moves the value's place even when the value stays.
    UpdateVisuals();
    // Raised last, so handlers find the value stored and the anchors moved; one that sets the same
    // value again raises nothing more.
    if (changed && notify) mOnValueChanged.Invoke(mValue);
}

void Slider::SetFillRect(RectTransform* rect) {
    mFillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    mHandleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float at = normalizedValue();
    if (RectTransform* fill = mFillRect.get()) {
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({at, 1});
    }
    if (RectTransform* handle = mHandleRect.get()) {
        handle->SetAnchorMin({at, 0});
        handle->SetAnchorMax({at, 1});
    }
}

const FieldTable<Slider>& Slider::Fields() {
    // The range comes before the value, which it holds.
    static const auto table = FieldTable<Slider>()
                                  .Include(Selectable::Fields())
                                  .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
                                  .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
                                  .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
                                  .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
                                  .Reference("fillRect", &Slider::fillRect, &Slider::SetFillRect)
                                  .Reference("handleRect", &Slider::handleRect, &Slider::SetHandleRect);
    return table;
}

}  // namespace engine
