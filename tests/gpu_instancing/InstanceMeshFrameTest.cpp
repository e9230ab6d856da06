// The frame of the instance mesh engine as the device records it: the clock, the parameter pass
// with the group tables and the camera, upload passes in batches, the draw pass with its labels,
// and one draw per mesh type whose LOD set has instances.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/InstanceMeshFixture.h"

namespace GPUInstance {
namespace {

using checks::EngineSizes;
using engine::ComputeCommand;
using engine::ComputeCommandKind;
using engine::FrameEntryKind;
using engine::Vector3;

// What one Update sent to the device and drew.
struct FrameLog {
    std::vector<ComputeCommand> commands;
    std::vector<engine::DrawRecord> draws;
    // Starts true and is cleared by any compute entry that is not async or belongs to another
    // command buffer.
    bool allAsyncOnTheEngineBuffer = true;

    // "Kernel:groups" for dispatches, "[label" and "]label" for labels.
    std::vector<std::string> Passes() const {
        // Keeps the order of recording, so a test can compare whole sequences. Only the X group
        // count is shown, and the kernel number serves as an index into Kernels().
        std::vector<std::string> passes;
        for (const auto& c : commands) {
            if (c.kind == ComputeCommandKind::Dispatch)
                passes.push_back(std::string(Kernels()[static_cast<std::size_t>(c.kernel)].name).append(":").append(std::to_string(c.groupsX)));
            if (c.kind == ComputeCommandKind::BeginSample) passes.push_back("[" + c.name);
            if (c.kind == ComputeCommandKind::EndSample) passes.push_back("]" + c.name);
        }
        return passes;
    }
    // Returns one value for each time the name was set, in order. Comparing with a one-element
    // list therefore also checks that it was sent just once in the frame.
    std::vector<int> Ints(const std::string& name) const {
        std::vector<int> values;
        for (const auto& c : commands)
            if (c.kind == ComputeCommandKind::SetInt && c.name == name) values.push_back(c.intValue);
        return values;
    }
    std::vector<float> Floats(const std::string& name) const {
        std::vector<float> values;
        for (const auto& c : commands)
            if (c.kind == ComputeCommandKind::SetFloat && c.name == name) values.push_back(c.floatValue);
        return values;
    }
    std::vector<engine::Vector4> Vectors(const std::string& name) const {
        std::vector<engine::Vector4> values;
        for (const auto& c : commands)
            if (c.kind == ComputeCommandKind::SetVector && c.name == name) values.push_back(c.vector);
        return values;
    }
    // The pointers lead into commands, so they are valid only while this log lives and is not
    // assigned anew. Buffers are matched by identity, not by name or size.
    std::vector<const ComputeCommand*> UploadsTo(const std::shared_ptr<engine::ComputeBuffer>& buffer) const {
        std::vector<const ComputeCommand*> uploads;
        for (const auto& c : commands)
            if (c.kind == ComputeCommandKind::SetBufferData && c.buffer == buffer) uploads.push_back(&c);
        return uploads;
    }
};

class InstanceMeshFrameTest : public checks::InstanceMeshFixture {
protected:
    // Clearing first limits the log to this one Update. The 0.016 passed here does not decide the
    // ticks: the tests move MonotonicClock for that, and a frame without an Advance steps by 0.
    FrameLog Frame() {
        engine::Graphics::ClearFrame();
        engine.Update(0.016f);
        FrameLog log;
        for (const auto& entry : engine::Graphics::frame()) {
            if (entry.kind == FrameEntryKind::Compute) {
                log.commands.push_back(entry.compute().command);
                log.allAsyncOnTheEngineBuffer &= entry.compute().async && entry.compute().buffer == "InstanceMeshCMDBuffer";
            }
            if (entry.kind == FrameEntryKind::Draw) log.draws.push_back(entry.draw());
        }
        return log;
    }
    // A group's draw arguments take five 32-bit words, 20 bytes, so the byte offset gives the
    // group back: offset 20 is group 1.
    std::vector<std::uint16_t> DrawnGroups(const FrameLog& log) const {
        std::vector<std::uint16_t> groups;
        for (const auto& draw : log.draws) groups.push_back(static_cast<std::uint16_t>(draw.argsOffset / 20));
        return groups;
    }
};

TEST_F(InstanceMeshFrameTest, AFrameWithoutChangesRunsOneUploadPassTheDrawPassAndTheDraws) {
    Init();
    Record record = NewRecord(*engine.Default());
    engine.Set(record);
    // The first frame sends the new record and the tables of the set-up. The one logged after it
    // has nothing left to upload.
    Frame();
    const FrameLog log = Frame();
    // UpdateBuffers runs once even though no delta is queued, while the other upload kernels are
    // left out. The draw pass then follows in its full order, each stage between its labels.
    EXPECT_EQ(log.Passes(), (std::vector<std::string>{
                                "UpdateBuffers:64", "[PropertySimulation", "PropertySimulation:1", "]PropertySimulation",
                                "[Obj2World", "CalcObjectToWorld:1", "]Obj2World", "[SelectRenderInstances",
                                "SelectRenderedInstances:1", "]SelectRenderInstances", "[csum", "CSum1:4", "CSum2:1", "CSum3:1",
                                "CSum4:1", "CSum5:4", "]csum", "[PrepareRenderInstances", "PrepareRenderedInstances:1",
                                "]PrepareRenderInstances"}));
    EXPECT_TRUE(log.allAsyncOnTheEngineBuffer);
    // The forced pass, then the pass that finds nothing (its counts go with the draw pass).
    EXPECT_EQ(log.Ints("DELTA_COUNT"), (std::vector<int>{0, 0}));
    EXPECT_EQ(log.Ints("instanceCount"), std::vector<int>{1});
    EXPECT_EQ(log.Ints("PROPERTY_COUNT"), std::vector<int>{1});
    // One value means one Obj2World dispatch: the single instance is a root, so no deeper level is
    // resolved.
    EXPECT_EQ(log.Ints("object2WorldDepth"), std::vector<int>{0});
    EXPECT_TRUE(log.UploadsTo(engine.Buffer("argsBuffer")).empty()) << "no group changed";
    ASSERT_EQ(log.draws.size(), 1u);
    const auto& draw = log.draws[0];
    const auto& type = *engine.Default();
    EXPECT_EQ(draw.mesh, type.shared_mesh());
    EXPECT_EQ(draw.subMesh, 0);
    EXPECT_EQ(draw.argsBuffer, engine.Buffer("argsBuffer"));
    EXPECT_EQ(draw.argsOffset, 20);
    EXPECT_EQ(draw.material->GetInt("groupID"), 1) << "drawn with the type's own copy";
    EXPECT_EQ(draw.castShadows, engine::ShadowCastingMode::Off);
    EXPECT_FALSE(draw.receiveShadows);
    EXPECT_EQ(draw.layer, 0);
    EXPECT_EQ(draw.camera.get(), nullptr);
    EXPECT_EQ(draw.lightProbeUsage, engine::LightProbeUsage::BlendProbes);
    EXPECT_EQ(draw.bounds.center, MeshType::kDrawBounds.center);
}

TEST_F(InstanceMeshFrameTest, QueuedDeltasGoUpInBatchesOfTheDeltaCapacityUntilAPassFindsNothing) {
    EngineSizes sizes;
    // The capacity is rounded up to a multiple of 64, so batches hold 128 records and not 127.
    sizes.deltas = 127;  // 128
    sizes.instances = 300;
    Init(sizes);
    std::vector<Record> records;
    for (int i = 0; i < 300; ++i) records.push_back(NewRecord(*engine.Default(), false));
    for (const auto& r : records) engine.Set(r);
    const FrameLog log = Frame();
    // 300 records split into 128 + 128 + 44, and the final 0 comes from the pass that finds the
    // queue empty.
    EXPECT_EQ(log.Ints("DELTA_COUNT"), (std::vector<int>{128, 128, 44, 0}));
    std::vector<std::size_t> sizesUp;
    for (const auto* upload : log.UploadsTo(engine.Buffer("deltaBuffer"))) sizesUp.push_back(upload->data.size() / instance_delta::kByteStride);
    EXPECT_EQ(sizesUp, (std::vector<std::size_t>{128, 128, 44}));
    const auto passes = log.Passes();
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "UpdateBuffers:64"), 3) << "the empty pass dispatches nothing";
    // One group covers 64 records: 128 need two groups, in two passes, and the last 44 need one.
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "IndirectIDUpdate:2"), 2);
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "IndirectIDUpdate:1"), 1);
    EXPECT_EQ(log.Ints("instanceCount"), std::vector<int>{300});
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "SelectRenderedInstances:5"), 1) << "320 threads for 300 instances";
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "CalcObjectToWorld:5"), 1);
    // The records were made without properties, so the whole stage is skipped, labels included.
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "[PropertySimulation"), 0) << "no property record is live";
}

