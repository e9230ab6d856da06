/*
 * Sets up the GPU side of an instanced-mesh engine, keeps its registry of mesh types and tears
 * both down. Initialize checks the limits and hands over to SetUp, which clones the compute
 * shader, finds its kernels, makes the GPU tables and registers a default mesh type. Mesh types
 * are then added, grouped into LOD sets and deleted by editing CPU copies of the draw-argument and
 * LOD tables and queueing the touched groups in pending sets. Work on mesh types and animations
 * needs an initialized engine and the thread that initialized it. Dispose returns the object to a
 * state from which Initialize can run again.
 */
#include "gpu_instancing/engine/InstanceMesh.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/runtime/Switches.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/Errors.h"

namespace GPUInstance {
namespace {

constexpr int kMinParentDepth = 1;
constexpr int kMaxParentDepth = 32;
// A skinned mesh is held to the bone count given to Initialize, not to this limit, which only
// bounds that count.
constexpr int kMaxSkeletonBones = 255;
constexpr int kBindPoseSlots = 128;

// The kernels in the order the contract looks them up.
constexpr std::int32_t InstanceMeshKernels::* kKernelFields[] = {
    &InstanceMeshKernels::updateKernalID, &InstanceMeshKernels::motionKernalID,
    &InstanceMeshKernels::calcObjectToWorldKernel, &InstanceMeshKernels::updateHierarchyKernel,
    &InstanceMeshKernels::CopyToInstanceBuffersKernel, &InstanceMeshKernels::CopyFromInstanceBuffersKernel,
    &InstanceMeshKernels::CopyToSkeletonBufferKernel, &InstanceMeshKernels::CopyFromSkeletonBufferKernel,
    &InstanceMeshKernels::CopyToHierarchyBufferKernel, &InstanceMeshKernels::CopyFromHierarchyBufferKernel,
    &InstanceMeshKernels::csum1KernalID, &InstanceMeshKernels::csum2KernalID, &InstanceMeshKernels::csum3KernalID,
    &InstanceMeshKernels::csum4KernalID, &InstanceMeshKernels::csum5KernalID, &InstanceMeshKernels::IndirectIDUpdateKernel,
    &InstanceMeshKernels::UpdateGroupBindPosesBufferKernel, &InstanceMeshKernels::CopyToBindPoseBufferKernel,
    &InstanceMeshKernels::CopyFromBindPoseBufferKernel, &InstanceMeshKernels::PrepareRenderedInstancesKernel,
    &InstanceMeshKernels::SelectRenderedInstancesKernel, &InstanceMeshKernels::CalculateBoneMatricesKernel,
    &InstanceMeshKernels::UpdatePropertyBuffersKernel, &InstanceMeshKernels::IndirectPropertyIDUpdateKernel,
    &InstanceMeshKernels::CopyToPropertyBuffersKernel, &InstanceMeshKernels::CopyFromPropertyBuffersKernel,
    &InstanceMeshKernels::PropertySimulationKernel, &InstanceMeshKernels::CopyToPathsBufferKernel,
    &InstanceMeshKernels::CopyFromPathsBufferKernel, &InstanceMeshKernels::UpdatePathsBufferKernel,
};

// Needs both bone weights and bind poses: a mesh with only one of them is registered as an
// unskinned type and gets no bone buffer.
bool IsSkinned(const engine::Mesh& mesh) { return !mesh.boneWeights().empty() && !mesh.bindposes().empty(); }

}  // namespace

instancemesh::instancemesh() : mCmd("InstanceMeshCMDBuffer") {}

instancemesh::~instancemesh() = default;

void instancemesh::RequireInitialized() const {
    if (!mInitialized) throw Error("Error, not initialized.");
}

// Before SetUp stores the thread id the optional is empty, and an empty optional differs from any
// id, so the thread check also fails until then.
void instancemesh::RequireUsable() const {
    RequireInitialized();
    if (_main_thread != std::this_thread::get_id()) throw Error("Error, must invoke function from main thread!");
}

void instancemesh::Initialize(int maxDeltaCount, int InitialMaxInstanceCount, int InitialMaxSkeletonCount,
                              std::shared_ptr<engine::Mesh> override_mesh, std::shared_ptr<engine::Material> override_material,
                              int MaxParentDepth, int NumSkeletonBones, int pathCount, int InitialPropertyBufferSize,
                              int PropertyBufferMaxDeltaCount, int InitialPathBufferSize, int PathDeltaBufferSize) {
    // Capacities go through RoundCapacity before they reach SetUp, so tables may be sized
    // differently from the numbers passed in. pathCount, the hierarchy depth and the bone count
    // are used as given.
    const auto round = [](int n) { return static_cast<int>(RoundCapacity(n)); };
    if (mInitialized) throw Error("Cannot reinitialize. Dispose first.");
    // Both ends are allowed, so depths 1 to 32 pass. This check and the bone check run before
    // mInitialized is set, so a refused call leaves the engine uninitialized and Initialize can be
    // called again.
    if (MaxParentDepth < kMinParentDepth || MaxParentDepth > kMaxParentDepth)
        throw Error("Error invalid number of parents specified");
    mMaxHierarchyDepth = MaxParentDepth;
    if (NumSkeletonBones < 1 || NumSkeletonBones > kMaxSkeletonBones) throw Error("Error, bad skeleton bones amount.");
    mNumSkeletonBones = NumSkeletonBones;
    mIDs.emplace(InstanceIDGenerator::kMaxID);
    mPropertyIDs.emplace(InstanceIDGenerator::kMaxID);
    mGroupIDs.emplace(maxMeshTypes - 1);
    // The stopwatch starts again from 0, so the clock does too: a step measured against the old
    // total would wrap around.
    mTicks = 0;
    mDeltaTicks = 0;
    // Has to be set before SetUp, because SetUp ends by calling AddInstancedMesh, which refuses to
    // run on an uninitialized engine.
    mInitialized = true;
    // From here on a failure leaves nothing half made: what exists is disposed.
    try {
        SetUp(round(maxDeltaCount), round(InitialMaxInstanceCount), round(InitialMaxSkeletonCount), std::move(override_mesh),
              std::move(override_material), pathCount, round(InitialPropertyBufferSize), round(PropertyBufferMaxDeltaCount),
              round(InitialPathBufferSize), round(PathDeltaBufferSize));
    } catch (...) {
        // Dispose copes with a SetUp that stopped halfway: it tests the optional members before
        // using them. It also clears mInitialized, so Initialize can be tried again after the
        // caller has handled the rethrown error.
        Dispose();
        throw;
    }
}

// The order matters here: kernels are looked up before buffers are bound to them, the helper
// objects exist before the capacities they supply are read, and the default mesh type comes last
// because its material is given the finished buffers.
void instancemesh::SetUp(int D, int C, int S, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         int pathCount, int P, int PD, int PB, int QD) {
    const auto program = engine::Resources::Load<engine::ComputeShader>(std::string(kComputeProgramName));
    if (program == nullptr) throw Error("Error, failed to load instance mesh compute shader");
    mShader = program->Clone();
    mCmd.SetAsyncCompute(true);
    mCmd.SetName("InstanceMeshCMDBuffer");
    mMaxDeltaCount = D;
    LookUpKernels();

    // Both tables have room for maxMeshTypes groups, and group ids index them directly through
    // ArgsIntOffset and groupLODIndex. They are sized once here and not grown when mesh types are
    // added.
    mArgs.assign(static_cast<std::size_t>(maxMeshTypes * kIndirectArgCountPerGroup), 0);
    mGroupLOD.assign(static_cast<std::size_t>(maxMeshTypes * groupLODStride), 0);
    mFrustum = {};
    Capacities c;
    c.instances = C;
    c.skeletons = S;
    c.properties = P;
    c.paths = PB;
    c.deltas = D;
    c.propertyDeltas = PD;
    c.pathDeltas = QD;
    c.skeletonBones = mNumSkeletonBones;
    c.hierarchyDepth = mMaxHierarchyDepth;
    mDeltas.emplace(C, D, maxMeshTypes, true);
    mPropertyDeltas.emplace(P, PD, maxMeshTypes, false);
    mHierarchy.emplace(C, D, mMaxHierarchyDepth, kThreadGroupX);
    // Known only once the hierarchy object exists, as is pathFloatStride for mPaths. Both must be
    // in c before the loop below asks each table for its element count.
    c.instancesPerDepth = mHierarchy->MaxInstancesPerDepth();
    mBindPoses.emplace(kBindPoseSlots, BindPoseDeltaNumFloats(), mNumSkeletonBones);
    mSkeletons = SkeletonIDMap(mNumSkeletonBones);
    mPaths.emplace(pathCount, QD);
    c.pathFloatStride = mPaths->PathFloatStride();
    for (const BufferInfo& info : Buffers()) MakeBuffer(info.name, info.count(c));

    mShader->SetInt("GROUP_COUNT", maxMeshTypes);
    mShader->SetInt("HIERARCHY_DEPTH", mMaxHierarchyDepth);
    mShader->SetInt("SKELETON_BONE_COUNT", mNumSkeletonBones);
    mShader->SetInt("PATH_COUNT", mPaths->PathCount());

    if (mesh == nullptr) mesh = BaseMeshLibrary::CreateDefault();
    if (material == nullptr) material = BaseMaterialLibrary::CreateDefault();
    // Stored just before the default mesh type is added, since AddInstancedMesh compares the
    // calling thread with it. Whichever thread runs Initialize becomes the main thread for this
    // engine.
    _main_thread = std::this_thread::get_id();
    // The default type goes through the same path as a caller's mesh, so it takes a group id and
    // lowers the number of mesh types that can still be added. Its material must enable instancing
    // like any other.
    mDefault = AddInstancedMesh(std::move(mesh), std::move(material), engine::ShadowCastingMode::Off, false);
}

// Pairs entry i of Kernels() with entry i of kKernelFields. A kernel added to or moved in one list
// must be changed at the same index in the other, or ids land in the wrong fields; a longer
// Kernels() would read past the end of the field table.
void instancemesh::LookUpKernels() {
    const auto& kernels = Kernels();
    for (std::size_t i = 0; i < kernels.size(); ++i) mKernels.*kKernelFields[i] = mShader->FindKernel(kernels[i].name);
}

// Makes or replaces the named table and binds it to the kernels that use it. The name must be one
// FindBuffer knows, since its stride and kind are read from there. Materials holding a replaced
// buffer are not touched here; BindToMaterials does that.
instancemesh::BufferPtr instancemesh::MakeBuffer(std::string_view name, std::int64_t count) {
    const BufferInfo* info = FindBuffer(name);
    const auto type = info->kind == BufferKind::IndirectArguments ? engine::ComputeBufferType::IndirectArguments
                                                                   : engine::ComputeBufferType::Structured;
    auto buffer = std::make_shared<engine::ComputeBuffer>(static_cast<int>(count), info->stride, type);
    if (!buffer->IsValid()) throw Error(std::string("Error, could not create the GPU table ").append(name));
    // The old table is released only after the new one proved valid, so a failed creation leaves
    // the previous table stored and bound.
    if (auto old = mBuffers.find(name); old != mBuffers.end()) old->second->Release();
    mBuffers[std::string(name)] = buffer;
    Bind(name, buffer);
    return buffer;
}

// Only kernels whose buffer list names this table get it. The ids come from mKernels, so
// LookUpKernels must have run first.
void instancemesh::Bind(std::string_view name, const BufferPtr& buffer) {
    const auto& kernels = Kernels();
    for (std::size_t i = 0; i < kernels.size(); ++i) {
        const auto& bound = kernels[i].buffers;
        if (std::find(bound.begin(), bound.end(), name) != bound.end())
            mShader->SetBuffer(mKernels.*kKernelFields[i], std::string(name), buffer);
    }
}

// Each mesh type draws with its own material copy, which keeps the buffer it was last given. After
// a table is replaced, this gives the current one to those copies, or only to skinned types when
// skinnedOnly is set.
void instancemesh::BindToMaterials(std::string_view name, bool skinnedOnly) {
    const BufferPtr buffer = Buffer(name);
    for (const auto& type : mOrder)
        if (!skinnedOnly || type->IsSkinnedMesh()) type->mData().InstancedMaterial->SetBuffer(std::string(name), buffer);
}

std::shared_ptr<engine::ComputeBuffer> instancemesh::Buffer(std::string_view name) const {
    const auto found = mBuffers.find(name);
    return found == mBuffers.end() ? nullptr : found->second;
}

// Without an id generator, as before Initialize or after Dispose, no group counts as used and the
// result is maxMeshTypes.
int instancemesh::MeshTypeCountRemaining() const {
    return maxMeshTypes - (mGroupIDs ? mGroupIDs->InstanceCount() : 0);
}

std::shared_ptr<MeshType> instancemesh::Find(const MeshTypeKey& key) const {
    const auto found = mMeshTypes.find(key);
    return found == mMeshTypes.end() ? nullptr : found->second;
}

// Marks both tables of the group as changed, for callers that rewrote its draw arguments and its
// LOD block together. Where only the LOD block changes, the group goes into mPendingLODGroups
// alone.
void instancemesh::QueueGroup(std::uint16_t group) {
    mPendingGroups.insert(group);
    mPendingLODGroups.insert(group);
}

// Changes the CPU copies only; the caller must also queue the group. The five argument slots keep
// the order of an indirect indexed draw: index count, instance count, first index, base vertex,
// first instance.
void instancemesh::WriteGroupTables(std::uint16_t group, const DrawArguments& args, const GroupLODBlock& block) {
    const auto a = static_cast<std::size_t>(ArgsIntOffset(group));
    mArgs[a] = args.indexCountPerInstance;
    mArgs[a + 1] = args.instanceCount;
    mArgs[a + 2] = args.startIndex;
    mArgs[a + 3] = args.baseVertex;
    mArgs[a + 4] = args.startInstance;
    std::copy(block.begin(), block.end(), mGroupLOD.begin() + groupLODIndex(group));
}

// Registers a mesh and material pair as a new group. The pair is the identity: the same mesh with
// another material is a separate type, while repeating the pair throws.
std::shared_ptr<MeshType> instancemesh::AddInstancedMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat,
                                                         engine::ShadowCastingMode mode, bool receive_shadows) {
    RequireUsable();
    if (mat == nullptr || mesh == nullptr) throw Error("Error, null input args");
    if (mesh->subMeshCount() > 1) throw Error("Error, sub-mesh is not supported");
    if (Find(MeshTypeKey(mesh, mat))) throw Error("Error, already contain input mesh type");
    // Both checks come before a group id is taken, so a refused mesh keeps nothing.
    if (!mat->enableInstancing()) throw Error("Error, input material must enable instancing");
    const bool skinned = IsSkinned(*mesh);
    if (skinned && static_cast<int>(mesh->bindposes().size()) > mNumSkeletonBones)
        throw Error("Error, the input number of bones from skinned mesh is greater than the number of allocated bones allowed");

    const auto group = static_cast<std::uint16_t>(mGroupIDs->GetNewID());
    // The group id and buffers are set on a copy, so one caller's material can serve several
    // meshes, each copy carrying its own group id, and the caller's material keeps its own
    // settings.
    auto copy = engine::Material::CopyOf(*mat);
    MeshTypeData data(ArgsIntOffset(group), group, copy);
    DrawArguments args;
    // Counts indices, not triangles: a quad of two triangles gives 6.
    args.indexCountPerInstance = static_cast<std::uint32_t>(mesh->GetTriangles(0).size());
    WriteGroupTables(group, args, NewGroupLODBlock(group));
    QueueGroup(group);
    auto type = std::make_shared<MeshType>(mesh, mat, group, std::move(data), mode, receive_shadows);
    copy->SetBuffer("instanceIDBuffer", Buffer("instanceIDBuffer"));
    copy->SetBuffer("groupDataBuffer", Buffer("groupDataBuffer"));
    copy->SetInt(std::string(kMaterialGroupID), group);
    copy->SetBuffer("transformBuffer", Buffer("transformBuffer"));
    copy->SetBuffer("object2WorldBuffer", Buffer("object2WorldBuffer"));
    copy->SetBuffer("propertyBuffer", Buffer("propertyBuffer"));
    if (skinned) {
        mBindPoses->AddPose(group, mesh->bindposes());
        copy->SetBuffer(std::string(kMaterialSkinnedBuffer), Buffer("boneMatricesBuffer"));
        // Skeleton s's bone matrices start at s - SKELETON_BONE_COUNT: the shader needs the count.
        copy->SetInt("SKELETON_BONE_COUNT", mNumSkeletonBones);
        type->SetBlendWeights(engine::QualitySettings::skinWeights());
    }
    // The key is built from the type, which was given the caller's material and not the copy, so a
    // later lookup with the caller's mesh and material finds it.
    mMeshTypes.emplace(MeshTypeKey(*type), type);
    mOrder.push_back(type);
    return type;
}

