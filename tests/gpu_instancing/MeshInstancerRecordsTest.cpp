// The front end's life and its record operations over real frames: the engine's counts in the
// engine's order, a failed set-up, every refusal with its message, checks before ids, the parent
// indices of a set, the bone rule of the two deletes, deletes of records the engine never got,
// re-initialised records, partial batches, and the path and skeleton forwards.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/MeshInstancerFixture.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;
using engine::Vector3;

// The helpers leave Init to each test, because several tests need an engine that is absent, oddly
// sized or broken by a failed set-up. A record goes through Initialize, which gives it ids, then
// Append, which queues its flagged fields, then Update, after which the tests read the engine's
// counts and buffers.
class MeshInstancerRecordsTest : public checks::MeshInstancerFixture {
protected:
    // The record has no ids yet: id is 0 and gpu_initialized is false until Initialize or
    // InitializeSet takes it.
    Record Fresh(bool props = true) { return Record(Type(), props); }
    // The position is set before Append so that it goes out with the first upload. The caller gets
    // the record with its ids filled in, but still has to run Update before the buffers show it.
    Record Live(const Vector3& at = {}) {
        Record r = Fresh();
        r.position = at;
        instancer.Initialize(r);
        instancer.Append(r);
        return r;
    }
};

TEST_F(MeshInstancerRecordsTest, InitializeGivesTheEngineTheDeltaCountFirst) {
    checks::EngineSizes sizes;
    // The two counts differ, so handing them over in the wrong order would size the transform
    // buffer for 130 and the delta buffer for 320.
    sizes.instances = 320;
    sizes.deltas = 130;
    Init(sizes);
    EXPECT_EQ(instancer.mesh()->Buffer("transformBuffer")->count(), RoundCapacity(320));
    EXPECT_EQ(instancer.mesh()->Buffer("deltaBuffer")->count(), RoundCapacity(130));
    EXPECT_EQ(instancer.mesh()->MaxDeltaCount(), RoundCapacity(130));
}

// Set-up fails on the zero bone count after the front end has already stored its engine, so the
// two Initialized() answers part ways from here on.
TEST_F(MeshInstancerRecordsTest, AFailedSetUpLeavesAStoredEngineThatIsNotInitialised) {
    checks::EngineSizes sizes;
    sizes.bones = 0;
    ExpectError([&] { Init(sizes); }, "Error, bad skeleton bones amount.");
    // On the front end this says only that an engine is stored. Whether that engine can work is
    // answered by mesh()->Initialized().
    EXPECT_TRUE(instancer.Initialized());
    ASSERT_NE(instancer.mesh(), nullptr);
    EXPECT_FALSE(instancer.mesh()->Initialized());
    // The stored engine blocks a second attempt even with good sizes, so a front end whose set-up
    // failed cannot be set up again.
    ExpectError([&] { Init(); }, "Error, already initialized.");
    // A valid mesh type of the test's own, so that the refusal below comes from the engine's state
    // and not from a missing type.
    const MeshType type(BaseMeshLibrary::CreateDefault(), BaseMaterialLibrary::CreateDefault(), 1, MeshTypeData{},
                        engine::ShadowCastingMode::On, true);
    Record r(type, true);
    ExpectError([&] { instancer.Initialize(r); }, "Error, not initialized.");
    // The refusal has to come before the record is marked, or the caller would take it for one
    // that holds ids.
    EXPECT_FALSE(r.gpu_initialized);
    ExpectError([&] { instancer.Update(0); }, "Error, not initialized.");
    instancer.Dispose();  // nothing to dispose
}

TEST_F(MeshInstancerRecordsTest, DisposeKeepsTheEngineAndRefusesASecondInitialize) {
    Init();
    // Taken before Dispose, so that the check below compares the very same engine and not just any
    // non-null one.
    const auto engine = instancer.mesh();
    instancer.Dispose();
    EXPECT_EQ(instancer.mesh(), engine);
    EXPECT_TRUE(instancer.Initialized());
    EXPECT_FALSE(engine->Initialized());
    ExpectError([&] { Init(); }, "Error, already initialized.");
    // A repeated Dispose has to pass without raising.
    instancer.Dispose();
}