TEST_F(InstanceMeshFrameTest, UploadPassesDispatchEachQueueThatHasRecordsInTheirOrder) {
    Init();
    const auto skinned = engine.AddInstancedMesh(engine.Default()->shared_mesh(), NewMaterial(), engine::ShadowCastingMode::On, true);
    Record record = NewRecord(*engine.Default());
    engine.Set(record);
    // A path gives the path queue something to send; the record alone fills the instance,
    // property, indirect id and hierarchy queues.
    Path path(4, PathFlags{}, 1, 0);
    const std::vector<Vector3> points(4);
    const std::vector<float> times = {0, 0.3f, 0.6f, 1};
    engine.paths().AllocateNewPath(path, points, times, points, 0);
    const auto passes = Frame().Passes();
    // The upload part ends where the first label of the draw pass begins. That label is there
    // because the record carries properties; without a live property record the search would run
    // to the end and return all passes.
    const std::vector<std::string> upload(passes.begin(), std::find(passes.begin(), passes.end(), "[PropertySimulation"));
    EXPECT_EQ(upload, (std::vector<std::string>{"UpdateBuffers:64", "UpdatePropertyBuffers:1", "IndirectIDUpdate:1",
                                                 "IndirectPropertyIDUpdate:1", "UpdateHierarchy:1", "UpdatePathsBuffer:1"}));
}