// Joins five mesh types into one LOD set by giving every member the same block. All checks come
// before the first write, so a refused call changes no table. Ratios beyond the first five are
// ignored.
void instancemesh::AddInstanceLOD(const std::shared_ptr<MeshType>& lod0, const std::shared_ptr<MeshType>& lod1,
                                  const std::shared_ptr<MeshType>& lod2, const std::shared_ptr<MeshType>& lod3,
                                  const std::shared_ptr<MeshType>& lod4, std::span<const float> lod_ratios) {
    RequireUsable();
    const std::array<const MeshType*, NumLODLevels> levels = {lod0.get(), lod1.get(), lod2.get(), lod3.get(), lod4.get()};
    for (const MeshType* level : levels)
        if (level == nullptr) throw Error("Error, cannot assign a null meshtype as LOD");
    for (const MeshType* level : levels)
        if (!level->Initialized()) throw Error("Error, input LOD MeshTypes must be initialized");
    if (lod_ratios.size() < static_cast<std::size_t>(NumLODLevels)) throw Error("Error, invalid input lod ratios");
    for (int i = 0; i < NumLODLevels; ++i)
        if (lod_ratios[static_cast<std::size_t>(i)] < 0) throw Error("Error, invalid input lod ratios");
    GroupLODBlock block{};
    // The block holds the five group ids first and the five converted ratios after them: level 2
    // has its group id in slot 2 and its ratio in slot 7.
    for (int i = 0; i < NumLODLevels; ++i) {
        block[static_cast<std::size_t>(i)] = levels[static_cast<std::size_t>(i)]->groupID();
        block[static_cast<std::size_t>(NumLODLevels + i)] = LODRatio2Uint(lod_ratios[static_cast<std::size_t>(i)]);
    }
    for (const MeshType* level : levels) {
        std::copy(block.begin(), block.end(), mGroupLOD.begin() + groupLODIndex(level->groupID()));
        mPendingLODGroups.insert(level->groupID());
    }
}