// Init is never called here, so each operation has to stop at its own engine check before it uses
// the null engine.
TEST_F(MeshInstancerRecordsTest, OperationsWithoutAnEngineAreRefused) {
    // Shared by all the cases but AddGPUMeshType, which has a longer message of its own.
    const std::string none = "Error, mesh instancer is not initialized";
    // The path and its arrays agree on four points, which leaves the missing engine as the reason
    // for the refusal.
    Path path(4, PathFlags{}, 1, 0);
    const std::vector<Vector3> points(4), ups(4, Vector3{0, 1, 0});
    const std::vector<float> times = {0, 0.25f, 0.5f, 1};
    const TextureAnimationLibrary library({});
    GPUMeshComponent* component = engine::GameObject::Create("c")->AddComponent<GPUMeshComponent>();
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // AddNewMeshType is given a null mesh and a null material on purpose: its engine check has to
    // come before any check of its arguments.
    const std::vector<Case> cases = {
        {"Update", [&] { instancer.Update(0); }, none},
        {"Ticks", [&] { (void)instancer.Ticks(); }, none},
        {"NumInstancesAllocated", [&] { (void)instancer.NumInstancesAllocated(); }, none},
        {"SetAllTextureAnimations", [&] { instancer.SetAllTextureAnimations(library); }, none},
        {"SetAllAnimations", [&] { instancer.SetAllAnimations({}); }, none},
        {"AllocateNewPath", [&] { instancer.AllocateNewPath(path, points, times, ups, 0); }, none},
        {"AllocateNewPathID", [&] { instancer.AllocateNewPathID(); }, none},
        {"GetNewSkeletonID", [&] { instancer.GetNewSkeletonID(); }, none},
        {"AddNewMeshType", [&] { instancer.AddNewMeshType(nullptr, nullptr, engine::ShadowCastingMode::On, true); }, none},
        {"AddGPUMeshType", [&] { instancer.AddGPUMeshType(*component, true, false, engine::ShadowCastingMode::On, true); },
         "Error, the MeshInstancer has not been initialized. Please Initialize it before adding mesh types."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectError(c.call, c.message);
    }
    // A refused call must not create an engine on the side.
    EXPECT_FALSE(instancer.Initialized());
}

// Each case shapes a record (of the default type, with properties unless said) and runs one
// operation on it; the message is the operation's refusal.
TEST_F(MeshInstancerRecordsTest, RefusedRecordsRaiseTheirMessages) {
    Init();
    using Op = std::function<void(MeshInstancer&, Record&)>;
    const Op initialize = [](MeshInstancer& m, Record& r) { m.Initialize(r); };
    // The batch operations get the same single record as a span of one, so one shape can serve
    // both forms of an operation.
    const Op initializeSet = [](MeshInstancer& m, Record& r) { m.InitializeSet(std::span(&r, 1)); };
    const Op append = [](MeshInstancer& m, Record& r) { m.Append(r); };
    const Op appendMany = [](MeshInstancer& m, Record& r) { m.AppendMany(std::span(&r, 1)); };
    const Op remove = [](MeshInstancer& m, Record& r) { m.Delete(r); };
    const Op removeMany = [](MeshInstancer& m, Record& r) { m.DeleteMany(std::span(&r, 1)); };
    // As a shape this makes the record initialised already, so the initialize operation that
    // follows is the second one and is refused.
    const auto initialised = [](MeshInstancer& m, Record& r) { m.Initialize(r); };
    // Initialises first and then overwrites the property id, so that a delete gets past its checks
    // of id, state and mesh type and stops at the property check.
    const auto withProperty = [](std::int32_t id) {
        return [id](MeshInstancer& m, Record& r) {
            m.Initialize(r);
            r.propertyID = id;
        };
    };
    // The shape runs outside ExpectError, so it must succeed itself; only op may raise.
    struct Case {
        const char* name;
        bool props;
        std::function<void(MeshInstancer&, Record&)> shape;
        Op op;
        std::string message;
    };
    // The shapes also fix the order of the checks. A fresh record has id 0 and would be refused
    // for that, so "delete uninitialised" sets id 4 to get further, while -4 on an equally
    // uninitialised record is refused for its sign first. The two deletes differ on property id -3
    // without properties: Delete calls it invalid, DeleteMany calls it negative.
    const std::vector<Case> cases = {
        {"initialised twice", true, initialised, initialize, "Error, input data already initialized."},
        {"no mesh type", true, [](MeshInstancer&, Record& r) { r.set_mesh_type(nullptr); }, initialize,
         "Error, must have a non-null mesh type for instance"},
        {"set entry initialised", true, initialised, initializeSet,
         "Error, no entries in InitiazeSet should already be initialized."},
        {"set entry without mesh type", true, [](MeshInstancer&, Record& r) { r.set_mesh_type(nullptr); }, initializeSet,
         "Error, must have a non-null mesh type for instance"},
        {"append uninitialised", true, [](MeshInstancer&, Record&) {}, append, "Error, cannot update uninitialized data"},
        {"append many uninitialised", true, [](MeshInstancer&, Record&) {}, appendMany, "Error, data object not initialized."},
        {"delete id 0", true, [](MeshInstancer&, Record&) {}, remove, "Error, input id to delete is 0 (NULL)"},
        {"delete negative id", true, [](MeshInstancer&, Record& r) { r.id = -4; }, remove, "No negative ids"},
        {"delete uninitialised", true, [](MeshInstancer&, Record& r) { r.id = 4; }, remove, "Error, not initialized"},
        {"delete without mesh type", true,
         [](MeshInstancer& m, Record& r) {
             m.Initialize(r);
             r.set_mesh_type(nullptr);
         },
         remove, "Error, input instance data does not have an assigned mesh type!"},
        {"delete group 0", true,
         [](MeshInstancer& m, Record& r) {
             // The record still points at its mesh type, yet group 0 alone counts as having none
             // and raises the same message.
             m.Initialize(r);
             r.groupID = 0;
         },
         removeMany, "Error, input instance data does not have an assigned mesh type!"},
        {"delete property id 0", true, withProperty(0), remove, "Error, input propertyID is invalid"},
        {"delete negative property id", true, withProperty(-2), removeMany, "Error, input propertyID is negative."},
        {"delete property id without properties", false, withProperty(3), remove, "Error, input propertyID is invalid"},
        {"delete negative property id without properties", false, withProperty(-3), remove, "Error, input propertyID is invalid"},
        {"delete many negative property id without properties", false, withProperty(-3), removeMany, "Error, input propertyID is negative."},
        {"delete many property id of a plain record without properties", false, withProperty(3), removeMany, "Error, input propertyID is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record r = Fresh(c.props);
        c.shape(instancer, r);
        ExpectError([&] { c.op(instancer, r); }, c.message);
        // Initialize queues nothing by itself, so the count has to be 0 even for the cases whose
        // shape initialised the record.
        EXPECT_EQ(instancer.mesh()->delta_buffer().CurrentDeltaCount(), 0);
    }
}

TEST_F(MeshInstancerRecordsTest, ARefusedRecordOrSetKeepsNoIds) {
    Init();
    Record lone = Fresh();
    lone.set_mesh_type(nullptr);
    ExpectError([&] { instancer.Initialize(lone); }, "Error, must have a non-null mesh type for instance");
    EXPECT_FALSE(lone.gpu_initialized);
    EXPECT_EQ(lone.id, 0);

    std::vector<Record> set = {Fresh(), Fresh(), Fresh()};
    // The faulty record is the last one, so a set that gave out ids while it was still checking
    // would already have numbered the first two.
    set[2].set_mesh_type(nullptr);
    ExpectError([&] { instancer.InitializeSet(std::span(set)); }, "Error, must have a non-null mesh type for instance");
    // With the type restored, the parent position set next is the only thing left to refuse.
    set[2].set_mesh_type(&Type());
    set[1].parentID = 3;  // outside the set
    // A set of three has positions 0 to 2, which makes 3 the smallest value that is too large.
    EXPECT_THROW(instancer.InitializeSet(std::span(set)), std::out_of_range);
    for (const Record& r : set) {
        EXPECT_FALSE(r.gpu_initialized);
        EXPECT_EQ(r.id, 0);
    }
    // Neither the lone record nor the two refused sets may leave an instance id or a property id
    // taken.
    EXPECT_EQ(IdsInUse(), 0);
    EXPECT_EQ(instancer.NumPropertiesAllocated(), 0);
}

// Going into InitializeSet a parentID is a position within the set; coming out it is the parent's
// instance id. The chain here is 0, then 1 under 0, then 2 under 1.
TEST_F(MeshInstancerRecordsTest, ASetNamesItsParentsByPosition) {
    Init();
    std::vector<Record> set = {Fresh(), Fresh(false), Fresh()};
    // Position 0 is a real parent, so "no parent" has to be written as -1 on the way in; it comes
    // back as 0, the null id.
    set[0].parentID = -1;
    set[1].parentID = 0;
    set[2].parentID = 1;
    instancer.InitializeSet(std::span(set));
    EXPECT_EQ(set[0].parentID, 0);
    EXPECT_EQ(set[1].parentID, set[0].id);
    EXPECT_EQ(set[2].parentID, set[1].id);
    for (const Record& r : set) {
        EXPECT_TRUE(r.gpu_initialized);
        EXPECT_GT(r.id, 0);
        EXPECT_EQ(r.groupID, Type().groupID());
        // With every flag raised, the first append sends the whole record.
        EXPECT_EQ(r.DirtyFlags, DirtyFlag::All);
    }
    EXPECT_GT(set[0].propertyID, 0);
    // The middle record was made without properties, so it takes no property id.
    EXPECT_EQ(set[1].propertyID, 0);
    instancer.AppendMany(std::span(set));
    instancer.Update(0);
    // set[0] is at depth 0, set[1] at 1 and set[2] at 2.
    EXPECT_EQ(instancer.mesh()->hierarchy().GetHierarchyData(set[2].id).depth, 2);
    // The GPU record carries the parent's id, not the position 1 that was passed in.
    EXPECT_EQ(Uploaded(set[2].id).parentID, set[1].id);
}

// A bone may refer to a property record that belongs to its skeleton. DeleteMany accepts that for
// a bone and for nothing else; Delete refuses it even for a bone.
TEST_F(MeshInstancerRecordsTest, OnlyDeleteManyLetsABoneCarryItsSkeletonsPropertyID) {
    Init();
    struct Case {
        bool bone;
        bool many;
        const char* error;  // nullptr: deleted
    };
    const Case cases[] = {
        {true, false, "Error, input propertyID is invalid"},
        {true, true, nullptr},
        {false, true, "Error, input propertyID is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bone " << c.bone << " many " << c.many);
        // Made without properties, so any nonzero propertyID it carries later is not its own.
        Bone b(Type(), false);
        b.set_IsBone(c.bone);
        instancer.Initialize(b);
        instancer.Append(b);
        b.propertyID = 9;  // the skeleton's property record
        const auto call = [&] { c.many ? instancer.DeleteMany(std::span(&b, 1)) : instancer.Delete(b); };
        if (c.error != nullptr) {
            ExpectError(call, c.error);
            EXPECT_TRUE(b.gpu_initialized);
            // Takes the foreign id away again, so that the plain Delete passes its property check
            // and the next case starts with an empty engine.
            b.propertyID = 0;
            instancer.Delete(b);
        } else {
            call();
            EXPECT_EQ(b.id, 0);
            // The id stays in the record as it was, unlike the bone's own id, which is reset to 0.
            EXPECT_EQ(b.propertyID, 9);
        }
        instancer.Update(0);
        // Both ways through the case end in a successful delete, which the frame above has carried
        // out.
        EXPECT_EQ(instancer.NumInstancesAllocated(), 0);
    }
}

// The record is initialised but never appended, so the engine has nothing to remove: the delete
// gives the ids straight back and queues no delta.
TEST_F(MeshInstancerRecordsTest, DeletingARecordTheEngineNeverGotReturnsItsIds) {
    Init();
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "DeleteMany" : "Delete");
        Record r = Fresh();
        // No record here has id 5. Initialize takes the value as it is, and the delete has to
        // reset it to 0.
        r.parentID = 5;
        instancer.Initialize(r);
        const std::int32_t id = r.id;
        if (many) instancer.DeleteMany(std::span(&r, 1));
        else instancer.Delete(r);
        EXPECT_EQ(r.id, 0);
        EXPECT_FALSE(r.gpu_initialized);
        EXPECT_EQ(r.parentID, 0);
        EXPECT_EQ(IdsInUse(), 0);
        EXPECT_EQ(instancer.NumPropertiesAllocated(), 0);
        EXPECT_EQ(instancer.mesh()->delta_buffer().CurrentDeltaCount(), 0);
        instancer.Update(0);
        Record next = Fresh();
        instancer.Initialize(next);
        // Returned ids are handed out before new ones, and this was the only one returned, so it
        // comes back at once.
        EXPECT_EQ(next.id, id);
        instancer.Delete(next);
    }
}