TEST_F(InstanceMeshFrameTest, UpToThirtyTwoChangedGroupsGoUpBlockByBlockAndMoreAsWholeTables) {
    Init();
    // Sends the group changes of the set-up itself, so that the uploads counted below come from
    // the registrations alone.
    Frame();
    struct Case {
        int registrations;
        std::size_t argsUploads, argsWords, lodUploads, lodWords;
    };
    // A group takes 5 words in the argument table and 10 in the LOD table. With 32 changed groups
    // each block is its own upload; with 33 a single upload carries the whole table, 20480 and
    // 40960 words, which is 4096 groups in both.
    for (const Case& c : std::vector<Case>{{32, 32, 5, 32, 10}, {33, 1, 20480, 1, 40960}}) {
        std::vector<std::shared_ptr<MeshType>> types;
        for (int i = 0; i < c.registrations; ++i) types.push_back(AddType());
        const FrameLog log = Frame();
        const auto args = log.UploadsTo(engine.Buffer("argsBuffer"));
        const auto lod = log.UploadsTo(engine.Buffer("groupLODBuffer"));
        ASSERT_EQ(args.size(), c.argsUploads) << c.registrations;
        ASSERT_EQ(lod.size(), c.lodUploads) << c.registrations;
        EXPECT_EQ(args[0]->data.size() / 4, c.argsWords);
        EXPECT_EQ(lod[0]->data.size() / 4, c.lodWords);
        // The element offsets are checked for block uploads only: group 2 would start at word 10
        // of the arguments and word 20 of the LOD table.
        if (c.argsUploads > 1) {
            EXPECT_EQ(args[0]->element, 5 * types[0]->groupID());
            EXPECT_EQ(lod[0]->element, 10 * types[0]->groupID());
        }
        // However the data travelled, the device's tables must end up equal to the engine's own,
        // groups that did not change included.
        EXPECT_EQ(engine.Buffer("argsBuffer")->GetData<std::uint32_t>(0, 20480), std::vector<std::uint32_t>(engine.args().begin(), engine.args().end()));
        EXPECT_EQ(engine.Buffer("groupLODBuffer")->GetData<std::uint32_t>(0, 40960),
                  std::vector<std::uint32_t>(engine.groupLOD().begin(), engine.groupLOD().end()));
        EXPECT_TRUE(engine.pending_group_updates().empty());
        EXPECT_TRUE(engine.pending_lod_group_updates().empty());
        // Deleting the types changes their groups again, so another frame sends those changes
        // before the next case counts its uploads.
        for (const auto& type : types) engine.DeleteMeshType(type);
        Frame();
    }
    // A LOD set changes only LOD blocks.
    std::vector<std::shared_ptr<MeshType>> levels;
    for (int i = 0; i < 5; ++i) levels.push_back(AddType());
    Frame();
    // The registrations went up in the frame before, so the five LOD blocks, one for each level,
    // come from the set alone.
    engine.AddInstanceLOD(levels[0], levels[1], levels[2], levels[3], levels[4], std::vector<float>(5, 0.5f));
    const FrameLog log = Frame();
    EXPECT_TRUE(log.UploadsTo(engine.Buffer("argsBuffer")).empty());
    EXPECT_EQ(log.UploadsTo(engine.Buffer("groupLODBuffer")).size(), 5u);
}