// Packs the bone animations of all controllers into one float table, and the animations into a map
// of offsets into it. Each call replaces the controller list and both tables, so it needs the full
// set of controllers every time. The checks finish before any id is assigned.
void instancemesh::InitializeAnimationsBuffer(std::span<const std::shared_ptr<GPUAnimation::AnimationController>> all_controllers) {
    RequireUsable();
    if (all_controllers.empty()) throw Error("Error, no animation controllers given");
    std::vector<std::shared_ptr<GPUAnimation::AnimationController>> controllers;
    // Slot 0 stays unused in the float table and in the map, so no bone or animation gets id 0.
    std::size_t floats = 1;
    for (const auto& controller : all_controllers) {
        if (controller == nullptr) throw Error("Error, tried to add a null animation controller");
        if (!controller->IsIntialized()) throw Error("Error, tried to add uninitialized animation controller");
        for (const auto& known : controllers)
            if (*known == *controller) throw Error("Error, duplicate animation controllers must not be added");
        controllers.push_back(controller);
        for (const auto& bone : controller->bone_animations) floats += bone->data.size();
    }
    mControllers = controllers;
    std::vector<float> table(floats, 0.0f);
    std::vector<std::int32_t> map = {0};
    std::size_t w = 1;
    for (const auto& controller : controllers) {
        // A bone's id is the offset of its first float. Bones of 10 and 20 floats get ids 1 and 11
        // in a table of 31 floats. Ids must be set before the next loop copies them into the map.
        for (const auto& bone : controller->bone_animations) {
            std::copy(bone->data.begin(), bone->data.end(), table.begin() + static_cast<std::ptrdiff_t>(w));
            bone->SetID(static_cast<int>(w));
            w += bone->data.size();
        }
        for (const auto& animation : controller->animations) {
            // An animation's id is the map index of its first bone. With bone ids 1 and 11 the
            // first animation gets id 1, the map becomes 0, 1, 11, and the next animation gets id
            // 3.
            animation->SetGPUAnimID(static_cast<int>(map.size()));
            for (const auto& bone : *animation->boneAnimations) map.push_back(bone->id());
        }
    }
    MakeBuffer("animationsBuffer", static_cast<std::int64_t>(table.size()))->SetData(std::as_bytes(std::span(table)), 0);
    MakeBuffer("animToBoneAnimMapBuffer", static_cast<std::int64_t>(map.size()))->SetData(std::as_bytes(std::span(map)), 0);
}

