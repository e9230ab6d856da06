#pragma once
// The built-in meshes of the instance mesh engine: the unit cube "DefaultMesh" (24 vertices, four
// per face, so each face has its own normals and texture coordinates), and the quad "Plane" in the
// xy plane, one-sided or two-sided. Each is a new mesh with vertices, triangles, normals, texture
// coordinates and recomputed bounds. Any thread (the meshes are new and unshared).
#include <memory>

#include "engine/render/Mesh.h"

namespace GPUInstance::BaseMeshLibrary {

std::shared_ptr<engine::Mesh> CreateDefault();
std::shared_ptr<engine::Mesh> CreatePlane();
std::shared_ptr<engine::Mesh> CreatePlane2Sides();

}  // namespace GPUInstance::BaseMeshLibrary
