#pragma once
// One skinned instance: the record of its main skin (whose property block carries the clip, time,
// speed and play-once flag of the whole instance), the records of its further skins (children of
// the main skin), and a Skeleton of bone instances hung under the main skin, which the GPU
// animates and the skins follow. It can compute any bone's world transform on the CPU, on the
// main skin's own placement or on its path.
//
// Initialize checks every mesh type and every bone's clip before it registers anything, and takes
// the controller's first clip at the current tick as the current clip, so bone queries agree with
// the GPU from the start. Changes between uploads are made on the records directly, raising their
// dirty flags; UpdateAll, UpdateRoot and UpdateMesh queue them.
//
// Ownership: shares the controller (through the skeleton) and the current clip; the instancer is
// not owned and must outlive the instance. A value kept by its owner. Thread: main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceProperties.h"
#include "gpu_instancing/MeshType.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/frontend/Skeleton.h"

namespace GPUInstance {

class GPUSkinnedMeshComponent;
class MeshInstancer;
class PathArrayHelper;

class SkinnedMesh {
public:
    using Record = InstanceData<InstanceProperties>;

    SkinnedMesh(const MeshType& mesh, std::shared_ptr<GPUAnimation::AnimationController> anim, MeshInstancer& m);
    // The skins of detail level initial_lod (0-4); refused when the component was never added to
    // a front end.
    SkinnedMesh(const GPUSkinnedMeshComponent& c, MeshInstancer& m, std::int32_t initial_lod);

    void Initialize(bool animation_culling);
    bool Initialized() const { return _init; }
    // The main skin and its bones; sub-meshes are not counted.
    int InstanceCount() const { return static_cast<int>(skeleton.data.size()) + 1; }

    // The radius of the main record and of every sub-mesh record, each raising Data1; the bones
    // keep the radius they were given at Initialize.
    void SetRadius(float radius);
    // Starts the controller's clip of that name; a name the controller lacks is refused.
    void SetAnimation(const std::string& name, float speed, float start_time, bool loop);
    void SetAnimation(const std::shared_ptr<GPUAnimation::Animation>& animation, float speed, float start_time, bool loop);

    void UpdateAll();   // main record, sub-meshes and bones
    void UpdateRoot();  // the main record
    void UpdateMesh();  // the main record and the sub-meshes

    // The main skin's placement: its record's, or on its path (position, and the look rotation of
    // the path's forward and up) when it follows one.
    void CalcTRS(const Path& path, const PathArrayHelper& p, engine::Vector3& position, engine::Quaternion& rotation,
                 engine::Vector3& scale) const;
    engine::Matrix4x4 CalcBone2World(const Path& path, const PathArrayHelper& p, std::int32_t bone) const;
    engine::Matrix4x4 CalcBone2World(std::int32_t bone) const;
    // The matching CalcBone2World decomposed: position from column 3, rotation facing column 2
    // with column 1 up, scale the lengths of columns 0 to 2.
    void BoneWorldTRS(const Path& path, const PathArrayHelper& p, std::int32_t bone, engine::Vector3& position,
                      engine::Quaternion& rotation, engine::Vector3& scale) const;
    void BoneWorldTRS(std::int32_t bone, engine::Vector3& position, engine::Quaternion& rotation, engine::Vector3& scale) const;

    void Dispose();

    Record mesh;
    std::optional<std::vector<Record>> sub_mesh;
    GPUAnimation::Skeleton skeleton;

    std::uint64_t anim_tick_start() const { return _anim_tick_start; }
    const std::shared_ptr<GPUAnimation::Animation>& current_anim() const { return _current_anim; }

private:
    void RequireInitialized() const;
    // What Initialize refuses before anything is registered.
    void CheckRegistrable() const;
    engine::Matrix4x4 Bone2World(const engine::Vector3& position, const engine::Quaternion& rotation,
                                 const engine::Vector3& scale, std::int32_t bone) const;

    std::uint64_t _anim_tick_start = 0;
    MeshInstancer* m;  // not owned; nullptr once disposed
    std::shared_ptr<GPUAnimation::Animation> _current_anim;
    bool _init = false;
};

}  // namespace GPUInstance
