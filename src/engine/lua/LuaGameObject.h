#pragma once
// What a script holds of a scene object: a weak reference, so that a destroyed object reads as
// dead (IsNull) instead of pointing at freed memory.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"

namespace engine {

class LuaGameObject {
public:
    explicit LuaGameObject(GameObject* object) : mObject(object) {}
    // Makes a new root object of that name; the scene owns it, the wrapper only refers to it.
    explicit LuaGameObject(const std::string& name) : mObject(GameObject::Create(name)) {}

    GameObject* get() const { return mObject.get(); }
    bool IsAlive() const { return static_cast<bool>(mObject); }

    std::string name() const { return mObject->name(); }
    int GetInstanceID() const { return mObject->GetInstanceID(); }
    bool activeSelf() const { return mObject->activeSelf(); }
    void SetActive(bool active) { mObject->SetActive(active); }

    // Registers the class for the scripts as "Engine.GameObject".
    static void Register();

private:
    Weak<GameObject> mObject;
};

}  // namespace engine
