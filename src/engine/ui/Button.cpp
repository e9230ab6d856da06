#include "engine/ui/Button.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Button::Click() { return EventSystem::ExecutePointerClick(gameObject()); }

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left && IsInteractable()) mOnClick.Invoke();
}

}  // namespace engine