TEST_F(InstanceMeshFrameTest, TheClockStepsInWholeMillisecondsOfTheScaledStopwatch) {
    Init();
    Frame();  // starts the stopwatch
    struct Step {
        double seconds;
        double speed;
        std::uint64_t delta, total;
    };
    // A millisecond is 10 ticks, and the total is cut to whole milliseconds, not each step. 16.96
    // ms gives 160; adding 16.37 makes 33.33 ms, so 330 and a step of 170. Speeds 0 and -1 both
    // stand still. Then 0.5 ms at double speed makes 34.33, so 340, and 4.9 ms more makes 39.23,
    // so 390.
    for (const Step& s : std::vector<Step>{{0.01696, 1, 160, 160},
                                           {0.01637, 1, 170, 330},
                                           {1, 0, 0, 330},
                                           {1, -1, 0, 330},
                                           {0.0005, 2, 10, 340},
                                           {0.0049, 1, 50, 390}}) {
        // The speed is set before the clock moves, so that the whole step runs at it.
        Ticks::GlobalTimeSpeed = s.speed;
        engine::MonotonicClock::Advance(s.seconds);
        const FrameLog log = Frame();
        EXPECT_EQ(engine.DeltaTicks(), s.delta) << s.seconds;
        EXPECT_EQ(engine.Ticks(), s.total) << s.seconds;
        EXPECT_EQ(log.Ints("DELTA_TICKS"), std::vector<int>{static_cast<int>(s.delta)});
        // The product is formed in double and narrowed to float once at the end. The comparison is
        // exact, so the expected value has to be computed in the same way.
        EXPECT_EQ(log.Floats("TICKS_SECONDS"), std::vector<float>{static_cast<float>(static_cast<double>(s.total) * 9.999999747378752e-05)});
    }
}

TEST_F(InstanceMeshFrameTest, AFreshSetUpStartsItsClockAgainWhileADisposedEngineKeepsItsReading) {
    Init();
    Frame();
    engine::MonotonicClock::Advance(0.5);
    Frame();
    // Half a second has passed by now, which is 500 ms or 5000 ticks, and both readings must
    // outlive the disposal.
    engine.Dispose();
    EXPECT_EQ(engine.Ticks(), 5000u) << "disposal leaves the clock readable";
    EXPECT_EQ(engine.DeltaTicks(), 5000u);
    Init();
    EXPECT_EQ(engine.Ticks(), 0u);
    // Created before the frames of the new set-up, so that a warning about a long step in any of
    // them would be caught.
    engine::testing::LogRecorder log;
    Frame();
    engine::MonotonicClock::Advance(0.01);
    Frame();
    // 10 ms give 100 ticks. Had the old total of 5000 still been the base, the new reading would
    // lie behind it and the step would be wrong.
    EXPECT_EQ(engine.DeltaTicks(), 100u) << "the reset stopwatch is not measured against the old total";
    EXPECT_EQ(engine.Ticks(), 100u);
    EXPECT_TRUE(log.Texts(engine::LogType::Warning).empty());
}

