#pragma once
// Letter and line spacing for a text: every character (six vertices of the triangle stream)
// after the first of its line moves right by m_spacingX per character before it on the line,
// and every line after the first moves down by m_spacingY per line above it. A character whose
// left edge is at or left of its line's start begins a new line. The stream list is the
// instance's own, reused by every rebuild. Scripts reach every public member by name. Main
// thread only.
#include <vector>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class TextSpacing : public engine::BaseMeshEffect {
public:
    float m_spacingX = 0;
    float m_spacingY = 0;
    std::vector<engine::UIVertex> m_vertexList;

    void ModifyMesh(engine::VertexHelper& vertices) override;

    static const engine::FieldTable<TextSpacing>& Fields();
};

}  // namespace Qolibs