// Uploads the library's table as it stands now and keeps no reference to the library, so later
// additions reach the GPU only through another call.
void instancemesh::InitializeTextureAnimationsBuffer(const TextureAnimationLibrary& lib) {
    RequireUsable();
    const auto& table = lib.TextureAnimationBuffer();
    if (table == nullptr || table->empty()) throw Error("Error, texture animation library has no table");
    MakeBuffer("textureAnimationsBuffer", static_cast<std::int64_t>(table->size()))
        ->SetData(std::as_bytes(std::span<const float>(*table)), 0);
}

void instancemesh::FreshLODBlocksOfSet(std::uint16_t lod0, const GroupLODBlock& block) {
    // The other members of a deleted lod0's set draw by themselves again, each from a block of
    // its own, instead of naming a freed group.
    for (int i = 1; i < NumLODLevels; ++i) {
        // The id slots are 32 bits wide in the block, while group ids use the low 16.
        const auto member = static_cast<std::uint16_t>(block[static_cast<std::size_t>(i)] & 0xFFFF);
        // Skips empty slots, lod0 itself and members whose current block no longer starts with
        // lod0. With ids 3, 4, 4, 4, 4 group 4 is reset once; after that its block starts with 4
        // and the repeats are passed over.
        if (member == 0 || member == lod0 || mGroupLOD[static_cast<std::size_t>(groupLODIndex(member))] != lod0) continue;
        const GroupLODBlock fresh = NewGroupLODBlock(member);
        std::copy(fresh.begin(), fresh.end(), mGroupLOD.begin() + groupLODIndex(member));
        mPendingLODGroups.insert(member);
    }
}