// Deleting wipes the record's place on the GPU, so the second Initialize has to raise all the
// flags again; sending only later changes would leave the old position out.
TEST_F(MeshInstancerRecordsTest, ARecordDeletedAndInitialisedAgainUploadsWhole) {
    Init();
    Record r = Live({1, 2, 3});
    r.set_props_color(77);
    instancer.Update(0);
    ASSERT_EQ(instancer.NumInstancesAllocated(), 1);
    instancer.Delete(r);
    instancer.Update(0);
    ASSERT_EQ(instancer.NumInstancesAllocated(), 0);

    // The same object is used again without setting its position, so the upload checked below
    // comes from what the record kept through the delete.
    instancer.Initialize(r);
    instancer.Append(r);
    instancer.Update(0);
    EXPECT_EQ(instancer.NumInstancesAllocated(), 1);
    EXPECT_EQ(instancer.NumInstancesAllocatedForMeshType(Type()), 1);
    const instance_data uploaded = Uploaded(r.id);
    EXPECT_EQ(uploaded.position, Vector3(1, 2, 3));
    EXPECT_EQ(uploaded.groupID, Type().groupID());
    EXPECT_EQ(uploaded.propertyID, r.propertyID);
    // The append took the flags with it, so the record is ready to collect new changes.
    EXPECT_EQ(r.DirtyFlags, 0);
}

