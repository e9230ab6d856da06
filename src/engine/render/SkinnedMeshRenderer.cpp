/*
 * Copies the shared mesh's geometry into a caller's mesh, and lists the mesh and bone quality as
 * template fields after those of Renderer.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"

namespace engine {

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    const Mesh empty;
    // An empty mesh stands in for a missing one, so the target's old data is replaced either way.
    // The target must not be the shared mesh, whose triangles would be cleared before being read.
    const Mesh& pose = mMesh ? *mMesh : empty;
    mesh.SetVertices(pose.vertices());
    mesh.SetTriangles({});
    mesh.SetSubMeshCount(pose.subMeshCount());
    for (int i = 0; i < pose.subMeshCount(); ++i) mesh.SetTriangles(pose.GetTriangles(i), i);
    mesh.SetNormals(pose.normals());
    mesh.SetUV(pose.uv());
    mesh.SetBoneWeights({});
    mesh.SetBindposes({});
    mesh.RecalculateBounds();
}

const FieldTable<SkinnedMeshRenderer>& SkinnedMeshRenderer::Fields() {
    static const auto table = FieldTable<SkinnedMeshRenderer>()
                                  .Include(Renderer::Fields())
                                  .Property("sharedMesh", &SkinnedMeshRenderer::sharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
                                  .Property("quality", &SkinnedMeshRenderer::quality, &SkinnedMeshRenderer::SetQuality);
    return table;
}

}  // namespace engine
