#pragma once
// An outline for a text or an image, drawn by the outline shader: every triangle of the
// graphic's mesh grows by OutlineWidth (in the graphic's local units) on each side, its first
// texture coordinates growing in proportion, and carries its unenlarged texture rectangle in the
// second (minimum) and third (maximum) texture coordinates. InCline shears it (the top edge of a
// text's glyphs moves right, the bottom edge left). The graphic gets a material of its own over
// the outline shader; without that shader it keeps its material (logged). The canvas must pass
// texture coordinates 1 and 2 on: they are added to the graphic's canvas as soon as there is
// one, tried again each frame until then. All instances share one vertex list (main thread
// only). Scripts reach every public member by name.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class OutlineComponent : public engine::BaseMeshEffect {
public:
    static constexpr const char* kShaderName = "Vornek/UI/OutlineExShader";

    engine::Color OutlineColor{1, 1, 1, 1};
    std::int32_t OutlineWidth = 0;
    bool m_IsImg = false;
    std::int32_t InCline = 0;
    float GlowIntensity = 1;
    static std::vector<engine::UIVertex>& vertexList();
    bool canvasInit = false;

    void SetShader();
    void SetShaderChannels();
    void SetParams();
    // The graphic rebuilds its mesh.
    void Refresh();
    void ModifyMesh(engine::VertexHelper& vertices) override;

    static const engine::FieldTable<OutlineComponent>& Fields();

protected:
    void Awake() override;
    void Update() override;

private:
    // Creation set the material up from the defaults; a template's values replace them.
    void ApplyFields();
    void Process(std::vector<engine::UIVertex>& stream) const;
};

}  // namespace Qolibs
