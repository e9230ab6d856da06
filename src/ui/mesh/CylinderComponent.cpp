/*
 * Bends a flat mesh into a cylinder when the graphic builds its vertices, and turns the whole
 * element each frame through its transform, so spinning needs no mesh rebuild.
 */
#include "ui/mesh/CylinderComponent.h"

#include <cmath>

#include "engine/assets/FieldTable.h"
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
    // The vertex is a copy and must be written back. With Radius 100, x = 0 goes to (0, y, -100)
    // and x = 157.08, a quarter turn, to (100, y, 0).
    for (int i = 0; i < vertices.currentVertCount(); ++i) {
        engine::UIVertex vertex = vertices.PopulateUIVertex(i);
        const float angle = vertex.position.x / Radius;
        vertex.position.x = Radius * std::sin(angle);
        vertex.position.z = -Radius * std::cos(angle);
        vertices.SetUIVertex(vertex, i);
    }
}

const engine::FieldTable<CylinderComponent>& CylinderComponent::Fields() {
    static const auto table = engine::FieldTable<CylinderComponent>()
                                  .Value("Speed", &CylinderComponent::Speed)
                                  .Value("Radius", &CylinderComponent::Radius);
    return table;
}

}  // namespace Qolibs