TEST(StopWatchTimerTest, AMultiplierScalesOnlyTheTimeThatPassesAfterIt) {
    // A plain TEST has no fixture to switch the virtual clock, so it is turned on here and off
    // again at the end. The checks are EXPECTs, which do not return early, so a failed one still
    // reaches that last line.
    engine::MonotonicClock::UseVirtual(true);
    StopWatchTimer s;
    EXPECT_EQ(s.Tick(), 0);
    s.Start();
    EXPECT_TRUE(s.IsRunning());
    s.TimeMultiplier = 2;
    engine::MonotonicClock::Advance(1);
    // Tick counts milliseconds: one second at 2 gives 2000. The next second at 0.5 adds 500 and
    // leaves the first 2000 as they were.
    EXPECT_DOUBLE_EQ(s.Tick(), 2000);
    s.TimeMultiplier = 0.5;
    engine::MonotonicClock::Advance(1);
    EXPECT_DOUBLE_EQ(s.Tick(), 2500);
    s.TimeMultiplier = -3;
    engine::MonotonicClock::Advance(1);
    EXPECT_DOUBLE_EQ(s.Tick(), 2500);
    EXPECT_EQ(s.TimeMultiplier, 0) << "clamped";
    s.Stop();
    engine::MonotonicClock::Advance(5);
    s.TimeMultiplier = 1;
    EXPECT_DOUBLE_EQ(s.Tick(), 2500) << "a stopped watch does not run";
    s.Restart();
    // Restart clears the time and leaves the watch running, so 0.25 s reads as 250. Reset also
    // clears it but stops the watch, and a further second then counts for nothing.
    EXPECT_TRUE(s.IsRunning());
    EXPECT_EQ(s.TimeMultiplier, 1);
    engine::MonotonicClock::Advance(0.25);
    EXPECT_DOUBLE_EQ(s.Tick(), 250);
    s.Reset();
    EXPECT_FALSE(s.IsRunning());
    engine::MonotonicClock::Advance(1);
    EXPECT_EQ(s.Tick(), 0);
    engine::MonotonicClock::UseVirtual(false);
}

TEST_F(InstanceMeshFrameTest, AnHourLongStepIsWarnedAboutAndStillRuns) {
    Init();
    Frame();
    struct Case {
        double seconds;
        bool warned;
    };
    // The limit itself is still accepted: exactly 3600 s gives no warning, and 10 ms more does.
    for (const Case& c : std::vector<Case>{{3600, false}, {3600.01, true}}) {
        engine::testing::LogRecorder log;
        engine::MonotonicClock::Advance(c.seconds);
        const FrameLog frame = Frame();
        const auto warnings = log.Texts(engine::LogType::Warning);
        // Builds a list of one message or of none, so the comparison also catches a warning that
        // is repeated or unexpected.
        const std::vector<std::string> expected(c.warned ? 1 : 0,
                                                "Warning, delta tick approached an entire hour with an update. Please invoke instancemesh.Update() every frame!");
        EXPECT_EQ(warnings, expected) << c.seconds;
        EXPECT_EQ(frame.Ints("DELTA_TICKS"), std::vector<int>{static_cast<int>(engine.DeltaTicks())});
        EXPECT_FALSE(frame.Passes().empty());
    }
}

TEST_F(InstanceMeshFrameTest, WithoutACullingCameraNothingOfTheCameraIsSent) {
    Init();
    engine::QualitySettings::SetLodBias(2);
    const FrameLog log = Frame();
    EXPECT_EQ(log.Ints("CULLING_TYPE"), std::vector<int>{0});
    // With no FrustumCamera set, the camera values are left out altogether instead of being sent
    // as zeros.
    for (const char* name : {"globalCameraPosition", "globalCameraForward", "globalCameraUp", "globalCameraRight"})
        EXPECT_TRUE(log.Vectors(name).empty()) << name;
    EXPECT_TRUE(log.UploadsTo(engine.Buffer("cameraFrustumBuffer")).empty());
    // The quality is the inverse of the LOD bias, 1 / 2 = 0.5, and it also scales the cull ratio:
    // 0.5 * 0.00125 = 0.000625.
    EXPECT_EQ(log.Floats("LOD_QUALITY"), std::vector<float>{0.5f});
    EXPECT_EQ(log.Floats("RADIUS_CULL_RATIO"), std::vector<float>{0.5f * 0.00125f});
    EXPECT_EQ(log.Floats("UNIFORM_CAMERA_DISTANCE"), std::vector<float>{0});
}

