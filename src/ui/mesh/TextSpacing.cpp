#include "ui/mesh/TextSpacing.h"

#include <algorithm>

#include "engine/assets/ComponentFactory.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

namespace {

constexpr std::size_t kCharacter = 6;

float LeftEdge(const engine::UIVertex* character) {
    float left = character[0].position.x;
    for (std::size_t k = 1; k < kCharacter; ++k) left = std::min(left, character[k].position.x);
    return left;
}

}  // namespace

void TextSpacing::ModifyMesh(engine::VertexHelper& vertices) {
    if ((m_spacingX == 0 && m_spacingY == 0) || !isActiveAndEnabled() || vertices.currentVertCount() == 0) return;
    vertices.GetUIVertexStream(m_vertexList);
    if (m_vertexList.size() < kCharacter) return;

    float lineStart = LeftEdge(m_vertexList.data());
    int line = 1;
    int column = 2;
    for (std::size_t first = kCharacter; first + kCharacter <= m_vertexList.size(); first += kCharacter) {
        engine::UIVertex* character = &m_vertexList[first];
        const float left = LeftEdge(character);
        if (left <= lineStart) {
            lineStart = left;
            ++line;
            column = 1;
        }
        for (std::size_t k = 0; k < kCharacter; ++k) {
            character[k].position.x += m_spacingX * static_cast<float>(column - 1);
            character[k].position.y -= m_spacingY * static_cast<float>(line - 1);
        }
        ++column;
    }
    vertices.Clear();
    vertices.AddUIVertexTriangleStream(m_vertexList);
}

void TextSpacing::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "TextSpacing",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* spacing = target.AddComponent<TextSpacing>();
            if (!spacing) return;
            spacing->m_spacingX = fields.value("m_spacingX", spacing->m_spacingX);
            spacing->m_spacingY = fields.value("m_spacingY", spacing->m_spacingY);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            const auto* spacing = dynamic_cast<const TextSpacing*>(&component);
            if (!spacing) return std::nullopt;
            return nlohmann::json{{"m_spacingX", spacing->m_spacingX}, {"m_spacingY", spacing->m_spacingY}};
        });
}

}  // namespace Qolibs
