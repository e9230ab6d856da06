#include "scene/view/FlipCameraComponent.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void FlipCameraComponent::Awake() { camera = gameObject()->GetComponent<engine::Camera>(); }

void FlipCameraComponent::OnPreCull() {
    engine::Camera* own = camera.get();
    if (own == nullptr) return;
    own->ResetWorldToCameraMatrix();
    own->ResetProjectionMatrix();
    const glm::vec3 flip(flipHorizontal ? -1.0f : 1.0f, flipVertical ? -1.0f : 1.0f, 1.0f);
    own->SetProjectionMatrix(engine::Matrix4x4(own->projectionMatrix().m * glm::scale(glm::mat4(1.0f), flip)));
}

void FlipCameraComponent::OnPreRender() { engine::Graphics::SetInvertCulling(flipHorizontal || flipVertical); }

void FlipCameraComponent::OnPostRender() { engine::Graphics::SetInvertCulling(false); }

void FlipCameraComponent::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "FlipCameraComponent",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* flip = target.AddComponent<FlipCameraComponent>();
            if (flip == nullptr) return;
            flip->flipHorizontal = fields.value("flipHorizontal", false);
            flip->flipVertical = fields.value("flipVertical", false);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            const auto* flip = dynamic_cast<const FlipCameraComponent*>(&component);
            if (flip == nullptr) return std::nullopt;
            return nlohmann::json{{"flipHorizontal", flip->flipHorizontal}, {"flipVertical", flip->flipVertical}};
        });
}

}  // namespace Qolibs
