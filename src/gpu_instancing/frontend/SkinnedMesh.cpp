/*
 * Registers a main skin, its further skins and their skeleton as one unit, switches clips, queues
 * uploads and answers bone queries. The clip state is held twice: in the main record's properties
 * for the GPU, and in _current_anim and _anim_tick_start for the CPU, so both must change
 * together. Initialize comes before the clip, update and bone calls, and Dispose ends them all.
 * Bone queries first settle the main skin's placement, then let the skeleton walk its bone chain
 * from there.
 */
#include "gpu_instancing/frontend/SkinnedMesh.h"

#include <glm/geometric.hpp>
#include <span>

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/GPUSkinnedMeshComponent.h"
#include "gpu_instancing/frontend/GPUMesh.h"
#include "gpu_instancing/frontend/MeshInstancer.h"
#include "gpu_instancing/frontend/PathArrayHelper.h"

namespace GPUInstance {
namespace {

// Raised together because SetAnimation changes the clip, its start ticks, the speed and the
// play-once flag in one go.
constexpr std::int32_t kAnimationFlags = DirtyFlag::props_Extra | DirtyFlag::props_AnimationID | DirtyFlag::props_InstanceTicks;

const std::vector<std::shared_ptr<MeshType>>& SkinsOf(const GPUSkinnedMeshComponent& c, std::int32_t lod) {
    if (!c.Initialized() || c.MeshTypes->empty())
        throw Error("Error, input GPUSkinnedMeshComponent must be added to MeshInstancer before creating instances!");
    // The outer index is the detail level, the inner one the skin. A level out of range throws
    // from at(), and so does a negative one, which turns into a huge unsigned index.
    return c.MeshTypes->at(static_cast<std::size_t>(lod));
}

// The clip settings every skin of the instance starts with.
void StartFirstClip(SkinnedMesh::Record& r, bool animation_culling, const GPUAnimation::Animation& first) {
    r.set_props_AnimationCulling(animation_culling);
    r.set_props_animationID(first.GPUAnimationID);
    r.set_props_AnimationSpeed(1);
    r.set_props_instanceTicks(0);
}

}  // namespace

// Inside the initialiser list, mesh and m name the parameters. The skeleton's constructor throws
// on an unusable controller or instancer, so no instance exists without both. sub_mesh stays empty
// here.
SkinnedMesh::SkinnedMesh(const MeshType& mesh, std::shared_ptr<GPUAnimation::AnimationController> anim, MeshInstancer& m)
    : mesh(mesh, true), skeleton(std::move(anim), m), m(&m) {}

SkinnedMesh::SkinnedMesh(const GPUSkinnedMeshComponent& c, MeshInstancer& m, std::int32_t initial_lod)
    : SkinnedMesh(*SkinsOf(c, initial_lod).at(0), c.anim, m) {
    const auto& skins = SkinsOf(c, initial_lod);
    // With a single skin sub_mesh stays disengaged, which the other methods test for. With three
    // skins, skin 0 is already in mesh, and skins 1 and 2 become sub_mesh entries 0 and 1.
    if (c.MeshTypes->front().size() < 2) return;
    sub_mesh.emplace();
    for (std::size_t i = 1; i < skins.size(); ++i) sub_mesh->emplace_back(*skins[i], true);
}

void SkinnedMesh::CheckRegistrable() const {
    if (mesh.groupID == 0) throw Error("Error, no meshtype has been assigned to skinnedmesh");
    if (sub_mesh)
        for (const Record& r : *sub_mesh)
            if (r.groupID == 0) throw Error("Error, no meshtype has been assigned to skinnedmesh submesh");
    // These are the same bone type and radius that Initialize later passes to InitializeInstance.
    // Keep the two calls alike, or a value could be refused after the skins are already
    // registered.
    skeleton.CheckBones(mesh.groupID, 2 * mesh.radius());
}

void SkinnedMesh::Initialize(bool animation_culling) {
    // Given at least one bone, this throws when the controller has no clip, so front() below has
    // an element to return.
    CheckRegistrable();
    const std::shared_ptr<GPUAnimation::Animation>& first = skeleton.Controller->animations.front();
    // The main skin goes first: its id becomes the parent of the further skins and of the root
    // bone, and its propertyID is the one the bones name.
    m->Initialize(mesh);
    StartFirstClip(mesh, animation_culling, *first);
    // One skeleton id is shared by the main skin, the further skins and all bones; Dispose gives
    // it back once.
    const std::int32_t skeletonID = m->GetNewSkeletonID();
    mesh.skeletonID = skeletonID;
    if (sub_mesh) {
        for (Record& r : *sub_mesh) {
            m->Initialize(r);
            StartFirstClip(r, animation_culling, *first);
            r.skeletonID = skeletonID;
            r.parentID = mesh.id;
        }
    }
    skeleton.InitializeInstance(*m, skeletonID, mesh.groupID, 2 * mesh.radius(), mesh.propertyID);
    // This only changes the root's record and its dirty flag, so the link is queued by UpdateAll,
    // not by UpdateMesh.
    skeleton.SetRootParent(mesh.id);
    // The record plays the first clip from now on: bone queries follow it until SetAnimation.
    _current_anim = first;
    _anim_tick_start = m->Ticks();
    _init = true;
}

void SkinnedMesh::RequireInitialized() const {
    if (!_init) throw Error("Error, skinned mesh is not initialized. Cannot update.");
}

// Works before Initialize too, and then the bones also get the new size, since Initialize derives
// theirs from mesh.radius().
void SkinnedMesh::SetRadius(float radius) {
    mesh.set_radius(radius);
    mesh.DirtyFlags |= DirtyFlag::Data1;
    if (!sub_mesh) return;
    for (Record& r : *sub_mesh) {
        r.set_radius(radius);
        r.DirtyFlags |= DirtyFlag::Data1;
    }
}

void SkinnedMesh::SetAnimation(const std::string& name, float speed, float start_time, bool loop) {
    // Disposed, the instance has no controller to look the name up in.
    if (!_init) throw Error("Error, skinned mesh is not initialized.");
    const auto& clips = skeleton.Controller->namedAnimations;
    const auto found = clips.find(name);
    if (found == clips.end()) throw Error(std::string("Error, the animation controller has no clip named \"").append(name).append("\""));
    SetAnimation(found->second, speed, start_time, loop);
}

// The animation must not be null and needs keys for the bones of this skeleton, as bone queries
// index it by bone. Those queries use the new clip at once, while the record still has to be
// queued by an update call.
void SkinnedMesh::SetAnimation(const std::shared_ptr<GPUAnimation::Animation>& animation, float speed, float start_time,
                               bool loop) {
    if (!_init) throw Error("Error, skinned mesh is not initialized.");
    mesh.set_props_animationID(animation->GPUAnimationID);
    // A start_time of 1.5 gives 15000 ticks. The product is taken in double because a float cannot
    // hold every whole number above 16777216, reached at about 1678.
    mesh.set_props_instanceTicks(TruncateToUint32Bits(static_cast<double>(start_time) * 10000.0));
    mesh.set_props_AnimationSpeed(speed);
    mesh.set_props_AnimationPlayOnce(!loop);
    _current_anim = animation;
    mesh.DirtyFlags |= kAnimationFlags;
    _anim_tick_start = m->Ticks();
}

void SkinnedMesh::UpdateAll() {
    // Goes first so that an uninitialised instance is refused in UpdateRoot, before the skeleton
    // is touched.
    UpdateMesh();
    skeleton.Update();
}

void SkinnedMesh::UpdateRoot() {
    RequireInitialized();
    m->Append(mesh);
}

void SkinnedMesh::UpdateMesh() {
    UpdateRoot();
    if (sub_mesh) m->AppendMany(std::span<Record>(*sub_mesh));
}

void SkinnedMesh::CalcTRS(const Path& path, const PathArrayHelper& p, engine::Vector3& position, engine::Quaternion& rotation,
                          engine::Vector3& scale) const {
    position = mesh.position;
    rotation = mesh.rotation;
    scale = mesh.scale;
    // Without a path the record's own placement stands. On a path, position and rotation are
    // replaced, but the scale is still the record's.
    if (path.path_id <= 0) return;
    engine::Vector3 direction, up;
    p.CalculatePathPositionDirection(path, mesh, position, direction, up);
    rotation = engine::Quaternion::LookRotation(direction, up);
}

engine::Matrix4x4 SkinnedMesh::Bone2World(const engine::Vector3& position, const engine::Quaternion& rotation,
                                          const engine::Vector3& scale, std::int32_t bone) const {
    // The clip is set by Initialize and cleared by Dispose, so this one test covers both states.
    if (!_current_anim) throw Error("Error, skinned mesh is not initialized.");
    return skeleton.CalculateBone2World(engine::Matrix4x4::TRS(position, rotation, scale), bone, *_current_anim, _anim_tick_start,
                                        mesh);
}

engine::Matrix4x4 SkinnedMesh::CalcBone2World(const Path& path, const PathArrayHelper& p, std::int32_t bone) const {
    engine::Vector3 position, scale;
    engine::Quaternion rotation;
    CalcTRS(path, p, position, rotation, scale);
    return Bone2World(position, rotation, scale, bone);
}

engine::Matrix4x4 SkinnedMesh::CalcBone2World(std::int32_t bone) const { return Bone2World(mesh.position, mesh.rotation, mesh.scale, bone); }

namespace {

// Each of the first three columns is an axis times its scale, so a column (0, 2, 0) has length 2.
// Lengths are never negative: a mirrored axis comes back with a positive scale, and shear is not
// kept.
void Decompose(const engine::Matrix4x4& M, engine::Vector3& position, engine::Quaternion& rotation, engine::Vector3& scale) {
    const glm::vec4 &right = M.m[0], &up = M.m[1], &forward = M.m[2], &origin = M.m[3];
    position = {origin.x, origin.y, origin.z};
    rotation = engine::Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
    scale = {glm::length(right), glm::length(up), glm::length(forward)};
}

}  // namespace

void SkinnedMesh::BoneWorldTRS(const Path& path, const PathArrayHelper& p, std::int32_t bone, engine::Vector3& position,
                               engine::Quaternion& rotation, engine::Vector3& scale) const {
    Decompose(CalcBone2World(path, p, bone), position, rotation, scale);
}

void SkinnedMesh::BoneWorldTRS(std::int32_t bone, engine::Vector3& position, engine::Quaternion& rotation,
                               engine::Vector3& scale) const {
    Decompose(CalcBone2World(bone), position, rotation, scale);
}

void SkinnedMesh::Dispose() {
    if (!_init) throw Error("Error, skinned mesh has not been initialized. Cannot dispose.");
    // The order matters: the deletions and the id release need m, and mesh.skeletonID must be read
    // before ZeroRecord. Clearing _init makes a second call throw.
    skeleton.Dispose();
    m->Delete(mesh);
    if (sub_mesh) m->DeleteMany(std::span<Record>(*sub_mesh));
    sub_mesh.reset();
    m->ReleaseSkeletonID(mesh.skeletonID);
    m = nullptr;
    _current_anim.reset();
    _anim_tick_start = 0;
    ZeroRecord(mesh);
    _init = false;
}

}  // namespace GPUInstance
