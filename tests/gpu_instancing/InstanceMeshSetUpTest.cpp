// Set-up of the instance mesh engine: rounding and limits, the program and its tables and
// kernels, failures that leave the engine not initialised, the main-thread rule, mesh types and
// their LOD sets, the animation tables and growth of every table.
#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/Resources.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/InstanceMeshFixture.h"

namespace GPUInstance {
namespace {

using checks::EngineSizes;
using checks::ExpectError;

// Adds nothing to the shared fixture and exists to give these tests a suite name of their own. The
// engine, Init, AddType, NewMaterial and NewRecord helpers used below come from the base, and
// gtest builds a new fixture object for each test.
class InstanceMeshSetUpTest : public checks::InstanceMeshFixture {};

// Requests are rounded to a multiple of 64 strictly above them, and zero or negative requests get
// 64. So 63 becomes 64, 64 becomes 128, 100 becomes 128 and 128 becomes 192. Depth and bone counts
// are limits, not table sizes, and pass through unrounded.
TEST_F(InstanceMeshSetUpTest, EveryTableIsMadeAtItsContractCountFromTheRoundedCapacities) {
    struct Case {
        EngineSizes sizes;
        Capacities rounded;
    };
    EngineSizes small;
    small.deltas = 64;
    small.instances = 0;
    small.skeletons = -5;
    small.properties = 1;
    small.propertyDeltas = 63;
    small.paths = 100;
    small.pathDeltas = 128;
    small.depth = 3;
    small.bones = 4;
    // Differs from the first case in the delta request alone, which makes the fifth expected
    // number drop from 128 to 64: zero gives the smallest table, while exactly 64 already gives
    // the next size up.
    EngineSizes zero = small;
    zero.deltas = 0;
    for (const Case& c : std::vector<Case>{{small, {64, 64, 64, 128, 128, 64, 192, 4, 3, 64, 0}},
                                           {zero, {64, 64, 64, 128, 64, 64, 192, 4, 3, 64, 0}},
                                           {EngineSizes{}, {128, 128, 128, 128, 192, 192, 128, 32, 12, 128, 0}}}) {
        Init(c.sizes);
        Capacities expected = c.rounded;
        // The stride is known from the path table once the engine is set up, so it is filled in
        // here, after Init and before any count is worked out from the expected capacities.
        expected.pathFloatStride = engine.paths().PathFloatStride();
        EXPECT_EQ(engine.MaxDeltaCount(), expected.deltas);
        // Walks the contract's own list of tables, so a table added there is checked here without
        // a change to this test. Each count is computed by the contract's function from the
        // rounded capacities, not from the raw request.
        for (const BufferInfo& info : Buffers()) {
            const auto buffer = engine.Buffer(info.name);
            ASSERT_NE(buffer, nullptr) << info.name;
            EXPECT_EQ(buffer->count(), info.count(expected)) << info.name;
            EXPECT_EQ(buffer->stride(), info.stride) << info.name;
            EXPECT_EQ(buffer->type() == engine::ComputeBufferType::IndirectArguments, info.kind == BufferKind::IndirectArguments);
        }
        // Needed before the next turn of the loop, because Init refuses an engine that is still
        // set up.
        engine.Dispose();
        EXPECT_EQ(engine.Buffer("transformBuffer"), nullptr) << "disposal drops every table";
    }
}

// The accepted ranges are 1 to 32 levels of depth and 1 to 255 bones. The cases sit on both ends
// of each range and one step outside them.
TEST_F(InstanceMeshSetUpTest, DepthAndBoneLimitsAreRefusedBeforeAnythingIsMade) {
    struct Case {
        int depth;
        int bones;
        const char* error;  // nullptr: accepted
    };
    for (const Case& c : std::vector<Case>{{1, 1, nullptr},
                                           {32, 255, nullptr},
                                           {0, 32, "Error invalid number of parents specified"},
                                           {33, 32, "Error invalid number of parents specified"},
                                           {12, 0, "Error, bad skeleton bones amount."},
                                           {12, 256, "Error, bad skeleton bones amount."}}) {
        EngineSizes sizes;
        sizes.depth = c.depth;
        sizes.bones = c.bones;
        if (c.error == nullptr) {
            Init(sizes);
            EXPECT_TRUE(engine.Initialized());
            EXPECT_EQ(engine.MaxHierarchyDepth(), c.depth);
            EXPECT_EQ(engine.NumSkeletonBones(), c.bones);
            // One leading float plus a 4x4 matrix of 16 floats per bone: 17 floats for one bone,
            // 4081 for 255.
            EXPECT_EQ(engine.BindPoseDeltaNumFloats(), 16 * c.bones + 1);
            engine.Dispose();
        } else {
            // A refused set-up needs no Dispose, so the following case can call Init straight
            // away. An engine left half set up would make that call fail with the wrong error.
            ExpectError([&] { Init(sizes); }, c.error);
            EXPECT_FALSE(engine.Initialized());
        }
    }
}

TEST_F(InstanceMeshSetUpTest, ASecondSetUpIsRefusedUntilDisposed) {
    Init();
    // The refusal must come before any state is touched: the engine that was already running stays
    // initialised and usable.
    ExpectError([&] { Init(); }, "Cannot reinitialize. Dispose first.");
    EXPECT_TRUE(engine.Initialized());
    engine.Dispose();
    EXPECT_FALSE(engine.Initialized());
    Init();
    EXPECT_EQ(engine.Default()->groupID(), 1) << "group ids start again after disposal";
}

TEST_F(InstanceMeshSetUpTest, AFailedSetUpLeavesTheEngineNotInitialisedAndEveryCallRefused) {
    // Registers a null program under the name that set-up loads, which makes the load fail. The
    // registration stays in force until RegisterTestProgram replaces it further down.
    engine::Resources::Register<engine::ComputeShader>(std::string(kComputeProgramName), nullptr);
    ExpectError([&] { Init(); }, "Error, failed to load instance mesh compute shader");
    EXPECT_FALSE(engine.Initialized());
    EXPECT_EQ(engine.Buffer("transformBuffer"), nullptr);
    const auto mesh = BaseMeshLibrary::CreateDefault();
    // The mesh is made beforehand without the engine, so the one thing wrong with these calls is
    // the missing set-up. The lambdas take their arguments by reference and run within this test.
    std::vector<std::function<void()>> calls = {
        [&] { engine.Update(0); },
        [&] { engine.AddInstancedMesh(mesh, NewMaterial(), engine::ShadowCastingMode::On, true); },
        [&] { engine.ContainsType(mesh, NewMaterial()); },
        [&] { engine.try_resize_compute_buffers(); },
        [&] { engine.computeshader_UpdateInitialize(0, 0); },
    };
    for (const auto& call : calls) ExpectError(call, "Error, not initialized.");

    // A path table of one point fails later in set-up; that too leaves nothing behind.
    checks::RegisterTestProgram();
    EngineSizes bad;
    bad.pathPoints = 1;
    EXPECT_THROW(Init(bad), Error);
    EXPECT_FALSE(engine.Initialized());
    EXPECT_EQ(engine.Buffer("transformBuffer"), nullptr);
    // Works without Dispose only if the failed attempts cleared whatever they had made. A leftover
    // initialised state would be refused as a second set-up.
    Init();
    EXPECT_TRUE(engine.Initialized()) << "no dispose was needed after the failures";
}

// The record has to be built while the engine is running, since it needs a live mesh type. Copying
// the shared pointer keeps that type object alive past Dispose, so the refusals below come from
// the engine's state and not from a dangling type.
TEST_F(InstanceMeshSetUpTest, SetAndDeleteRefuseAnEngineThatIsNotInitialised) {
    Init();
    const auto type = engine.Default();
    Record record = NewRecord(*type);
    engine.Dispose();
    ExpectError([&] { engine.Set(record); }, "Error, not initialized.");
    ExpectError([&] { engine.Delete(record); }, "Error, not initialized.");
}

TEST_F(InstanceMeshSetUpTest, EachKernelIndexIsLookedUpByItsOwnName) {
    checks::RegisterTestProgram({}, true);
    Init();
    // Expected values come from looking each name up in the program, not from fixed numbers, so
    // the test holds whatever order the kernels have. A field filled from a neighbour's name shows
    // up as a differing index, reported with the kernel name.
    const InstanceMeshKernels& k = engine.kernels();
    const auto& program = *engine.instancemeshShader();
    const std::vector<std::pair<std::int32_t, const char*>> fields = {
        {k.updateKernalID, "UpdateBuffers"},
        {k.csum1KernalID, "CSum1"},
        {k.csum2KernalID, "CSum2"},
        {k.csum3KernalID, "CSum3"},
        {k.csum4KernalID, "CSum4"},
        {k.csum5KernalID, "CSum5"},
        {k.motionKernalID, "MotionUpdate"},
        {k.calcObjectToWorldKernel, "CalcObjectToWorld"},
        {k.updateHierarchyKernel, "UpdateHierarchy"},
        {k.CopyToInstanceBuffersKernel, "CopyToInstanceBuffers"},
        {k.CopyFromInstanceBuffersKernel, "CopyFromInstanceBuffers"},
        {k.CopyToSkeletonBufferKernel, "CopyToSkeletonBuffer"},
        {k.CopyFromSkeletonBufferKernel, "CopyFromSkeletonBuffer"},
        {k.CopyToHierarchyBufferKernel, "CopyToHierarchyBuffer"},
        {k.CopyFromHierarchyBufferKernel, "CopyFromHierarchyBuffer"},
        {k.IndirectIDUpdateKernel, "IndirectIDUpdate"},
        {k.UpdateGroupBindPosesBufferKernel, "UpdateGroupBindPosesBuffer"},
        {k.CopyToBindPoseBufferKernel, "CopyToBindPoseBuffer"},
        {k.CopyFromBindPoseBufferKernel, "CopyFromBindPoseBuffer"},
        {k.SelectRenderedInstancesKernel, "SelectRenderedInstances"},
        {k.PrepareRenderedInstancesKernel, "PrepareRenderedInstances"},
        {k.CalculateBoneMatricesKernel, "CalculateBoneMatrices"},
        {k.UpdatePropertyBuffersKernel, "UpdatePropertyBuffers"},
        {k.IndirectPropertyIDUpdateKernel, "IndirectPropertyIDUpdate"},
        {k.CopyToPropertyBuffersKernel, "CopyToPropertyBuffers"},
        {k.CopyFromPropertyBuffersKernel, "CopyFromPropertyBuffers"},
        {k.PropertySimulationKernel, "PropertySimulation"},
        {k.CopyToPathsBufferKernel, "CopyToPathsBuffer"},
        {k.CopyFromPathsBufferKernel, "CopyFromPathsBuffer"},
        {k.UpdatePathsBufferKernel, "UpdatePathsBuffer"},
    };
    for (const auto& [index, name] : fields) EXPECT_EQ(index, program.FindKernel(name)) << name;
}

// Replaces each kernel with a body that notes which of its contract tables it can reach, then
// dispatches the kernels once and compares the notes with the contract. A binding that set-up
// forgets appears as a missing name.
TEST_F(InstanceMeshSetUpTest, EveryKernelSeesTheTablesTheContractBindsToIt) {
    std::map<std::string, std::vector<std::string>> seen;
    std::map<std::string, checks::KernelBody> bodies;
    for (const KernelInfo& kernel : Kernels()) {
        const std::string name(kernel.name);
        const auto names = kernel.buffers;
        // The body runs later, at dispatch, so the kernel's name and table list are captured by
        // value. The result map is captured by reference and has to outlive the dispatches, which
        // it does as a local of this test.
        bodies[name] = [&seen, name, names](const engine::KernelContext& ctx) {
            for (const std::string_view buffer : names)
                if (ctx.Buffer(buffer) != nullptr) seen[name].emplace_back(buffer);
        };
    }
    // Must come before Init, because set-up is where the engine loads the registered program and
    // binds its tables to it.
    checks::RegisterTestProgram(bodies);
    Init();
    auto& program = *engine.instancemeshShader();
    for (const KernelInfo& kernel : Kernels()) {
        if (kernel.phase == KernelPhase::Growth) continue;  // their resize tables exist only while growing
        ASSERT_TRUE(program.Dispatch(program.FindKernel(kernel.name), 1)) << kernel.name;
        const auto& got = seen[std::string(kernel.name)];
        // The bodies note names from the contract list alone, one per table found, so the size
        // comparison catches a missing table and the search after it says which one.
        EXPECT_EQ(got.size(), kernel.buffers.size()) << kernel.name;
        for (const std::string_view buffer : kernel.buffers)
            EXPECT_NE(std::find(got.begin(), got.end(), buffer), got.end()) << kernel.name << " lacks " << buffer;
    }
}

TEST_F(InstanceMeshSetUpTest, TheDefaultMeshTypeHoldsGroupOneAndItsDrawArguments) {
    Init();
    const auto& type = engine.Default();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->groupID(), 1);
    EXPECT_EQ(type->castShadows(), engine::ShadowCastingMode::Off);
    EXPECT_FALSE(type->receiveShadows());
    const auto args = engine.args();
    // Draw arguments take five words per group, so group 1 starts at word 5, and its first word is
    // the index count. Words 0 to 4 belong to group 0, which no type holds, and stay zero.
    EXPECT_EQ(args[5], type->shared_mesh()->GetTriangles(0).size());
    for (int word : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) EXPECT_EQ(args[static_cast<std::size_t>(word)], 0u) << word;
    const auto lod = engine.groupLOD();
    const GroupLODBlock expected = NewGroupLODBlock(1);
    // LOD blocks take ten words per group, so the block of group 1 covers words 10 to 19. A type
    // outside any set carries the block that NewGroupLODBlock makes for its own id.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lod.begin() + 10));
    // Registration queues the group in both sets. No Update has run yet, so the default type's
    // changes are still waiting here.
    EXPECT_EQ(engine.pending_group_updates(), std::set<std::uint16_t>{1});
    EXPECT_EQ(engine.pending_lod_group_updates(), std::set<std::uint16_t>{1});
    EXPECT_TRUE(engine.ContainsType(type->shared_mesh(), type->shared_material()));
    EXPECT_EQ(engine.GetMeshType(type->shared_mesh(), type->shared_material()), type);
    EXPECT_EQ(engine.MeshTypeCount(), 1);
    EXPECT_EQ(engine.MeshTypeCountRemaining(), 4095);
}

// The engine draws with a copy, so the group id and the table bindings never reach the material
// the caller passed in. Two types can therefore start from similar materials without overwriting
// each other's group.
TEST_F(InstanceMeshSetUpTest, AMeshTypeDrawsWithItsOwnMaterialCopyBoundToTheTables) {
    Init();
    const auto material = NewMaterial();
    const auto type = engine.AddInstancedMesh(engine.Default()->shared_mesh(), material, engine::ShadowCastingMode::TwoSided, true);
    const auto& copy = type->mData().InstancedMaterial;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, material);
    // The offset counts words, not bytes: five words of draw arguments per group, so group 2
    // starts at word 10.
    EXPECT_EQ(type->mData().argsIntOffset, 5 * type->groupID());
    EXPECT_EQ(copy->GetInt("groupID"), type->groupID());
    // Compares buffer objects, not contents. A material holding an older buffer would fail even if
    // the data matched, which is why growth has to bind the new tables again.
    for (const std::string_view name : kMaterialBuffers) EXPECT_EQ(copy->GetBuffer(std::string(name)), engine.Buffer(name)) << name;
    EXPECT_EQ(copy->GetBuffer("boneMatricesBuffer"), nullptr) << "only skinned types read bones";
    EXPECT_EQ(material->GetBuffer("transformBuffer"), nullptr) << "the caller's material is left alone";
}

