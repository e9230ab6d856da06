#pragma once
// One rigid instance: its record and the front end it is registered with. Initialize gives the
// record its ids, Update queues whatever changed on it (the owner changes `mesh` directly and
// raises the record's dirty flags), Dispose deletes the instance and leaves a zeroed record.
//
// Ownership: the instancer is not owned and must outlive the instance; the mesh type belongs to
// the engine (or the component it was registered from). A value kept by its owner, typically in
// an array. Thread: main thread only (the instancer's lock serialises the calls).
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceProperties.h"
#include "gpu_instancing/MeshType.h"

namespace GPUInstance {

class GPUMeshComponent;
class MeshInstancer;

// The state of a record a wrapper has disposed of: no ids, no mesh type, nothing to upload, so
// that a second Initialize is refused for the missing mesh type.
template <IInstanceMeshData R>
void ZeroRecord(R& r) {
    r.position = {};
    r.rotation = {0, 0, 0, 0};
    r.scale = {};
    r.id = 0;
    r.set_mesh_type(nullptr);
    r.data1 = 0;
    r.parentID = 0;
    r.propertyID = 0;
    r.skeletonID = 0;
    r.data2 = 0;
    r.DirtyFlags = 0;
    r.gpu_initialized = false;
    r.props = {};
}

class GPUMesh {
public:
    using Record = InstanceData<InstanceProperties>;

    // The component's level-0 mesh type; refused when the component was never added to a front end.
    GPUMesh(const GPUMeshComponent& c, MeshInstancer& m, bool has_props);
    GPUMesh(const MeshType& c, MeshInstancer& m, bool has_props);

    void Initialize();
    bool Initialized() const { return _init; }
    // The record's radius (with its range check), raising Data1.
    void SetRadius(float radius);
    void Update();
    void Dispose();

    Record mesh;

private:
    MeshInstancer* m;  // not owned; nullptr once disposed
    bool _init = false;
};

}  // namespace GPUInstance
