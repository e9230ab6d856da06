#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

bool EventSystem::ExecutePointerClick(GameObject* target) {
    if (target == nullptr || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    // A handler may add or destroy components, so the targets are fixed and watched first.
    std::vector<Weak<Component>> handlers;
    for (Component* component : target->GetComponents<Component>()) {
        if (dynamic_cast<IPointerClickHandler*>(component) != nullptr) handlers.emplace_back(component);
    }
    bool called = false;
    for (const Weak<Component>& handler : handlers) {
        Component* component = handler.get();
        if (component == nullptr || component->IsDestroyed()) continue;
        auto* behaviour = dynamic_cast<MonoBehaviour*>(component);
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
        called = true;
        try {
            dynamic_cast<IPointerClickHandler*>(component)->OnPointerClick();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    return called;
}

}  // namespace engine
