#include "engine/lua/LuaGameObject.h"

#include "engine/lua/LuaRegistry.h"

namespace engine {

void LuaGameObject::Register() {
    LuaRegistry::Instance()
        .Class<LuaGameObject>("Engine.GameObject")
        .Alive([](const LuaGameObject* object) { return object->IsAlive(); })
        .Property("name", &LuaGameObject::name)
        .Method("GetInstanceID", &LuaGameObject::GetInstanceID)
        .Property("activeSelf", &LuaGameObject::activeSelf)
        .Method("SetActive", &LuaGameObject::SetActive);
}

}  // namespace engine
