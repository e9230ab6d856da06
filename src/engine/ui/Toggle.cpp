/*
 * Funnels clicks and both setters into Set, which stores the value, shows or hides the graphic,
 * has the group turn its other toggles off, and raises the event last. Turning off is not reported
 * to the group, so the group's calls back into Set end there. The group's list has to agree with
 * mGroup, so SetGroup and OnDestroy both unregister.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Graphic* Toggle::graphic() const { return static_cast<Graphic*>(mGraphic.get()); }

void Toggle::SetGraphic(Graphic* graphic) {
    mGraphic = graphic;
    ShowGraphic();
}

ToggleGroup* Toggle::group() const { return static_cast<ToggleGroup*>(mGroup.get()); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = this->group()) old->UnregisterToggle(*this);
    mGroup = group;
    if (group != nullptr) group->RegisterToggle(*this);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    const ToggleGroup* own = group();
    // Only clicks are held to this: SetIsOn(false) has to work regardless, as the group turns its
    // other toggles off with it.
    if (mIsOn && own != nullptr && !own->allowSwitchOff()) return;
    SetIsOn(!mIsOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* own = group()) own->UnregisterToggle(*this);
    Selectable::OnDestroy();
}

void Toggle::Set(bool on, bool notify) {
    if (mIsOn == on) return;
    // Stored before the group is told, so handlers of the toggles being turned off already see
    // this one on.
    mIsOn = on;
    ShowGraphic();
    if (on) {
        if (ToggleGroup* own = group()) own->NotifyToggleOn(*this);
    }
    // The group's other toggles may have destroyed this one through their handlers.
    if (notify && !IsDestroyed()) mOnValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* shown = graphic()) shown->SetEnabled(mIsOn);
}

const FieldTable<Toggle>& Toggle::Fields() {
    // isOn is written through the silent setter, so filling a toggle from a template raises no
    // event of its own.
    static const auto table = FieldTable<Toggle>()
                                  .Include(Selectable::Fields())
                                  .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
                                  .Reference("graphic", &Toggle::graphic, &Toggle::SetGraphic)
                                  .Reference("group", &Toggle::group, &Toggle::SetGroup);
    return table;
}

}  // namespace engine
