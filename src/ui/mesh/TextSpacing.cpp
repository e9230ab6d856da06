/*
 * Spreads the characters of a built text mesh by reading its triangle stream, shifting each group
 * of six vertices by its place in the text, and writing the stream back. Line breaks are inferred
 * from vertex positions alone.
 */
#include "ui/mesh/TextSpacing.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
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
    // The loop starts at the second character, as the first never moves. With m_spacingX 3, the
    // third character of a line has column 3 and moves right by 3 * 2 = 6.
    int column = 2;
    for (std::size_t first = kCharacter; first + kCharacter <= m_vertexList.size(); first += kCharacter) {
        engine::UIVertex* character = &m_vertexList[first];
        const float left = LeftEdge(character);
        // Both edges are positions from before the shift, so the added spacing can neither cause
        // nor hide a line break.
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

const engine::FieldTable<TextSpacing>& TextSpacing::Fields() {
    static const auto table = engine::FieldTable<TextSpacing>()
                                  .Value("m_spacingX", &TextSpacing::m_spacingX)
                                  .Value("m_spacingY", &TextSpacing::m_spacingY);
    return table;
}

}  // namespace Qolibs