std::shared_ptr<engine::Mesh> SkinnedMesh(int bones) {
    auto mesh = BaseMeshLibrary::CreateDefault();
    // Gives one weight entry to each vertex and one identity bind pose to each bone. The number of
    // bind poses is what makes a mesh count as having that many bones when it is checked against
    // the engine's limit.
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(mesh->vertices().size()));
    mesh->SetBindposes(std::vector<engine::Matrix4x4>(static_cast<std::size_t>(bones), engine::Matrix4x4::identity()));
    return mesh;
}

TEST_F(InstanceMeshSetUpTest, ASkinnedMeshTypeQueuesItsBindPoseAndReadsTheBoneTable) {
    Init();
    // The type takes the weight setting in force when it is registered. Moving the global setting
    // back to four bones before the checks proves that the type kept two, and stops this test's
    // choice from leaking into later ones.
    engine::QualitySettings::SetSkinWeights(engine::SkinWeights::TwoBones);
    const auto type = AddType(SkinnedMesh(32));
    engine::QualitySettings::SetSkinWeights(engine::SkinWeights::FourBones);
    EXPECT_EQ(type->SkinWeight(), engine::SkinWeights::TwoBones);
    EXPECT_TRUE(type->mData().InstancedMaterial->IsKeywordEnabled("Blend2"));
    EXPECT_EQ(type->mData().InstancedMaterial->GetBuffer("boneMatricesBuffer"), engine.Buffer("boneMatricesBuffer"));
    // Empties the recorded frame so that the search below sees nothing but the commands issued by
    // the next Update, which is where the queued bind pose is uploaded.
    engine::Graphics::ClearFrame();
    engine.Update(0);
    bool uploaded = false;
    for (const auto& entry : engine::Graphics::frame())
        if (entry.kind == engine::FrameEntryKind::Compute && entry.compute().command.buffer == engine.Buffer("groupBindPosesDeltaBuffer")) {
            const auto floats = entry.compute().command.DataAs<float>();
            ASSERT_EQ(floats.size(), static_cast<std::size_t>(engine.BindPoseDeltaNumFloats()));
            // The first float carries the group id plus 0.1, so group 2 is sent as 2.1 and cutting
            // off the fraction still gives 2. The matrices follow it, which explains the extra
            // float in the expected length.
            EXPECT_FLOAT_EQ(floats[0], type->groupID() + 0.1f);
            uploaded = true;
        }
    // Without this flag the test would pass when no upload happened at all, because the checks
    // inside the loop would never run.
    EXPECT_TRUE(uploaded);
}

