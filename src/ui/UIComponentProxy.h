#pragma once
// Gives any scene object one click action: the proxy is the object's click handler and calls the
// action it holds.
#include <functional>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

class UIComponentProxy final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    // The object's proxy, added when it has none.
    static UIComponentProxy* Get(engine::GameObject* obj);
    // The proxy of the object takes the action, replacing an earlier one; a missing object logs
    // the warning "obj is nil".
    static void AddListener(engine::GameObject* obj, std::function<void()> callback);
    // Kept for the quit sequence; proxies go with their objects, so there is nothing to clear.
    static void RemoveAllListeners() {}

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    std::function<void()> m_clickCall;
};

}  // namespace Qolibs