TEST_F(InstanceMeshFrameTest, ACullingCameraSendsItsAxesAndAFrustumWhoseNormalsPointInward) {
    Init();
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({3, -2, 7});
    // Turning about all three axes keeps the camera's axes off the world's, so a swapped or
    // negated axis cannot pass by chance.
    camera->transform().SetRotation(engine::Quaternion::Euler({20, 135, 10}));
    camera->SetFieldOfView(50);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(200);
    camera->SetAspect(1.5f);
    engine.FrustumCamera = camera;
    engine.UniformCameraDistance = 12;
    for (const auto type : {FrustumDistanceCullingType::EUCLIDEAN_DISTANCE, FrustumDistanceCullingType::UNIFORM_DISTANCE}) {
        engine.DistanceCullingType = type;
        const FrameLog log = Frame();
        EXPECT_EQ(log.Ints("CULLING_TYPE"), std::vector<int>{static_cast<int>(type)});
        EXPECT_EQ(log.Floats("UNIFORM_CAMERA_DISTANCE"), std::vector<float>{12});
    }
    const FrameLog log = Frame();
    const auto& t = camera->transform();
    // The fourth component is 0 for all four vectors, the position included.
    const auto vector = [](const Vector3& v) { return engine::Vector4{v.x, v.y, v.z, 0}; };
    EXPECT_EQ(log.Vectors("globalCameraPosition"), std::vector<engine::Vector4>{vector(t.position())});
    EXPECT_EQ(log.Vectors("globalCameraForward"), std::vector<engine::Vector4>{vector(t.forward())});
    EXPECT_EQ(log.Vectors("globalCameraUp"), std::vector<engine::Vector4>{vector(t.up())});
    EXPECT_EQ(log.Vectors("globalCameraRight"), std::vector<engine::Vector4>{vector(t.right())});
    const auto uploads = log.UploadsTo(engine.Buffer("cameraFrustumBuffer"));
    ASSERT_EQ(uploads.size(), 1u);
    const auto planes = uploads[0]->DataAs<Vector3>();
    // Six planes of two vectors each: element 2 * i is a point on plane i and element 2 * i + 1
    // its normal.
    ASSERT_EQ(planes.size(), 12u);
    // The projection of p - point on the normal is positive on the side the normal faces, so a
    // point within the frustum must be positive for all six planes.
    const auto plane = [&](int i, const Vector3& p) { return Vector3::Dot(p - planes[static_cast<std::size_t>(2 * i)], planes[static_cast<std::size_t>(2 * i + 1)]); };
    const Vector3 p = t.position(), f = t.forward(), u = t.up(), r = t.right();
    const Vector3 inside = p + f * 100;
    for (int i = 0; i < 6; ++i) EXPECT_GT(plane(i, inside), 0) << "plane " << i;
    // One point beyond each plane in turn: near, far, left, right, top, bottom.
    const std::vector<Vector3> beyond = {p - f, p + f * 210, p + f * 10 - r * 100, p + f * 10 + r * 100, p + f * 10 + u * 100,
                                         p + f * 10 - u * 100};
    // Tests point i against plane i alone, which fixes the order of the planes. One unit behind
    // the camera is short of the near plane at 0.5, and 210 is past the far plane at 200. At depth
    // 10 the view reaches only a few units from its axis, so 100 to any side is well outside.
    for (int i = 0; i < 6; ++i) EXPECT_LT(plane(i, beyond[static_cast<std::size_t>(i)]), 0) << "plane " << i;
    FrustumRecord direct;
    // The uploaded planes, a direct call and the engine's own array must agree exactly, not just
    // roughly.
    instancemesh::camfrustum(*camera, direct, false);
    EXPECT_EQ(planes, std::vector<Vector3>(direct.begin(), direct.end()));
    EXPECT_EQ(std::vector<Vector3>(engine.frustumArr().begin(), engine.frustumArr().end()), planes);
}