// Removes a type and frees its group id for reuse. The checks all precede the first change, so a
// refused delete leaves the type registered.
void instancemesh::DeleteMeshType(const std::shared_ptr<MeshType>& type) {
    RequireUsable();
    if (type == nullptr || !type->Initialized() || !type->shared_material() || !type->shared_mesh() ||
        !type->mData().InstancedMaterial)
        throw Error("Error, input mesh type is invalid. Cannot be deleted.");
    const MeshTypeKey key(*type);
    // Compares the object, not just the key: a different MeshType object with an equal mesh and
    // material is refused.
    if (Find(key) != type) throw Error("Error, tried to delete meshtype that doesnt exist");
    const std::uint16_t g = type->groupID();
    GroupLODBlock block;
    std::copy_n(mGroupLOD.begin() + groupLODIndex(g), groupLODStride, block.begin());
    // The first slot names the set's lod0, so only a type drawing by itself or the lod0 of a set
    // passes. Another member can go once lod0 has been deleted, which gives it a block of its own.
    if (block[0] != g) throw Error("Error, type input type is not the same as the one being deleted in the group LOD buffer!");
    if (mDeltas->NumInstancesForGroup(g) != 0)
        throw Error("Error, cannot delete this mesh type! It still has allocated gpu instances! Please delete all instances before deleting the mesh type.");
    if (mMeshTypes.erase(key) == 0) throw Error("Error, failed to remove mesh type!");
    mOrder.erase(std::find(mOrder.begin(), mOrder.end(), type));
    // Zeroed arguments make the freed group draw nothing. The old LOD block was copied out above
    // because this overwrites it, and FreshLODBlocksOfSet still needs its member ids.
    WriteGroupTables(g, DrawArguments{}, GroupLODBlock{});
    QueueGroup(g);
    FreshLODBlocksOfSet(g, block);
    if (type->IsSkinnedMesh()) mBindPoses->RemovePose(g);
    // Released after the group's tables are cleared and its set is broken up, so no remaining
    // block of that set names the id when a new type receives it.
    mGroupIDs->ReleaseID(g);
    type->Dispose();
}