// All refusals have to happen before a group id is taken. If one case consumed an id, the
// remaining count would drop and the next accepted type would not get group 2.
TEST_F(InstanceMeshSetUpTest, RefusedRegistrationsTakeNoGroupId) {
    Init();
    const auto mesh = engine.Default()->shared_mesh();
    auto twoParts = BaseMeshLibrary::CreateDefault();
    twoParts->SetSubMeshCount(2);
    // A copy with instancing switched off, so that this property is the one reason for the
    // refusal.
    auto plain = engine::Material::CopyOf(*NewMaterial());
    plain->SetEnableInstancing(false);
    // The default type's own material: together with the default mesh it forms a pair that is
    // already registered. The same mesh with another material is accepted, as the next-to-last
    // check shows.
    const auto taken = engine.Default()->shared_material();
    struct Case {
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{{nullptr, NewMaterial(), "Error, null input args"},
                                           {mesh, nullptr, "Error, null input args"},
                                           {twoParts, NewMaterial(), "Error, sub-mesh is not supported"},
                                           {mesh, taken, "Error, already contain input mesh type"},
                                           {mesh, plain, "Error, input material must enable instancing"},
                                           {SkinnedMesh(33), NewMaterial(),
                                            "Error, the input number of bones from skinned mesh is greater than the number of allocated bones allowed"}})
        ExpectError([&] { engine.AddInstancedMesh(c.mesh, c.material, engine::ShadowCastingMode::On, true); }, c.error);
    EXPECT_EQ(engine.MeshTypeCountRemaining(), 4095);
    EXPECT_EQ(AddType()->groupID(), 2) << "the next registration gets the next group";
    // Exactly 32 bones fit the default set-up, while the 33 in the table above are one too many.
    // This pins the limit as inclusive.
    EXPECT_EQ(AddType(SkinnedMesh(32))->groupID(), 3);
}