TEST_F(InstanceMeshFrameTest, EachMemberOfALODSetIsDrawnWhileAnyGroupOfTheSetHasInstances) {
    Init();
    std::vector<std::shared_ptr<MeshType>> types;
    for (int i = 0; i < 7; ++i) types.push_back(AddType());
    // Registered 2..8; the set names them out of registration order.
    engine.AddInstanceLOD(types[4], types[1], types[6], types[0], types[3], std::vector<float>{1, 0.5f, 0.2f, 0.1f, 0});
    // The one instance belongs to level 2 of the set, yet all five members must be drawn.
    Record onlyInLevel2 = NewRecord(*types[6]);
    engine.Set(onlyInLevel2);
    const FrameLog log = Frame();
    EXPECT_EQ(DrawnGroups(log), (std::vector<std::uint16_t>{types[0]->groupID(), types[1]->groupID(), types[3]->groupID(),
                                                              types[4]->groupID(), types[6]->groupID()}))
        << "registration order; types outside the set and without instances are not drawn";
    // Types 2 and 5 are in no set and have no instances, so they are the two that must not render.
    for (const auto& type : types) EXPECT_EQ(engine.ShouldRender(type->groupID()), type != types[2] && type != types[5]);
    // Removing the single instance silences the whole set at once, not just its own level.
    engine.Delete(onlyInLevel2);
    EXPECT_TRUE(Frame().draws.empty());
}

TEST_F(InstanceMeshFrameTest, DrawsFollowRegistrationOrder) {
    Init();
    std::vector<std::shared_ptr<MeshType>> types;
    std::vector<Record> records;
    // Each type needs an instance, because a type without one is not drawn and would be missing
    // from the order. The default type has none here and so does not appear.
    for (int i = 0; i < 40; ++i) {
        types.push_back(AddType());
        records.push_back(NewRecord(*types.back(), false));
        engine.Set(records.back());
    }
    engine.DeleteMeshType(AddType());
    const auto reused = AddType();  // takes the freed group 42 again, registered last
    Record last = NewRecord(*reused, false);
    engine.Set(last);
    std::vector<std::uint16_t> expected;
    for (const auto& type : types) expected.push_back(type->groupID());
    expected.push_back(reused->groupID());
    EXPECT_EQ(DrawnGroups(Frame()), expected);
}

TEST_F(InstanceMeshFrameTest, SkeletonsAddTheBonePassesAndDepthsResolveInOrder) {
    Init();
    std::vector<Record> roots;
    // 70 records exceed the 64 instances and 64 properties given to Init. The comparison below
    // starts at the first draw label, so whatever passes that brings beforehand are not compared.
    for (int i = 0; i < 70; ++i) {
        roots.push_back(NewRecord(*engine.Default()));
        engine.Set(roots.back());
    }
    // The child lies at depth 1 and has no properties, which makes 71 instances but 70 property
    // records.
    Record child = NewRecord(*engine.Default(), false);
    child.parentID = roots[3].id;
    engine.Set(child);
    // A single skeleton id is enough to bring in the MotionKernel and CalcBoneMats stages.
    engine.skeletons().GetNewSkeletonID();
    const FrameLog log = Frame();
    const auto passes = log.Passes();
    const std::vector<std::string> draw(std::find(passes.begin(), passes.end(), "[PropertySimulation"), passes.end());
    // Obj2World runs once per depth: 70 roots need two groups of 64 and the one child needs a
    // single group. Depth 0 must come first, because a child's world matrix builds on its
    // parent's.
    EXPECT_EQ(draw, (std::vector<std::string>{
                        "[PropertySimulation", "PropertySimulation:2", "]PropertySimulation", "[MotionKernel", "MotionUpdate:2",
                        "]MotionKernel", "[Obj2World", "CalcObjectToWorld:2", "CalcObjectToWorld:1", "]Obj2World",
                        "[SelectRenderInstances", "SelectRenderedInstances:2", "]SelectRenderInstances", "[csum", "CSum1:4",
                        "CSum2:1", "CSum3:1", "CSum4:1", "CSum5:4", "]csum", "[PrepareRenderInstances",
                        "PrepareRenderedInstances:2", "]PrepareRenderInstances", "[CalcBoneMats", "CalculateBoneMatrices:2",
                        "]CalcBoneMats"}));
    EXPECT_EQ(log.Ints("object2WorldDepth"), (std::vector<int>{0, 1}));
    EXPECT_EQ(log.Ints("instanceCount"), std::vector<int>{71});
    EXPECT_EQ(log.Ints("PROPERTY_COUNT"), std::vector<int>{70});
}

