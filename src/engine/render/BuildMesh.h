#pragma once
// One mesh made whole from its vertex data, its bounds computed: what built-in shapes are made
// with. Main thread only, like meshes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

inline std::shared_ptr<Mesh> BuildMesh(std::string name, std::vector<Vector3> vertices, std::vector<int> triangles,
                                       std::vector<Vector3> normals, std::vector<Vector2> uv) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
