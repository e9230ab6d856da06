#pragma once
// Meshes drawn for one frame only, recorded as data: the mesh, its matrix, material and layer.
// A draw is seen for the rest of the frame it was made in; the next frame's first draw or read
// forgets the older ones. Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 matrix;
    std::shared_ptr<Material> material;
    int layer = 0;
};

class MeshDraws {
public:
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material, int layer);
    // This frame's draws, in order.
    static const std::vector<MeshDraw>& drawn();
};

}  // namespace engine
