#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (mIsOn == on) return;
    mIsOn = on;
    mOnValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left && IsInteractable()) SetIsOn(!mIsOn);
}

}  // namespace engine