bool instancemesh::ContainsType(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material) const {
    RequireUsable();
    return Find(MeshTypeKey(mesh, material)) != nullptr;
}

std::shared_ptr<MeshType> instancemesh::GetMeshType(const std::shared_ptr<engine::Mesh>& mesh,
                                                    const std::shared_ptr<engine::Material>& material) const {
    RequireUsable();
    return Find(MeshTypeKey(mesh, material));
}

bool instancemesh::ContrainsController(const GPUAnimation::AnimationController& c) const {
    RequireUsable();
    return std::any_of(mControllers.begin(), mControllers.end(), [&](const auto& known) { return *known == c; });
}

// Can be called on an engine that was never initialized or is already disposed, and does not check
// the thread. Buffers are released explicitly before their pointers are dropped.
void instancemesh::Dispose() {
    // A resize buffer still in the table means a resize did not finish. The check comes first, so
    // when it throws nothing has been released yet.
    for (const auto& name : {"transformResizeBuffer", "object2WorldResizeBuffer", "instanceIDResizeBuffer",
                             "indirectInstanceIDResizeBuffer", "hierarchyDepthResizeBuffer", "groupBindPosesResizeBuffer",
                             "boneMatricesResizeBuffer", "propertyResizeBuffer", "indirectPropertyIDResizeBuffer",
                             "pathsResizeBuffer"})
        if (mBuffers.contains(name)) throw Error("Error, a temp buffer should have been deallocated already!!");
    for (auto& [name, buffer] : mBuffers) buffer->Release();
    mBuffers.clear();
    mShader.reset();
    mKernels = {};
    mInitialized = false;
    mDefault.reset();
    if (mDeltas) mDeltas->Dispose();
    if (mPropertyDeltas) mPropertyDeltas->Dispose();
    mDeltas.reset();
    mPropertyDeltas.reset();
    mSkeletons.Dispose();
    if (mPaths) mPaths->Dispose();
    mPaths.reset();
    if (mBindPoses) mBindPoses->Dispose();
    mBindPoses.reset();
    mMeshTypes.clear();
    mOrder.clear();
    mControllers.clear();
    mPendingGroups.clear();
    mPendingLODGroups.clear();
    mPendingGroupQueue = {};
    mPendingLODGroupQueue = {};
    mFrustum = {};
    mArgs.clear();
    mGroupLOD.clear();
    FrustumCamera = {};
    _main_thread.reset();
    mIDs.reset();
    mPropertyIDs.reset();
    mGroupIDs.reset();
    mMaxDeltaCount = 0;
    mHighestInstanceID = 0;
    mHighestPropertyID = 0;
    if (_ticks_stopwatch.IsRunning()) _ticks_stopwatch.Stop();
    _ticks_stopwatch.Reset();
}

}  // namespace GPUInstance