TEST_F(InstanceMeshFrameTest, SetAndDeleteQueueTheRecordsFieldsAndDeletionsClearThem) {
    Init();
    const auto type = AddType();
    Record parent = NewRecord(*type);
    Record r = NewRecord(*type);
    // The fields get values that differ from one another, so a field copied into the wrong place
    // shows up.
    r.position = {1, 2, 3};
    r.rotation = engine::Quaternion::Euler({0, 90, 0});
    r.scale = {2, 2, 2};
    r.parentID = parent.id;
    r.skeletonID = 32;
    r.set_BoneIndex(7);
    r.set_radius(2.5f);
    r.set_props_color(0x11223344);
    r.set_props_offset({0.25f, 0.5f});
    r.set_props_tiling({2, 3});
    r.set_props_instanceTicks(1234);
    r.set_props_animationID(9);
    r.set_props_pad2(77);
    // The parent goes first so that it exists when the child is attached. It also puts the child
    // second in both queues, which is why index 1 is read below.
    engine.Set(parent);
    engine.Set(r);
    FrameLog log = Frame();
    const auto deltas = log.UploadsTo(engine.Buffer("deltaBuffer"));
    ASSERT_EQ(deltas.size(), 1u);
    // A copy, so it stays usable after log is assigned again; the pointers in deltas do not.
    const auto d = deltas[0]->DataAs<instance_delta>().at(1);
    EXPECT_EQ(d.id, r.id);
    EXPECT_EQ(d.position, r.position);
    EXPECT_EQ(d.rotation, r.rotation);
    EXPECT_EQ(d.scale, r.scale);
    EXPECT_EQ(d.groupID, type->groupID());
    EXPECT_EQ(d.data1, r.data1);
    EXPECT_EQ(d.parentID, parent.id);
    EXPECT_EQ(d.propertyID, r.propertyID);
    EXPECT_EQ(d.skeletonID, 32);
    EXPECT_EQ(d.DirtyFlags, DirtyFlag::All);
    EXPECT_EQ(d.data2, r.data2);
    const auto props = log.UploadsTo(engine.Buffer("propertyDeltaBuffer"));
    ASSERT_EQ(props.size(), 1u);
    const auto p = props[0]->DataAs<instance_properties_delta>().at(1);
    EXPECT_EQ(p.propertyID, r.propertyID);
    EXPECT_EQ(p.instance_id, r.id);
    EXPECT_EQ(p.color, 0x11223344);
    EXPECT_EQ(p.offset, engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(p.tiling, engine::Vector2(2, 3));
    EXPECT_EQ(p.instanceTicks, 1234u);
    EXPECT_EQ(p.animationID, 9);
    EXPECT_EQ(p.extra, r.props_extra());
    EXPECT_EQ(p.pad2, 77);
    EXPECT_EQ(p.DirtyFlags, DirtyFlag::All);
    EXPECT_EQ(engine.hierarchy().GetHierarchyData(r.id).depth, 1);

    engine.Delete(parent);
    // The hierarchy changes inside Delete itself, before any frame has run.
    EXPECT_EQ(engine.hierarchy().GetHierarchyData(r.id).depth, 0) << "the child becomes a root";
    log = Frame();
    // The deletion is the one change since the last frame and therefore comes first in the upload.
    const auto deletion = log.UploadsTo(engine.Buffer("deltaBuffer")).at(0)->DataAs<instance_delta>().at(0);
    EXPECT_EQ(deletion.id, parent.id);
    // With all flags set and the values at zero, the delta overwrites the device's record. The
    // rotation is four zeros, not the identity.
    EXPECT_EQ(deletion.DirtyFlags, DirtyFlag::All);
    EXPECT_EQ(deletion.groupID, 0);
    EXPECT_EQ(deletion.scale, Vector3(0, 0, 0));
    EXPECT_EQ(deletion.rotation, engine::Quaternion(0, 0, 0, 0));
    const auto propertyDeletion = log.UploadsTo(engine.Buffer("propertyDeltaBuffer")).at(0)->DataAs<instance_properties_delta>().at(0);
    EXPECT_EQ(propertyDeletion.propertyID, parent.propertyID);
    EXPECT_EQ(propertyDeletion.DirtyFlags, DirtyFlag::All);
    EXPECT_EQ(propertyDeletion.color, 0);
    // Deleting the parent removes one instance from the group and leaves the child, which shares
    // its type, counted.
    EXPECT_EQ(engine.delta_buffer().NumInstancesForGroup(type->groupID()), 1u);
}

}  // namespace
}  // namespace GPUInstance
