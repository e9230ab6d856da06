/*
 * Decides which components of an object may receive a notification; the templates in the header
 * call these checks before delivering.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

std::vector<Weak<Component>> ExecuteEvents::Receivers(GameObject* target, bool (*implements)(Component*)) {
    std::vector<Weak<Component>> receivers;
    // An empty list makes Execute report that no handler ran.
    if (target == nullptr || target->IsDestroyed()) return receivers;
    for (Component* component : target->GetComponents<Component>()) {
        if (implements(component) && Receives(component)) receivers.emplace_back(component);
    }
    return receivers;
}

// Called while collecting and again just before each delivery, because an earlier handler may have
// changed the answer.
bool ExecuteEvents::Receives(Component* component) {
    if (component->IsDestroyed() || !component->gameObject()->activeInHierarchy()) return false;
    auto* behaviour = dynamic_cast<MonoBehaviour*>(component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

void ExecuteEvents::Report(const std::exception& error) { Debug::LogException(error); }

}  // namespace engine