TEST_F(MeshInstancerRecordsTest, AppendWithoutFlagsNeedsNothing) {
    const MeshType type(BaseMeshLibrary::CreateDefault(), BaseMaterialLibrary::CreateDefault(), 1, MeshTypeData{},
                        engine::ShadowCastingMode::On, true);
    Record idle(type, true);
    // Without flags, both appends return before they look for an engine or at the record's state;
    // with a flag raised the uninitialised record would be refused.
    idle.DirtyFlags = 0;
    instancer.Append(idle);  // no engine, not initialised
    instancer.AppendMany(std::span(&idle, 1));
    Init();
    Record r = Fresh();
    instancer.Initialize(r);
    // This append clears the flags Initialize raised, which is what lets the next one find nothing
    // to send.
    instancer.Append(r);
    const Vector3 moved{0, 4, 0};
    // A plain assignment raises no flag, so the caller has to raise DirtyFlag::Position for the
    // change to go out.
    r.position = moved;
    instancer.Append(r);  // no flag raised: nothing queued
    instancer.Update(0);
    EXPECT_EQ(Uploaded(r.id).position, Vector3());
    r.DirtyFlags = DirtyFlag::Position;
    instancer.Append(r);
    instancer.Update(0);
    EXPECT_EQ(Uploaded(r.id).position, moved);
}

