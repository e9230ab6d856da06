#include "engine/ui/Button.h"

#include "engine/ui/EventSystem.h"

namespace engine {

bool Button::Click() { return EventSystem::ExecutePointerClick(gameObject()); }

void Button::OnPointerClick(PointerEventData&) {
    if (mInteractable) mOnClick.Invoke();
}

}  // namespace engine
