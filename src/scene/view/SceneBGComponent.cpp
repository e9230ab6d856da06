#include "scene/view/SceneBGComponent.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void SceneBGComponent::Start() { originPosition = transform().localPosition(); }

void SceneBGComponent::SetStart(bool isStart, float amplitude) {
    shake = amplitude;
    if (isStart) {
        isEnable = true;
    } else {
        transform().SetLocalPosition(originPosition);
    }
}

void SceneBGComponent::Update() {
    if (!isEnable) return;
    const float x = originPosition.x + engine::Random::Range(-shake, shake);
    const float y = originPosition.y + engine::Random::Range(-shake, shake);
    transform().SetLocalPosition({x, y, originPosition.z});
}

void SceneBGComponent::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "SceneBGComponent",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* bg = target.AddComponent<SceneBGComponent>();
            if (bg == nullptr) return;
            bg->isEnable = fields.value("isEnable", bg->isEnable);
            bg->shake = fields.value("shake", bg->shake);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            const auto* bg = dynamic_cast<const SceneBGComponent*>(&component);
            if (bg == nullptr) return std::nullopt;
            return nlohmann::json{{"isEnable", bg->isEnable}, {"shake", bg->shake}};
        });
}

}  // namespace Qolibs
