#pragma once
// An on/off switch. A left click flips it while it takes input (see Selectable); every change of
// isOn raises onValueChanged with the new value, once; SetIsOnWithoutNotify changes it silently.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return mIsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { mIsOn = on; }
    UIEvent<bool>& onValueChanged() { return mOnValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool mIsOn = true;
    UIEvent<bool> mOnValueChanged;
};

}  // namespace engine
