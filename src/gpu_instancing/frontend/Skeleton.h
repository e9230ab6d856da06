#pragma once
// The skeleton of one skinned instance: one invisible bone record per bone of its controller, in
// bone order, registered with the front end as one set and hung under the skinned mesh's own
// instance. The GPU animates the bones from the baked clips; the skeleton evaluates the same clips
// on the CPU (the shared time rule and key interpolation) so that any bone's world transform can be
// asked for.
//
// Construction builds the records (nothing registered); InitializeInstance checks everything, the
// clip of every bone included, before it registers anything, so a refused skeleton leaves nothing
// in the front end. A bone record carries no property block: the GPU reads the clip, time and speed
// of all bones from the owning mesh's property record, named by each bone's propertyID.
//
// Ownership: shares the controller; the instancer is not owned and must outlive the registration.
// A value: copies are independent records. Thread: main thread only (the instancer's lock covers
// the registration and upload calls).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceProperties.h"

namespace GPUInstance {
class MeshInstancer;
}

namespace GPUAnimation {

class Skeleton {
public:
    using BoneRecord = GPUInstance::InstanceData<GPUInstance::BoneProperties>;
    using MeshRecord = GPUInstance::InstanceData<GPUInstance::InstanceProperties>;

    // Refuses a missing or uninitialised controller and an instancer without engine.
    Skeleton(std::shared_ptr<AnimationController> c, GPUInstance::MeshInstancer& m);

    bool Initialized() const { return m != nullptr; }
    GPUInstance::MeshInstancer* instancer() const { return m; }

    // What InitializeInstance checks of the bones before registering: each bone's animation in the
    // first clip is installed in the engine, and bone_type and radius fit the bone fields.
    void CheckBones(std::int32_t bone_type, float radius) const;
    // Registers the bones as one set (each bone's parent index becomes that bone's id, 0 for the
    // root) and fills their bone fields; every check runs first.
    void InitializeInstance(GPUInstance::MeshInstancer& instancer, std::int32_t skeletonID, std::int32_t bone_type,
                            float radius, std::int32_t property_id);
    // Hangs the root bone under instance parentID; a negative id or the current parent changes
    // nothing.
    void SetRootParent(std::int32_t parentID);
    // Bone-to-world matrix of `bone` at the engine's current tick, for clip `a` started at tickStart
    // on the mesh record whose property block carries its time, speed and play-once flag.
    engine::Matrix4x4 CalculateBone2World(const engine::Matrix4x4& root2World, std::int32_t bone, const Animation& a,
                                          std::uint64_t tickStart, const MeshRecord& mesh) const;
    // Queues the changed bone records for upload.
    void Update();
    // Deletes the bone instances, then drops controller, records and instancer.
    void Dispose();
    std::string ToString() const;

    std::shared_ptr<AnimationController> Controller;
    std::vector<BoneRecord> data;

private:
    // The records with their bone fields filled: each check of a bone before its fields.
    std::vector<BoneRecord> FilledBones(std::int32_t skeletonID, std::int32_t bone_type, float radius) const;
    void RequireRegistered() const;

    GPUInstance::MeshInstancer* m = nullptr;  // not owned; set by InitializeInstance
};

}  // namespace GPUAnimation
