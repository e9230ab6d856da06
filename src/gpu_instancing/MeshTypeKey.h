#pragma once
// The key of the engine's mesh type registry: the mesh and the material given at registration (not
// the copy a mesh type draws with). Two keys are equal when both are the same engine objects.
// A plain value; any thread.
#include <cstddef>
#include <functional>
#include <memory>

#include "gpu_instancing/MeshType.h"

namespace GPUInstance {

struct MeshTypeKey {
    std::shared_ptr<engine::Mesh> mesh_key;
    std::shared_ptr<engine::Material> material_key;

    MeshTypeKey(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material)
        : mesh_key(std::move(mesh)), material_key(std::move(material)) {}
    explicit MeshTypeKey(const MeshType& type) : MeshTypeKey(type.shared_mesh(), type.shared_material()) {}

    bool operator==(const MeshTypeKey& other) const {
        return mesh_key == other.mesh_key && material_key == other.material_key;
    }
    std::size_t Hash() const {
        return 31 * std::hash<std::shared_ptr<engine::Mesh>>{}(mesh_key) +
               std::hash<std::shared_ptr<engine::Material>>{}(material_key) + 15283;
    }
};

}  // namespace GPUInstance

template <>
struct std::hash<GPUInstance::MeshTypeKey> {
    std::size_t operator()(const GPUInstance::MeshTypeKey& key) const noexcept { return key.Hash(); }
};
