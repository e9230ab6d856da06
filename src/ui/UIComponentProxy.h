#pragma once
// Gives any scene object one click action: the proxy is the object's click handler and calls the
// action it holds. The button forms work on the button's object; removing through a button also
// clears the button's own click listeners. Main thread only.
#include <functional>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class Button;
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
    // The button's own click event is not touched.
    static void AddListener(engine::Button* button, std::function<void()> callback);
    // Clears the object's action; a missing object is ignored.
    static void RemoveListener(engine::GameObject* obj);
    static void RemoveListener(engine::Button* button);
    // Kept for the quit sequence; proxies go with their objects, so there is nothing to clear.
    static void RemoveAllListeners() {}

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    std::function<void()> m_clickCall;
};

}  // namespace Qolibs
