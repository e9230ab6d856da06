#pragma once
// The scene's input hub. A headless player has no pointer, so clicks come from
// ExecutePointerClick, which delivers one the way a player's click would arrive.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class GameObject;

class EventSystem final : public MonoBehaviour {
public:
    // Delivers a left-button click with a fresh pointer record to the object's click handlers
    // (see ExecuteEvents). Returns whether any handler was called.
    static bool ExecutePointerClick(GameObject* target);
};

}  // namespace engine
