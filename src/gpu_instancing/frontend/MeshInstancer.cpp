/*
 * Forwards the non-template operations of the front end to the instance mesh engine held in _mesh.
 * Each call fetches the engine through Engine(), which only needs one to be stored, or
 * LiveEngine(), which also needs its set-up to have finished; Initialize and Dispose look at _mesh
 * directly. The operations that change instances, skeletons, paths or animation tables take
 * _instance_lock before they touch the engine, so its check and the work after it form one step
 * for other threads. Initialize has to come first, since nearly everything else throws without an
 * engine.
 */
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstance {

// A const method can return a mutable engine because the constness of the shared_ptr does not
// extend to the object it points to. That is why const counters can use this too.
instancemesh& MeshInstancer::Engine() const {
    if (_mesh == nullptr) throw Error("Error, mesh instancer is not initialized");
    return *_mesh;
}

instancemesh& MeshInstancer::LiveEngine() const {
    instancemesh& engine = Engine();
    if (!engine.Initialized()) throw Error("Error, not initialized.");
    return engine;
}

const std::shared_ptr<MeshType>& MeshInstancer::Default() const { return Engine().Default(); }
// May be null. PathArrayHelper::UpdatePath asks for it and refuses a path that looks at the camera
// while there is none.
engine::Camera* MeshInstancer::FrustumCamera() const { return Engine().FrustumCamera.get(); }
void MeshInstancer::set_FrustumCamera(engine::Camera* camera) { Engine().FrustumCamera = camera; }
FrustumDistanceCullingType MeshInstancer::DistanceCullingType() const { return Engine().DistanceCullingType; }
void MeshInstancer::set_DistanceCullingType(FrustumDistanceCullingType type) { Engine().DistanceCullingType = type; }
float MeshInstancer::UniformCullingDistance() const { return Engine().UniformCameraDistance; }
void MeshInstancer::set_UniformCullingDistance(float distance) { Engine().UniformCameraDistance = distance; }
std::uint64_t MeshInstancer::Ticks() const { return Engine().Ticks(); }
// Goes through LiveEngine, so it throws until set-up has finished. PathArrayHelper relies on that
// when it sizes its arrays from this value.
int MeshInstancer::PathCount() const { return LiveEngine().paths().PathCount(); }
int MeshInstancer::SkeletonBoneCount() const { return Engine().NumSkeletonBones(); }
int MeshInstancer::NumMeshTypesAllocated() const { return Engine().MeshTypeCount(); }

int MeshInstancer::NumInstancesAllocated() const {
    const Lock lock(_instance_lock);
    return LiveEngine().delta_buffer().IndirectBufferInstanceCount();
}

int MeshInstancer::NumInstancesAllocatedForMeshType(const MeshType& type) const {
    const Lock lock(_instance_lock);
    // Counts by group, the same groupID that AssignIDs copies from the mesh type into each record.
    return static_cast<int>(LiveEngine().delta_buffer().NumInstancesForGroup(type.groupID()));
}

int MeshInstancer::NumSkeletonsAllocated() const {
    const Lock lock(_instance_lock);
    return Engine().skeletons().NumSkeletonInstances();
}

int MeshInstancer::NumPathsAllocated() const {
    const Lock lock(_instance_lock);
    return LiveEngine().paths().NumPathAllocated();
}

int MeshInstancer::NumPropertiesAllocated() const {
    const Lock lock(_instance_lock);
    return LiveEngine().PropertyIDs().InstanceCount();
}

void MeshInstancer::Initialize(int InitialInstanceBufferCount, int deltaBufferCount, int initialSkeletonCount,
                               std::shared_ptr<engine::Mesh> override_mesh, std::shared_ptr<engine::Material> override_material,
                               int max_parent_depth, int num_skeleton_bones, int pathCount, int InitialPropertyBufferSize,
                               int PropertyBufferMaxDeltaCount, int InitialPathBufferSize, int PathDeltaBufferSize) {
    const Lock lock(_instance_lock);
    // Tests for a stored engine, not a live one. Dispose leaves the engine stored, so initialising
    // again after Dispose is refused as well.
    if (_mesh != nullptr) throw Error("Error, already initialized.");
    // Stored first: a set-up that fails still counts, so a second Initialize is refused.
    _mesh = std::make_shared<instancemesh>();
    _mesh->Initialize(deltaBufferCount, InitialInstanceBufferCount, initialSkeletonCount, std::move(override_mesh),
                      std::move(override_material), max_parent_depth, num_skeleton_bones, pathCount,
                      InitialPropertyBufferSize, PropertyBufferMaxDeltaCount, InitialPathBufferSize, PathDeltaBufferSize);
}

void MeshInstancer::Update(float deltaTime) {
    const Lock lock(_instance_lock);
    // The lock is held for the whole frame step, so an Append or Delete from another thread waits
    // until the step is over and never lands in the middle of it.
    Engine().Update(deltaTime);
}

void MeshInstancer::Dispose() {
    const Lock lock(_instance_lock);
    // Does nothing when no engine is stored or its set-up did not finish, so it may be called in
    // either state without an error.
    if (_mesh != nullptr && _mesh->Initialized()) _mesh->Dispose();
}

void MeshInstancer::SetAllAnimations(std::span<const std::shared_ptr<GPUAnimation::AnimationController>> all_controller) {
    const Lock lock(_instance_lock);
    Engine().InitializeAnimationsBuffer(all_controller);
}

void MeshInstancer::SetAllTextureAnimations(const TextureAnimationLibrary& tlib) {
    const Lock lock(_instance_lock);
    Engine().InitializeTextureAnimationsBuffer(tlib);
}

// Takes the point, time and up spans together with a start index, so the caller can pass large
// shared arrays and name the place where this path's entries begin.
void MeshInstancer::AllocateNewPath(Path& p, Points path, Times path_t, Points path_up, int start_index) {
    const Lock lock(_instance_lock);
    LiveEngine().paths().AllocateNewPath(p, path, path_t, path_up, start_index);
}

void MeshInstancer::UpdatePath(const Path& p, Points path, Times path_t, Points path_up, int start_index) {
    const Lock lock(_instance_lock);
    LiveEngine().paths().UpdatePath(p, path, path_t, path_up, start_index);
}

void MeshInstancer::DeletePath(Path& p) {
    const Lock lock(_instance_lock);
    LiveEngine().paths().DeletePath(p);
}

// Hands out an id alone, without path data. PathArrayHelper::InitializePath uses it to place the
// path's block in its own arrays and sends the data later through UpdatePath.
std::int32_t MeshInstancer::AllocateNewPathID() {
    const Lock lock(_instance_lock);
    return LiveEngine().paths().AllocateNewPathID();
}

std::int32_t MeshInstancer::GetNewSkeletonID() {
    const Lock lock(_instance_lock);
    return LiveEngine().skeletons().GetNewSkeletonID();
}

void MeshInstancer::ReleaseSkeletonID(std::int32_t skeleton_id) {
    const Lock lock(_instance_lock);
    LiveEngine().skeletons().ReleaseSkeletonID(skeleton_id);
}

}  // namespace GPUInstance