TEST_F(InstanceMeshSetUpTest, The4095thRegistrationIsTheLastUntilAMeshTypeIsDeleted) {
    Init();
    std::vector<std::shared_ptr<MeshType>> types;
    // The default type holds group 1, so this loop makes 4094 types with groups 2 to 4095. The
    // remaining count goes from 4095 down to 1, and at 1 the next registration is refused.
    for (int i = 1; i < 4095; ++i) types.push_back(AddType());
    EXPECT_EQ(types.back()->groupID(), 4095);
    EXPECT_EQ(engine.MeshTypeCountRemaining(), 1);
    ExpectError([&] { AddType(); }, "Error, reached maximum allowed ID!");
    // Index 99 is group 101, because the list starts at group 2. With every higher id taken, the
    // freed one is what the next registration can get.
    engine.DeleteMeshType(types[99]);
    EXPECT_EQ(AddType()->groupID(), 101) << "the freed group is handed out again";
}

TEST_F(InstanceMeshSetUpTest, DeletingAMeshTypeClearsItsTablesAndFreesItsGroup) {
    Init();
    // Sends the default type's queued changes first, and the second Update below does the same for
    // the two new types. After that, the pending sets can be expected to hold the deleted group
    // and nothing else.
    engine.Update(0);
    const auto type = AddType(SkinnedMesh(4));
    const std::uint16_t g = type->groupID();
    auto other = AddType();
    Record record = NewRecord(*other);
    engine.Set(record);
    // A mesh type with live instances cannot go, since their records still name its group. The
    // instance has to be deleted first, as the end of this test does.
    ExpectError([&] { engine.DeleteMeshType(other); },
                "Error, cannot delete this mesh type! It still has allocated gpu instances! Please delete all instances before deleting the mesh type.");
    engine.Update(0);
    engine.DeleteMeshType(type);
    EXPECT_FALSE(type->Initialized()) << "the type is disposed";
    // Deletion zeroes the group's five argument words and its ten LOD words. For group 2 these are
    // words 10 to 14 and 20 to 29. Both changes are queued, so that the GPU copies are cleared
    // too.
    for (int w = 0; w < 5; ++w) EXPECT_EQ(engine.args()[static_cast<std::size_t>(5 * g + w)], 0u);
    for (int w = 0; w < 10; ++w) EXPECT_EQ(engine.groupLOD()[static_cast<std::size_t>(10 * g + w)], 0u);
    EXPECT_EQ(engine.pending_group_updates(), std::set<std::uint16_t>{g});
    EXPECT_EQ(engine.pending_lod_group_updates(), std::set<std::uint16_t>{g});
    EXPECT_FALSE(engine.GroupIDS().IsInUse(g));
    EXPECT_EQ(engine.MeshTypeCount(), 2);

    // Built directly, not through the engine: it is a complete type with a consistent offset (5 x
    // 7 = 35), but group 7 was never handed out. It gets a different error from the null and
    // already disposed types.
    const auto stranger = std::make_shared<MeshType>(engine.Default()->shared_mesh(), NewMaterial(), 7,
                                                     MeshTypeData(35, 7, NewMaterial()), engine::ShadowCastingMode::On, true);
    for (const auto& [bad, message] : std::vector<std::pair<std::shared_ptr<MeshType>, const char*>>{
             {nullptr, "Error, input mesh type is invalid. Cannot be deleted."},
             {type, "Error, input mesh type is invalid. Cannot be deleted."},
             {stranger, "Error, tried to delete meshtype that doesnt exist"}})
        ExpectError([&] { engine.DeleteMeshType(bad); }, message);
    // Deleting the instance frees the type at once; no Update is needed in between. The last call
    // has no expectation because an exception from it would fail the test.
    engine.Delete(record);
    engine.DeleteMeshType(other);
}

