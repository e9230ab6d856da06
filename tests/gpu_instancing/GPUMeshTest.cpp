// A rigid instance through the front end: built from a registered component or a mesh type, its
// ids from Initialize, its changes uploaded by Update, and a Dispose that returns them; what each
// step refuses before the one it needs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/GPUMeshComponent.h"
#include "gpu_instancing/SkeletonFixture.h"
#include "gpu_instancing/frontend/GPUMesh.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;

// Drives one rigid instance through construction, Initialize, Update and Dispose, and checks the
// record, the id counts and the matrices on the GPU after a Frame. Construction only fills the
// record; ids are taken by Initialize and given back by Dispose. The tests share the fixture's
// instancer and mesh types, so the counts of ids in use start from zero in every test that reads
// them.
class GPUMeshTest : public checks::SkeletonFixture {
protected:
    // The component returned is complete but not yet known to the instancer, so a test can try it
    // before and after AddGPUMeshType. The same renderer that gets the material becomes its LOD.
    GPUMeshComponent* Component() {
        auto* rock = engine::GameObject::Create("rock");
        rock->AddComponent<engine::MeshFilter>()->SetSharedMesh(BaseMeshLibrary::CreateDefault());
        auto* renderer = rock->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(BaseMaterialLibrary::CreateDefault());
        auto* c = rock->AddComponent<GPUMeshComponent>();
        c->lods.emplace_back(renderer);
        return c;
    }
};

TEST_F(GPUMeshTest, AComponentMustBeAddedBeforeInstancesAreMadeFromIt) {
    GPUMeshComponent* c = Component();
    ExpectError([&] { GPUMesh(*c, instancer, true); },
                "Error, input GPUMeshComponent must be added to MeshInstancer before creating instances!");
    instancer.AddGPUMeshType(*c, false, false, engine::ShadowCastingMode::On, true);
    // Two instances are built from one registration; the flag changes only whether the record has
    // properties, not its mesh type or group.
    for (const bool props : {true, false}) {
        const GPUMesh rock(*c, instancer, props);
        EXPECT_EQ(rock.mesh.mesh_type(), c->MeshTypes->front().get());
        EXPECT_EQ(rock.mesh.groupID, c->MeshTypes->front()->groupID());
        EXPECT_EQ(rock.mesh.HasProperties(), props);
        EXPECT_FALSE(rock.Initialized());
    }
    // Building and dropping instances without Initialize takes no ids, so there is nothing to
    // dispose here.
    EXPECT_EQ(IdsInUse(), 0);
}

TEST_F(GPUMeshTest, AnInstanceOfAMeshTypeNeedsInitializeBeforeItsUploads) {
    GPUMesh rock(*skins[0], instancer, true);
    ExpectError([&] { rock.Update(); }, "Error, skinned mesh is not initialized. Cannot update.");
    ExpectError([&] { rock.Dispose(); }, "Error, skinned mesh has not been initialized. Cannot dispose.");
    // A nonzero clock is set first so that the zero read below shows Initialize resetting it.
    rock.mesh.set_props_instanceTicks(777);
    rock.Initialize();
    EXPECT_TRUE(rock.Initialized());
    EXPECT_GT(rock.mesh.id, 0);
    EXPECT_GT(rock.mesh.propertyID, 0);
    EXPECT_EQ(rock.mesh.props_instanceTicks(), 0u);
    ExpectError([&] { rock.Initialize(); }, "Error, input data already initialized.");
    rock.mesh.position = {4, 5, 6};
    rock.Update();
    EXPECT_EQ(rock.mesh.DirtyFlags, 0);
    Frame();
    EXPECT_EQ(instancer.NumInstancesAllocated(), 1);
    // Row 0, column 3 of the world matrix is the x translation, here the 4 of the position (4, 5,
    // 6).
    EXPECT_EQ(GpuWorld(rock.mesh.id)(0, 3), 4);
    rock.mesh.position = {-1, 0, 0};
    // The first upload needed no mark from the test; this later change is flagged by hand so that
    // Update has it to send.
    rock.mesh.DirtyFlags |= DirtyFlag::Position;
    rock.Update();
    Frame();
    EXPECT_EQ(GpuWorld(rock.mesh.id)(0, 3), -1) << "a change on the record reaches the GPU at the next Update";
}

TEST_F(GPUMeshTest, SetRadiusRaisesData1AndKeepsTheRecordOnARefusal) {
    GPUMesh rock(*skins[0], instancer, false);
    rock.Initialize();
    // Update clears the flags left by Initialize, so the check below sees the one flag SetRadius
    // raises.
    rock.Update();
    rock.SetRadius(2.5f);
    EXPECT_FLOAT_EQ(rock.mesh.radius(), 2.5f);
    EXPECT_EQ(rock.mesh.DirtyFlags, DirtyFlag::Data1);
    rock.mesh.DirtyFlags = 0;
    ExpectError([&] { rock.SetRadius(5000); }, "Error, input radius is too large");
    EXPECT_FLOAT_EQ(rock.mesh.radius(), 2.5f);
    EXPECT_EQ(rock.mesh.DirtyFlags, 0);
}

TEST_F(GPUMeshTest, InitializeRefusesARecordWithoutMeshType) {
    GPUMesh rock(*skins[0], instancer, true);
    rock.mesh.set_mesh_type(nullptr);
    ExpectError([&] { rock.Initialize(); }, "Error, no meshtype has been assigned to skinnedmesh");
    EXPECT_FALSE(rock.Initialized());
    // The refusal has to come before any id is taken, otherwise a failed Initialize would leak an
    // instance or property id.
    EXPECT_EQ(IdsInUse(), 0);
    EXPECT_EQ(instancer.NumPropertiesAllocated(), 0);
}

TEST_F(GPUMeshTest, DisposeReturnsTheIdsAndLeavesAZeroedRecord) {
    for (const bool props : {true, false}) {
        SCOPED_TRACE(props);
        GPUMesh rock(*skins[1], instancer, props);
        rock.Initialize();
        rock.Update();
        // The instance is uploaded before Dispose, and the second Frame processes the deletion
        // before the counts are read.
        Frame();
        rock.Dispose();
        Frame();
        EXPECT_EQ(instancer.NumInstancesAllocated(), 0);
        EXPECT_EQ(instancer.NumPropertiesAllocated(), 0);
        EXPECT_EQ(IdsInUse(), 0);
        EXPECT_FALSE(rock.Initialized());
        EXPECT_EQ(rock.mesh.id, 0);
        EXPECT_EQ(rock.mesh.groupID, 0);
        EXPECT_EQ(rock.mesh.mesh_type(), nullptr);
        EXPECT_EQ(rock.mesh.DirtyFlags, 0);
        EXPECT_FALSE(rock.mesh.gpu_initialized);
        ExpectError([&] { rock.Update(); }, "Error, skinned mesh is not initialized. Cannot update.");
        ExpectError([&] { rock.Dispose(); }, "Error, skinned mesh has not been initialized. Cannot dispose.");
        // Dispose also clears the mesh type, so the zeroed record cannot simply be initialized
        // again.
        ExpectError([&] { rock.Initialize(); }, "Error, no meshtype has been assigned to skinnedmesh");
    }
}

}  // namespace
}  // namespace GPUInstance
