#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"

namespace engine {

const FieldTable<SkinnedMeshRenderer>& SkinnedMeshRenderer::Fields() {
    static const auto table = FieldTable<SkinnedMeshRenderer>()
                                  .Include(Renderer::Fields())
                                  .Property("sharedMesh", &SkinnedMeshRenderer::sharedMesh, &SkinnedMeshRenderer::SetSharedMesh);
    return table;
}

}  // namespace engine
