/*
 * Turns a controller's bone list into instance records, registers them as a set and works out bone
 * matrices on the CPU. Two members tell the states apart: m is null until InitializeInstance
 * succeeds, and Controller is null after Dispose. The records are filled on a copy first, so a
 * failed check changes nothing here. SetRootParent only marks the root record, and the next Update
 * hands it to the instancer.
 */
#include "gpu_instancing/frontend/Skeleton.h"

#include <sstream>
#include <utility>

#include "gpu_instancing/AnimationTime.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUAnimation {
namespace {

using GPUInstance::Error;

// The record's fields in declaration order, one "name: value" line each.
std::string BoneRecordText(const Skeleton::BoneRecord& r) {
    std::ostringstream text;
    // Numbers print with the stream's default six significant digits, 1.2345678 as 1.23457, so the
    // text is for reading and cannot restore a record.
    text << "position: (" << r.position.x << ", " << r.position.y << ", " << r.position.z << ")\n"
         << "rotation: (" << r.rotation.x << ", " << r.rotation.y << ", " << r.rotation.z << ", " << r.rotation.w << ")\n"
         << "scale: (" << r.scale.x << ", " << r.scale.y << ", " << r.scale.z << ")\n"
         << "id: " << r.id << "\n"
         << "groupID: " << r.groupID << "\n"
         << "data1: " << r.data1 << "\n"
         << "parentID: " << r.parentID << "\n"
         << "propertyID: " << r.propertyID << "\n"
         << "skeletonID: " << r.skeletonID << "\n"
         << "data2: " << r.data2 << "\n"
         << "DirtyFlags: " << r.DirtyFlags << "\n"
         << "gpu_initialized: " << (r.gpu_initialized ? "true" : "false") << "\n";
    return text.str();
}

}  // namespace

// c is moved into Controller before the body runs, so the checks must read the member; the
// parameter is already empty.
Skeleton::Skeleton(std::shared_ptr<AnimationController> c, GPUInstance::MeshInstancer& instancer)
    : Controller(std::move(c)) {
    // A disposed engine stays stored but has no default mesh type to give the bones.
    if (!Controller || !Controller->IsIntialized() || !instancer.Initialized() || instancer.Default() == nullptr)
        throw Error("Error, input is not initialized.");
    const GPUInstance::MeshType& type = *instancer.Default();
    data.reserve(static_cast<std::size_t>(Controller->BoneCount()));
    for (const std::int32_t parent : Controller->bone_parents) {
        BoneRecord bone(type, false);
        bone.parentID = parent;  // an index into the set until it is registered
        bone.set_Invisible(true);
        data.push_back(bone);
    }
}

std::vector<Skeleton::BoneRecord> Skeleton::FilledBones(std::int32_t skeletonID, std::int32_t bone_type, float radius) const {
    // Disposed, the skeleton has no controller left to take bones from.
    if (!Controller) throw Error("Error, input is not initialized.");
    const Animation* first = Controller->animations.empty() ? nullptr : Controller->animations.front().get();
    // Working on a copy means a throw at bone 5 leaves data untouched. Index i picks the record,
    // the clip's bone animation and the LOD level alike, so all three must share the bone order.
    std::vector<BoneRecord> bones = data;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // The engine installs a controller's clips; a bone without an id would sample nothing.
        if (first == nullptr || !first->IsInitialized() || !(*first->boneAnimations)[i]->IsInitialize())
            throw Error("Error, bone animation not initialized.");
        BoneRecord& bone = bones[i];
        bone.set_BoneIndex(static_cast<std::int32_t>(i));
        bone.set_BoneType(bone_type);
        bone.set_BoneLOD((*Controller->BoneLODLevels)[i]);
        bone.set_IsBone(true);
        bone.skeletonID = skeletonID;
        bone.set_radius(radius);
    }
    return bones;
}

// Runs the filling for its exceptions and drops the result; skeletonID 0 is a filler that is
// stored without a check.
void Skeleton::CheckBones(std::int32_t bone_type, float radius) const { FilledBones(0, bone_type, radius); }

