/*
 * Ties one instance record to its instancer and passes its life cycle on as Initialize, Append and
 * Delete calls. Initialize must come first: Update and Dispose throw until it has set `_init`, and
 * Dispose clears that again.
 */
#include "gpu_instancing/frontend/GPUMesh.h"

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/GPUMeshComponent.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstance {
namespace {

// Runs while the delegating constructor's argument is evaluated, so a refused component throws
// before any member is built.
const MeshType& LOD0Of(const GPUMeshComponent& c) {
    if (!c.Initialized() || c.MeshTypes->empty())
        throw Error("Error, input GPUMeshComponent must be added to MeshInstancer before creating instances!");
    return *c.MeshTypes->front();
}

}  // namespace

GPUMesh::GPUMesh(const GPUMeshComponent& c, MeshInstancer& m, bool has_props) : GPUMesh(LOD0Of(c), m, has_props) {}

GPUMesh::GPUMesh(const MeshType& c, MeshInstancer& m, bool has_props) : mesh(c, has_props), m(&m) {}

void GPUMesh::Initialize() {
    if (mesh.groupID == 0) throw Error("Error, no meshtype has been assigned to skinnedmesh");
    m->Initialize(mesh);
    if (mesh.HasProperties()) mesh.set_props_instanceTicks(0);
    _init = true;
}

void GPUMesh::SetRadius(float radius) {
    mesh.set_radius(radius);
    mesh.DirtyFlags |= DirtyFlag::Data1;
}

void GPUMesh::Update() {
    if (!_init) throw Error("Error, skinned mesh is not initialized. Cannot update.");
    m->Append(mesh);
}

void GPUMesh::Dispose() {
    if (!_init) throw Error("Error, skinned mesh has not been initialized. Cannot dispose.");
    // Delete gets the record while its ids are intact, so it must precede ZeroRecord.
    m->Delete(mesh);
    m = nullptr;
    ZeroRecord(mesh);
    _init = false;
}

}  // namespace GPUInstance
