#pragma once
// The scene's input hub. A headless player has no pointer, so clicks come from
// ExecutePointerClick, which delivers one the way a player's click would arrive.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class GameObject;

class EventSystem final : public MonoBehaviour {
public:
    // Calls OnPointerClick on every click handler of the object, in component order, when the
    // object is active in the hierarchy; handlers that are disabled behaviours are skipped. A
    // handler's exception is logged and the next handler still runs, as an input boundary does.
    // Returns whether any handler was called.
    static bool ExecutePointerClick(GameObject* target);
};

}  // namespace engine
