/*
 * Turns a left click into the onClick event and then into messages to the targets that content
 * names. Click sends a pointer click to the button's object through the event system, so it passes
 * the same checks in OnPointerClick as a player's click.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/scene/SendMessage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Button::Click() { return EventSystem::ExecutePointerClick(gameObject()); }

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Copied first: a listener may destroy the button, whose members are not touched after.
    const auto targets = mClickTargets;
    const auto handlers = mClickHandlers;
    mOnClick.Invoke();
    // The shorter list sets the count: with three targets and two handlers, the third target gets
    // no message.
    for (size_t i = 0; i < std::min(targets.size(), handlers.size()); ++i) {
        if (GameObject* target = targets[i].get()) SendMessageTo(*target, handlers[i], std::string());
    }
}

const FieldTable<Button>& Button::Fields() {
    static const auto table = FieldTable<Button>()
                                  .Include(Selectable::Fields())
                                  .ReferenceList("onClickTargets", &Button::mClickTargets)
                                  .Value("onClickHandlers", &Button::mClickHandlers);
    return table;
}

}  // namespace engine
