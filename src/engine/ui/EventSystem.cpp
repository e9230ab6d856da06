#include "engine/ui/EventSystem.h"

#include "engine/ui/ExecuteEvents.h"

namespace engine {

bool EventSystem::ExecutePointerClick(GameObject* target) {
    PointerEventData eventData;
    eventData.eligibleForClick = true;
    eventData.clickCount = 1;
    eventData.SetPointerPress(target);
    return ExecuteEvents::Execute(target, eventData, ExecuteEvents::pointerClickHandler);
}

}  // namespace engine