TEST_F(MeshInstancerRecordsTest, BatchesStopAtTheFailingRecordAndKeepWhatCameBefore) {
    Init();
    std::vector<Record> appended = {Fresh(), Fresh(), Fresh()};
    // Only the middle record stays uninitialised: the batch queues the first, stops at the second
    // and does not reach the third.
    instancer.Initialize(appended[0]);
    instancer.Initialize(appended[2]);
    ExpectError([&] { instancer.AppendMany(std::span(appended)); }, "Error, data object not initialized.");
    // Cleared flags mark a record that was queued; the third still has its flags, because the
    // batch never got to it.
    EXPECT_EQ(appended[0].DirtyFlags, 0);
    EXPECT_NE(appended[2].DirtyFlags, 0);
    instancer.Update(0);
    EXPECT_EQ(instancer.NumInstancesAllocated(), 1);

    // Deletes run from the last record to the first.
    std::vector<Record> deleted = {appended[0], Fresh(), Fresh()};
    // The last record is live and the middle one still has id 0. Running backwards, the batch
    // deletes the last, stops at the middle and leaves the first, which is a copy of the live
    // appended[0].
    instancer.Initialize(deleted[2]);
    instancer.Append(deleted[2]);
    ExpectError([&] { instancer.DeleteMany(std::span(deleted)); }, "Error, input id to delete is 0 (NULL)");
    EXPECT_EQ(deleted[2].id, 0);
    EXPECT_TRUE(deleted[0].gpu_initialized);
    instancer.Update(0);
    // Still the one record from the first half: deleted[2] went before a frame had counted it.
    EXPECT_EQ(instancer.NumInstancesAllocated(), 1);
    instancer.Delete(deleted[0]);
    // It was never appended, but it has held ids since its Initialize and has to give them back.
    instancer.Delete(appended[2]);
}