// Starts each test with five registered types that stand alone, in groups 2 to 6 after the default
// type. They form a LOD set only once a test calls Join.
class InstanceMeshLODTest : public checks::InstanceMeshFixture {
protected:
    void SetUp() override {
        // The base set-up has to run before Init, which relies on what the fixture prepares.
        // Overriding SetUp without this call would skip that preparation.
        InstanceMeshFixture::SetUp();
        Init();
        for (auto& level : levels) level = AddType();
    }
    // Copies the type's ten words out of the table, so a block read before a later change keeps
    // its old values.
    std::vector<std::uint32_t> Block(const MeshType& type) const {
        const auto lod = engine.groupLOD();
        return {lod.begin() + 10 * type.groupID(), lod.begin() + 10 * type.groupID() + 10};
    }
    // Joins the five types in level order, with one ratio per level. The defaults are a valid
    // falling series, and tests pass their own list to try bad ones.
    void Join(std::vector<float> ratios = {1, 0.5f, 0.25f, 0.125f, 0}) {
        engine.AddInstanceLOD(levels[0], levels[1], levels[2], levels[3], levels[4], ratios);
    }
    std::array<std::shared_ptr<MeshType>, 5> levels;
};

TEST_F(InstanceMeshLODTest, EveryMemberOfASetGetsTheSameBlock) {
    // Clears the registrations' queued updates, so that the pending sets afterwards show what
    // joining alone queues: the LOD blocks of the five members and no draw arguments.
    engine.Update(0);
    Join();
    std::vector<std::uint32_t> expected;
    for (const auto& level : levels) expected.push_back(level->groupID());
    // Completes the ten words: five group ids in level order, then five ratios in the encoded form
    // that LODRatio2Uint gives. Each member stores the same block, so the whole set can be read
    // from any of them.
    for (float ratio : {1.0f, 0.5f, 0.25f, 0.125f, 0.0f}) expected.push_back(LODRatio2Uint(ratio));
    std::set<std::uint16_t> members;
    for (const auto& level : levels) {
        EXPECT_EQ(Block(*level), expected);
        members.insert(level->groupID());
    }
    EXPECT_EQ(engine.pending_lod_group_updates(), members);
    EXPECT_TRUE(engine.pending_group_updates().empty());
}

TEST_F(InstanceMeshLODTest, ABadSetIsRefusedBeforeAnyBlockIsWritten) {
    // Registered and then deleted, so the pointer is valid but the type is no longer initialised.
    // This is a different refusal from a null pointer.
    const auto disposed = AddType();
    engine.DeleteMeshType(disposed);
    struct Case {
        std::function<void()> call;
        const char* error;
    };
    // The faults sit in the middle of the arguments on purpose: a null second level, a disposed
    // third, a negative fourth ratio and a list of four ratios. Writing blocks while still
    // checking would leave the earlier levels changed, which the loop below would catch.
    for (const Case& c : std::vector<Case>{
             {[&] { engine.AddInstanceLOD(levels[0], nullptr, levels[2], levels[3], levels[4], std::vector<float>(5, 1)); },
              "Error, cannot assign a null meshtype as LOD"},
             {[&] { engine.AddInstanceLOD(levels[0], levels[1], disposed, levels[3], levels[4], std::vector<float>(5, 1)); },
              "Error, input LOD MeshTypes must be initialized"},
             {[&] { Join({1, 0.5f, 0.25f, -0.1f, 0}); }, "Error, invalid input lod ratios"},
             {[&] { Join({1, 0.5f, 0.25f, 0.1f}); }, "Error, invalid input lod ratios"}})
        ExpectError(c.call, c.error);
    for (const auto& level : levels) {
        const GroupLODBlock own = NewGroupLODBlock(level->groupID());
        EXPECT_EQ(Block(*level), std::vector<std::uint32_t>(own.begin(), own.end()));
    }
}

// The block of a set member begins with the group of the first level. Deletion compares that word
// with the type being deleted, so levels 1 to 4 are refused while the set exists, and the first
// level passes.
TEST_F(InstanceMeshLODTest, OnlyTheFirstLevelMayBeDeletedAndTheOthersThenStandAlone) {
    Join();
    for (int i = 1; i < 5; ++i)
        ExpectError([&] { engine.DeleteMeshType(levels[static_cast<std::size_t>(i)]); },
                    "Error, type input type is not the same as the one being deleted in the group LOD buffer!");
    engine.Update(0);
    const std::uint16_t lod0 = levels[0]->groupID();
    engine.DeleteMeshType(levels[0]);
    // Deleting the first level queues five blocks: its own, now cleared, and those of the four
    // others, which are rewritten to stand alone. Leaving an old block in place would keep
    // pointing at a group that may soon belong to another type.
    std::set<std::uint16_t> pending = {lod0};
    for (int i = 1; i < 5; ++i) {
        const auto& level = *levels[static_cast<std::size_t>(i)];
        const GroupLODBlock own = NewGroupLODBlock(level.groupID());
        EXPECT_EQ(Block(level), std::vector<std::uint32_t>(own.begin(), own.end())) << "level " << i;
        pending.insert(level.groupID());
    }
    EXPECT_EQ(engine.pending_lod_group_updates(), pending);
    // The freed group goes to a stranger; the former members are not drawn for it and can go.
    const auto stranger = AddType();
    EXPECT_EQ(stranger->groupID(), lod0);
    // Now that each block starts with its own group, the deletions refused earlier go through. An
    // exception here would fail the test.
    for (int i = 1; i < 5; ++i) engine.DeleteMeshType(levels[static_cast<std::size_t>(i)]);
}

using GPUAnimation::AnimationController;
using GPUAnimation::BoneAnimation;

