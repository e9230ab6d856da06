#include "engine/lua/LuaGameObject.h"

#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LuaGameObject::Register() {
    const engine::LuaModuleScope scope("qo_engine");
    LuaRegistry::Instance()
        .Class<LuaGameObject>("Engine.GameObject")
        .Alive([](const LuaGameObject* object) { return object->IsAlive(); })
        // Engine.GameObject(name): a new root object in the scene, which owns it.
        .Constructor<std::string>()
        .Property("name", &LuaGameObject::name)
        .Property(
            "tag", [](LuaGameObject* object) { return object->get()->tag(); },
            [](LuaGameObject* object, std::string tag) { object->get()->SetTag(std::move(tag)); })
        .Method("GetInstanceID", &LuaGameObject::GetInstanceID)
        .Property("activeSelf", &LuaGameObject::activeSelf)
        .Method("SetActive", &LuaGameObject::SetActive)
        .Property("transform",
                  [](LuaGameObject* object) {
                      Transform& transform = object->get()->transform();
                      const char* type = dynamic_cast<RectTransform*>(&transform) ? "RectTransform" : "Transform";
                      return LuaFoundComponent{LuaComponentTypes::Find(type), &transform};
                  })
        // nil for a type name scripts cannot reach or a component the object lacks.
        .Method("GetComponent", [](LuaGameObject* object, std::string typeName) {
            const LuaComponentTypes::Type* type = LuaComponentTypes::Find(typeName);
            return LuaFoundComponent{type, type ? type->find(*object->get()) : nullptr};
        });
}

}  // namespace engine