TEST_F(MeshInstancerRecordsTest, PathsSkeletonsAndAccessorsReachTheEngine) {
    checks::EngineSizes sizes;
    // The sizes are read back through the front end below, so each has to reach the engine in its
    // own place.
    sizes.pathPoints = 6;
    sizes.bones = 20;
    Init(sizes);
    EXPECT_EQ(instancer.PathCount(), 6);
    EXPECT_EQ(instancer.SkeletonBoneCount(), 20);
    // The one type is the default that set-up registers.
    EXPECT_EQ(instancer.NumMeshTypesAllocated(), 1);
    EXPECT_EQ(instancer.Default(), instancer.mesh()->Default());

    const std::int32_t a = instancer.GetNewSkeletonID(), b = instancer.GetNewSkeletonID();
    EXPECT_NE(a, b);
    EXPECT_EQ(instancer.NumSkeletonsAllocated(), 2);
    instancer.ReleaseSkeletonID(a);
    EXPECT_EQ(instancer.NumSkeletonsAllocated(), 1);

    Path path(4, PathFlags{}, 2, 0);
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, ups(4, Vector3{0, 1, 0});
    const std::vector<float> times = {0, 0.25f, 0.5f, 1};
    // The path is taken by reference and gets its id here; DeletePath sets it back to 0.
    instancer.AllocateNewPath(path, points, times, ups, 0);
    EXPECT_GT(path.path_id, 0);
    EXPECT_EQ(instancer.NumPathsAllocated(), 1);
    instancer.UpdatePath(path, points, times, ups, 0);
    // The path still holds its id, so a further allocation gets a higher one.
    EXPECT_GT(instancer.AllocateNewPathID(), path.path_id);
    instancer.DeletePath(path);
    EXPECT_EQ(path.path_id, 0);

    engine::Camera* camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    instancer.set_FrustumCamera(camera);
    instancer.set_DistanceCullingType(FrustumDistanceCullingType::UNIFORM_DISTANCE);
    instancer.set_UniformCullingDistance(40);
    EXPECT_EQ(instancer.FrustumCamera(), camera);
    // The setters have to change the engine itself, not a copy kept in the front end.
    EXPECT_EQ(instancer.mesh()->FrustumCamera.get(), camera);
    EXPECT_EQ(instancer.mesh()->DistanceCullingType, FrustumDistanceCullingType::UNIFORM_DISTANCE);
    EXPECT_EQ(instancer.UniformCullingDistance(), 40);
    instancer.Update(0);  // the engine's clock starts with its first frame
    // The clock is moved by hand between two frames, so the ticks are above 0 without the test
    // having to wait.
    engine::MonotonicClock::Advance(0.5);
    instancer.Update(0.5f);
    EXPECT_EQ(instancer.Ticks(), instancer.mesh()->Ticks());
    EXPECT_GT(instancer.Ticks(), 0u);
}

}  // namespace
}  // namespace GPUInstance