// One bone per length, bone i's floats counting up from base + 100 i; one clip over all bones.
std::shared_ptr<AnimationController> Controller(std::string asset, std::vector<int> boneLengths, float base = 0) {
    auto c = std::make_shared<AnimationController>();
    c->animator_controller = std::move(asset);
    auto clip = std::make_shared<GPUAnimation::Animation>();
    clip->name = "Idle";
    for (std::size_t i = 0; i < boneLengths.size(); ++i) {
        // Makes a simple chain: bone 0 gets parent -1 and is the root, and bone i hangs from bone
        // i - 1.
        c->bone_parents.push_back(static_cast<std::int32_t>(i) - 1);
        c->bone_names.push_back(std::string("b").append(std::to_string(i)));
        std::vector<float> data(static_cast<std::size_t>(boneLengths[i]));
        // The values tell both bone and position. With base 200, bone 0 holds 200, 201 and so on,
        // and bone 1 starts at 300, so a packing error shows which data landed in the wrong place.
        for (std::size_t f = 0; f < data.size(); ++f) data[f] = base + static_cast<float>(100 * i + f);
        c->bone_animations.push_back(std::make_shared<BoneAnimation>(std::move(data)));
        clip->animations_indices.push_back(static_cast<std::int32_t>(i));
    }
    c->animations.push_back(clip);
    c->BoneLODLevels = std::vector<std::int32_t>(boneLengths.size(), 0);
    // Required before the controller is handed to the engine, which refuses uninitialised ones. It
    // comes last, after the bones, the clip and the LOD levels are in place.
    c->Initialize();
    return c;
}

TEST_F(InstanceMeshSetUpTest, AnimationTablesPackEveryBoneAnimationAfterAZero) {
    std::map<std::string, std::vector<int>> sizes;
    // These bodies record the table sizes that the kernels see at dispatch. That tests the
    // bindings themselves, which a look at the engine's own buffer pointers would not.
    checks::RegisterTestProgram({{"MotionUpdate", [&](const engine::KernelContext& ctx) {
                                      sizes["MotionUpdate"] = {ctx.Buffer("animationsBuffer")->count(), ctx.Buffer("animToBoneAnimMapBuffer")->count()};
                                  }},
                                 {"PropertySimulation", [&](const engine::KernelContext& ctx) {
                                      sizes["PropertySimulation"] = {ctx.Buffer("animationsBuffer")->count(),
                                                                     ctx.Buffer("animToBoneAnimMapBuffer")->count()};
                                  }}});
    Init();
    const auto first = Controller("a.controller", {10}, 100);
    const auto second = Controller("b.controller", {20}, 200);
    const std::vector<std::shared_ptr<AnimationController>> both = {first, second};
    engine.InitializeAnimationsBuffer(both);
    // A bone animation's id is the position of its first float. Position 0 holds the lone zero, so
    // the 10 floats of the first start at 1, those of the second at 1 + 10 = 11, and the total is
    // 1 + 10 + 20 = 31.
    EXPECT_EQ(first->bone_animations[0]->id(), 1);
    EXPECT_EQ(second->bone_animations[0]->id(), 11);
    EXPECT_EQ(first->animations[0]->GPUAnimationID, 1);
    EXPECT_EQ(second->animations[0]->GPUAnimationID, 2);
    const auto floats = engine.Buffer("animationsBuffer")->GetData<float>(0, 31);
    ASSERT_EQ(floats.size(), 31u);
    EXPECT_EQ(engine.Buffer("animationsBuffer")->count(), 31);
    EXPECT_EQ(floats[0], 0);
    EXPECT_EQ(floats[1], 100);
    EXPECT_EQ(floats[10], 109);
    EXPECT_EQ(floats[11], 200);
    EXPECT_EQ(floats[30], 219);
    // Indexed by the clip's GPU id, with entry 0 kept as zero. Clip 1 leads to float 1 and clip 2
    // to float 11, the ids of the bone animations checked above.
    EXPECT_EQ(engine.Buffer("animToBoneAnimMapBuffer")->GetData<std::int32_t>(0, 3), (std::vector<std::int32_t>{0, 1, 11}));
    auto& program = *engine.instancemeshShader();
    // Run after the animation tables were replaced: a kernel still bound to the table made at
    // set-up would report the old sizes.
    program.Dispatch(engine.kernels().motionKernalID, 1);
    program.Dispatch(engine.kernels().PropertySimulationKernel, 1);
    EXPECT_EQ(sizes["MotionUpdate"], (std::vector<int>{31, 3}));
    EXPECT_EQ(sizes["PropertySimulation"], (std::vector<int>{31, 3}));
    EXPECT_TRUE(engine.ContrainsController(*first));
    // Controllers are matched by their asset name, not by object or content: a new controller with
    // 3 floats counts as present because the name is the same, while an unknown name does not.
    EXPECT_TRUE(engine.ContrainsController(*Controller("b.controller", {3})));
    EXPECT_FALSE(engine.ContrainsController(*Controller("c.controller", {3})));
}

TEST_F(InstanceMeshSetUpTest, BadControllerListsAreRefused) {
    Init();
    AnimationController raw;
    raw.animator_controller = "raw.controller";
    const auto uninitialised = std::make_shared<AnimationController>(raw);
    const auto a = Controller("a.controller", {10});
    // Shares the asset name with the first but has different data, so the pair is a duplicate by
    // name alone.
    const auto twin = Controller("a.controller", {12});
    struct Case {
        std::vector<std::shared_ptr<AnimationController>> controllers;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{{{}, "Error, no animation controllers given"},
                                           {{a, nullptr}, "Error, tried to add a null animation controller"},
                                           {{uninitialised}, "Error, tried to add uninitialized animation controller"},
                                           {{a, twin}, "Error, duplicate animation controllers must not be added"}})
        ExpectError([&] { engine.InitializeAnimationsBuffer(c.controllers); }, c.error);
    // The count of 1 is the single entry from set-up. The refused lists included a valid
    // controller, and it must not be half registered, as the next check confirms.
    EXPECT_EQ(engine.Buffer("animationsBuffer")->count(), 1) << "the empty table stays";
    EXPECT_FALSE(engine.ContrainsController(*a));
}

