#include "ui/mesh/CylinderComponent.h"

#include <cmath>

#include "engine/assets/ComponentFactory.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void CylinderComponent::Update() {
    if (!engine::Application::isPlaying()) return;
    transform().Rotate({0, static_cast<float>(Speed) * engine::Time::deltaTime(), 0});
}

void CylinderComponent::ModifyMesh(engine::VertexHelper& vertices) {
    // Radius 0 would put every vertex at NaN.
    if (!isActiveAndEnabled() || vertices.currentVertCount() == 0 || Radius == 0) return;
    for (int i = 0; i < vertices.currentVertCount(); ++i) {
        engine::UIVertex vertex = vertices.PopulateUIVertex(i);
        const float angle = vertex.position.x / Radius;
        vertex.position.x = Radius * std::sin(angle);
        vertex.position.z = -Radius * std::cos(angle);
        vertices.SetUIVertex(vertex, i);
    }
}

void CylinderComponent::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "CylinderComponent",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* cylinder = target.AddComponent<CylinderComponent>();
            if (!cylinder) return;
            cylinder->Speed = fields.value("Speed", cylinder->Speed);
            cylinder->Radius = fields.value("Radius", cylinder->Radius);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            const auto* cylinder = dynamic_cast<const CylinderComponent*>(&component);
            if (!cylinder) return std::nullopt;
            return nlohmann::json{{"Speed", cylinder->Speed}, {"Radius", cylinder->Radius}};
        });
}

}  // namespace Qolibs
