#pragma once
// A renderer that draws a shared (skinned) mesh with at most `quality` bones per vertex (Auto: as
// the quality settings say); skinning itself is not simulated. Main thread only.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class>
class FieldTable;

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

class SkinnedMeshRenderer final : public Renderer {
public:
    // The fields templates set, write back and copy: the mesh by asset path.
    static const FieldTable<SkinnedMeshRenderer>& Fields();
    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }
    SkinQuality quality() const { return mQuality; }
    void SetQuality(SkinQuality quality) { mQuality = quality; }
    // Writes the current pose into `mesh` as plain geometry (vertices, sub-mesh triangles,
    // normals, texture coordinates, bounds; no bone data). Nothing skins here, so the pose is the
    // shared mesh as it stands; without one, `mesh` is left empty.
    void BakeMesh(Mesh& mesh) const;

private:
    std::shared_ptr<Mesh> mMesh;
    SkinQuality mQuality = SkinQuality::Auto;
};

}  // namespace engine