TEST_F(InstanceMeshSetUpTest, TextureAnimationsInstallTheLibraryTableAndRefuseALibraryWithout) {
    int seen = 0;
    checks::RegisterTestProgram({{"PropertySimulation", [&](const engine::KernelContext& ctx) {
                                      seen = ctx.Buffer("textureAnimationsBuffer")->count();
                                  }}});
    Init();
    TextureUVAnimation::Frame frame;
    frame.offset[0] = 0.5f;
    // Two identical frames are enough to give the library a table. A library without animations
    // has none, which is the refused case below.
    const TextureAnimationLibrary lib({TextureUVAnimation({frame, frame}, 0)});
    ASSERT_NE(lib.TextureAnimationBuffer(), nullptr);
    engine.InitializeTextureAnimationsBuffer(lib);
    const auto& table = *lib.TextureAnimationBuffer();
    EXPECT_EQ(engine.Buffer("textureAnimationsBuffer")->GetData<float>(0, static_cast<int>(table.size())), table);
    ExpectError([&] { engine.InitializeTextureAnimationsBuffer(TextureAnimationLibrary({})); },
                "Error, texture animation library has no table");
    EXPECT_EQ(engine.Buffer("textureAnimationsBuffer")->count(), static_cast<int>(table.size())) << "the installed table stays";
    // Dispatched after the refusal, so it shows that the kernel is bound to the installed table
    // and that the failed call did not disturb the binding.
    engine.instancemeshShader()->Dispatch(engine.kernels().PropertySimulationKernel, 1);
    EXPECT_EQ(seen, static_cast<int>(table.size()));
}

TEST_F(InstanceMeshSetUpTest, OtherThreadsAreRefusedButMayQueueChanges) {
    Init();
    Record record = NewRecord(*engine.Default());
    const auto material = NewMaterial();
    const auto mesh = BaseMeshLibrary::CreateDefault();
    std::vector<std::string> errors;
    bool queued = false;
    std::thread other([&] {
        // The thread rule is checked before the arguments. The empty texture library would
        // otherwise give its own error about the missing table, but the expected list holds the
        // same thread error four times.
        const std::vector<std::function<void()>> calls = {
            [&] { engine.Update(0); },
            [&] { engine.AddInstancedMesh(mesh, material, engine::ShadowCastingMode::On, true); },
            [&] { engine.DeleteMeshType(engine.Default()); },
            [&] { engine.InitializeTextureAnimationsBuffer(TextureAnimationLibrary({})); },
        };
        for (const auto& call : calls) {
            try {
                call();
            } catch (const Error& error) {
                errors.emplace_back(error.what());
            }
        }
        // Set is allowed off the main thread because it merely queues a change; the delta count of
        // 1 at the end is this record, still waiting for an Update.
        engine.Set(record);
        queued = true;
    });
    // Joining first makes it valid to read the error list and the flag without a lock, since the
    // other thread has finished writing them.
    other.join();
    EXPECT_EQ(errors, std::vector<std::string>(4, "Error, must invoke function from main thread!"));
    EXPECT_TRUE(queued);
    EXPECT_EQ(engine.delta_buffer().CurrentDeltaCount(), 1);
}

// The size is doubled, or raised by 500,000 when that is less, then taken to a multiple of 64
// strictly above. So 100 gives 200 and then 256, 64 gives 128 and then 192, and 1,000,000 gives
// 1,500,000 and then 1,500,032.
TEST(InstanceMeshGrowthSizeTest, TablesDoubleUntilHalfAMillionThenGrowByHalfAMillion) {
    struct Case {
        std::int64_t n, size;
    };
    for (const Case& c : std::vector<Case>{{0, 64}, {1, 64}, {64, 192}, {100, 256}, {500'000, 1'000'064},
                                           {1'000'000, 1'500'032}, {2'000'000, 2'500'032}})
        EXPECT_EQ(instancemesh::next(c.n), c.size) << c.n;
}

class InstanceMeshGrowthTest : public checks::InstanceMeshFixture {
protected:
    // Fills every growing table with a byte pattern of its own.
    void Stamp() {
        // Run it before a resize, since ExpectKept compares against the copies saved here. Byte i
        // is i x 7 plus the length of the name, cut to eight bits: transformBuffer starts 15, 22,
        // 29. The pattern repeats only after 256 bytes, so contents moved by a smaller distance
        // are noticed.
        for (const BufferInfo& info : Buffers()) {
            if (!info.grows) continue;
            auto buffer = engine.Buffer(info.name);
            auto bytes = buffer->bytes();
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::byte>((i * 7 + info.name.size()) & 0xFF);
            mStamps[std::string(info.name)] = {bytes.begin(), bytes.end()};
        }
    }
    // The table kept its old contents (the depth lists slot by slot), the rest is zero.
    void ExpectKept(std::string_view name, int newCount) {
        const auto buffer = engine.Buffer(name);
        // Stops this helper when the size is wrong, before the comparisons below read a buffer
        // that may be shorter than the saved copy.
        ASSERT_EQ(buffer->count(), newCount) << name;
        const auto& old = mStamps[std::string(name)];
        const auto bytes = buffer->bytes();
        if (name != "hierarchyDepthBuffer") {
            EXPECT_TRUE(std::equal(old.begin(), old.end(), bytes.begin())) << name;
            EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(old.size()), bytes.end(),
                                    [](std::byte b) { return b == std::byte{0}; })) << name;
            return;
        }
        // The table is one run of 4-byte slots per depth, so growing it moves the start of each
        // run after the first. With 128 old and 320 new slots, depth 1 moves from byte 512 to byte
        // 1280. A plain copy from the front would put deeper entries under the wrong depth.
        const int depths = engine.MaxHierarchyDepth();
        const std::size_t oldSlots = old.size() / 4 / static_cast<std::size_t>(depths);
        const std::size_t newSlots = static_cast<std::size_t>(newCount / depths);
        for (int d = 0; d < depths; ++d)
            EXPECT_TRUE(std::equal(old.begin() + static_cast<std::ptrdiff_t>(d * oldSlots * 4),
                                   old.begin() + static_cast<std::ptrdiff_t>((d + 1) * oldSlots * 4),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(d * newSlots * 4)))
                << "depth " << d;
    }
    std::map<std::string, std::vector<std::byte>> mStamps;
};