void Skeleton::InitializeInstance(GPUInstance::MeshInstancer& instancer, std::int32_t skeletonID, std::int32_t bone_type,
                                  float radius, std::int32_t property_id) {
    if (m != nullptr) throw Error("Error, this AnimationInstacne was already initialized.");
    if (!instancer.Initialized()) throw Error("Error, mesh instancer must be initialized!");
    // property_id 0 is refused because registration gives that value to a record without
    // properties. A bone_type of 65535 passes, 65536 does not.
    if (skeletonID < 0 || bone_type < 0 || bone_type > 65535 || property_id <= 0)
        throw Error("Error, invalid input in AnimationInstance Input");
    std::vector<BoneRecord> bones = FilledBones(skeletonID, bone_type, radius);
    instancer.InitializeSet(std::span<BoneRecord>(bones));
    // Registration gives a record without properties property id 0; the bones name the mesh's.
    for (BoneRecord& bone : bones) bone.propertyID = property_id;
    // m is set last: if InitializeSet throws, the skeleton still counts as unregistered and keeps
    // its old records, whose parentID values are bone indices.
    data = std::move(bones);
    m = &instancer;
}

void Skeleton::RequireRegistered() const {
    if (m == nullptr) throw Error("Error, Animation Instance not initialized.");
}

void Skeleton::SetRootParent(std::int32_t parentID) {
    RequireRegistered();
    BoneRecord& root = data.front();
    if (parentID < 0 || parentID == root.parentID) return;
    root.parentID = parentID;
    root.DirtyFlags |= GPUInstance::DirtyFlag::ParentID;
}

// Climbs to the root, then multiplies back down. For bone 2 with parent 1, whose parent is 0, the
// result is root2World * L0 * L1 * L2, where L is a bone's local TRS. Bone 0 ends the climb and
// its stored parent is not used; another bone with parent -1 would fail the range check.
engine::Matrix4x4 Skeleton::CalculateBone2World(const engine::Matrix4x4& root2World, std::int32_t bone, const Animation& a,
                                                std::uint64_t tickStart, const MeshRecord& mesh) const {
    RequireRegistered();
    if (bone < 0 || bone >= Controller->BoneCount()) throw Error("Error, input an invalid bone index");
    const std::int32_t parent = Controller->bone_parents[static_cast<std::size_t>(bone)];
    const engine::Matrix4x4 parent2World = bone == 0 ? root2World : CalculateBone2World(root2World, parent, a, tickStart, mesh);
    const BoneAnimation& keys = *a.boneAnimations.value().at(static_cast<std::size_t>(bone));
    // The time is worked out per bone because the tick length comes from that bone's own keys.
    const float t = calculateAnimationTime(keys.AnimationTickLength(), mesh.props_AnimationSpeedRaw(), m->Ticks(), tickStart,
                                           mesh.props_instanceTicks(), mesh.props_AnimationPlayOnce());
    return parent2World * engine::Matrix4x4::TRS(keys.InterpPosition(t), keys.InterpRotation(t), keys.InterpScale(t));
}

void Skeleton::Update() {
    if (m == nullptr) throw Error("Error, animation not initialized.");
    m->AppendMany(std::span<BoneRecord>(data));
}

void Skeleton::Dispose() {
    RequireRegistered();
    // Deletion needs both m and the records, so they are dropped afterwards. Without a controller
    // the skeleton cannot be registered again.
    m->DeleteMany(std::span<BoneRecord>(data));
    Controller.reset();
    data.clear();
    m = nullptr;
}

std::string Skeleton::ToString() const {
    // Tested first because a disposed skeleton has lost m as well, and should report the missing
    // controller.
    if (!Controller) return "NULL_CONTROLLER";
    if (!Controller->IsIntialized()) return "UNINITIALIZED_CONTROLLER";
    if (m == nullptr) return "UNINITIALIZED_INSTANCE";
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i)
        text.append("----Bone: ").append(Controller->bone_names[i]).append("\n").append(BoneRecordText(data[i]));
    return text;
}

}  // namespace GPUAnimation
