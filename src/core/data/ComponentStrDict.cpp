#include "core/data/ComponentStrDict.h"

#include "core/data/SerializableDictionaryJson.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

std::optional<std::string> ComponentStrDict::GetDictValue(const std::string& key) const {
    if (const std::string* value = m_serialDict.m_srcDict.Find(key)) return *value;
    return std::nullopt;
}

void ComponentStrDict::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "ComponentStrDict",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* component = target.AddComponent<ComponentStrDict>();
            if (component && fields.contains("m_serialDict")) ReadStoredDictionary(fields.at("m_serialDict"), component->m_serialDict);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            auto* dict = dynamic_cast<ComponentStrDict*>(&component);
            if (!dict) return std::nullopt;
            return nlohmann::json{{"m_serialDict", WriteStoredDictionary(dict->m_serialDict)}};
        });
}

}  // namespace Qolibs