TEST_F(InstanceMeshGrowthTest, TheInstanceTablesGrowWhenAnIdReachesTheirCountAndKeepTheirContents) {
    Init();  // C = 128
    const auto type = AddType();
    Record below = NewRecord(*type, false);
    // The id is set by hand to the last slot of a 128-entry table, so no growth is due. The next
    // record, with id 128, is the first that does not fit.
    below.id = 127;
    engine.Set(below);
    Stamp();
    engine.try_resize_compute_buffers();
    EXPECT_EQ(engine.Buffer("transformBuffer")->count(), 128) << "id 127 fits";
    Record at = NewRecord(*type, false);
    at.id = 128;
    engine.Set(at);
    engine.try_resize_compute_buffers();
    // 128 doubles to 256 and goes to the next multiple of 64, which is 320. The object-to-world
    // table holds two entries per id and so grows to 640.
    const int grown = static_cast<int>(instancemesh::next(128));
    ExpectKept("transformBuffer", grown);
    ExpectKept("object2WorldBuffer", 2 * grown);
    ExpectKept("instanceIDBuffer", grown);
    ExpectKept("indirectInstanceIDBuffer", grown);
    ExpectKept("hierarchyDepthBuffer", engine.MaxHierarchyDepth() * engine.hierarchy().MaxInstancesPerDepth());
    // Materials hold references to buffers, so each registered type's copy has to be given the new
    // tables, the default type's included. One left out would go on drawing from the old ones.
    for (const auto& t : {engine.Default(), type})
        for (const char* name : {"instanceIDBuffer", "transformBuffer", "object2WorldBuffer"})
            EXPECT_EQ(t->mData().InstancedMaterial->GetBuffer(name), engine.Buffer(name)) << name;
    for (const char* resize : {"transformResizeBuffer", "hierarchyDepthResizeBuffer"}) EXPECT_EQ(engine.Buffer(resize), nullptr);
    EXPECT_TRUE(engine.cmd().asyncCompute()) << "the buffer goes back to the compute queue";
    engine.Dispose();
}

TEST_F(InstanceMeshGrowthTest, PropertyBoneBindPoseAndPathTablesFollowTheHighestIdHandedOut) {
    EngineSizes sizes;
    // With one bone per skeleton and per group, the bone and bind pose tables have as many entries
    // as there are ids, so the expected counts below need no bone factor.
    sizes.bones = 1;
    Init(sizes);  // P = 128, S = 128, 128 bind poses, PB = 128
    Stamp();
    Record record = NewRecord(*engine.Default());
    record.propertyID = 128;
    engine.Set(record);
    // Takes 129 ids where the tables have room for 128, which pushes the highest id past the end
    // for skeletons and for paths. The types below do the same for bind poses, counting the
    // default type as the first.
    for (int i = 0; i < 129; ++i) engine.skeletons().GetNewSkeletonID();
    for (int i = 0; i < 129; ++i) engine.paths().AllocateNewPathID();
    for (int i = 1; i < 129; ++i) AddType();  // group 129
    // Releasing ids keeps the highest: the tables still reach its block.
    engine.skeletons().ReleaseSkeletonID(5);
    engine.try_resize_compute_buffers();
    // Both 128 and 129 grow to 320: doubled they are 256 and 258, and the next multiple of 64
    // above either is 320. The path table multiplies this by the floats of one path.
    ExpectKept("propertyBuffer", static_cast<int>(instancemesh::next(128)));
    ExpectKept("indirectPropertyIDBuffer", static_cast<int>(instancemesh::next(128)));
    ExpectKept("boneMatricesBuffer", static_cast<int>(instancemesh::next(129)));
    ExpectKept("groupBindPosesBuffer", static_cast<int>(instancemesh::next(129)));
    ExpectKept("pathsBuffer", static_cast<int>(instancemesh::next(129)) * engine.paths().PathFloatStride());
    EXPECT_EQ(engine.Default()->mData().InstancedMaterial->GetBuffer("propertyBuffer"), engine.Buffer("propertyBuffer"));
    const auto transformCount = engine.Buffer("transformBuffer")->count();
    // A second call with the same ids must change nothing. Growth depends on the highest id
    // against the current size, not on how often the check runs.
    engine.try_resize_compute_buffers();
    EXPECT_EQ(engine.Buffer("transformBuffer")->count(), transformCount) << "nothing grows twice";
    EXPECT_EQ(engine.Buffer("boneMatricesBuffer")->count(), static_cast<int>(instancemesh::next(129)));
}

TEST_F(InstanceMeshGrowthTest, SkinnedMaterialsReadTheGrownBoneTable) {
    Init();
    const auto skinned = AddType(SkinnedMesh(4));
    for (int i = 0; i < 129; ++i) engine.skeletons().GetNewSkeletonID();
    engine.try_resize_compute_buffers();
    // Room for 320 skeletons at the default 32 bones each, 10,240 entries in all. The skinned
    // type's material must then point to this new table, a binding that unskinned types do not
    // have.
    EXPECT_EQ(engine.Buffer("boneMatricesBuffer")->count(), static_cast<int>(instancemesh::next(129)) * 32);
    EXPECT_EQ(skinned->mData().InstancedMaterial->GetBuffer("boneMatricesBuffer"), engine.Buffer("boneMatricesBuffer"));
}

}  // namespace
}  // namespace GPUInstance
