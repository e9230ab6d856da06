// The executor's simulation: the property clocks, flip-books, instances on paths standing where
// the CPU path evaluation puts them, and bone chains posed where the CPU interpolation at the
// clip time rule puts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "gpu_instancing/AnimationTime.h"
#include "gpu_instancing/BoneAnimation.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/ExecutorFixture.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"

namespace GPUInstance {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using GPUAnimation::BoneAnimation;
using Matrix = GPUInstanceBoneMatrix4x4;

// Runs the simulation kernels on small hand-filled buffers and compares what they write back with
// worked-out numbers or with the CPU path and clip functions. Property records get in through
// Properties or through the delta upload in Follow, and Frame then advances the records listed in
// live by a number of ticks, 10,000 to the second. A path must be uploaded before it is followed,
// because its id is drawn during the upload. The bone test runs MotionUpdate and CalcObjectToWorld
// after Frame, since the pose depends on the clock that Frame has just advanced.
constexpr std::int32_t kPlayOnce = 1 << 1;
// Both flags share the extra word with the speeds: they sit below bit 8, where the path speed
// starts, and the animation speed starts at bit 24, so the parts can be ORed together.
constexpr std::int32_t kTexture = 1 << 2;
// Takes the speed in tenths, so 25 means 2.5. The shift leaves eight bits, so raw values above 255
// lose their high bits.
std::int32_t AnimationSpeed(std::uint32_t raw) { return static_cast<std::int32_t>(raw << 24); }
// Also in tenths. A raw value has to stay below 65536, or it runs into the animation speed at bit
// 24.
std::int32_t PathSpeed(std::uint32_t raw) { return static_cast<std::int32_t>(raw << 8); }

void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& why) {
    EXPECT_NEAR(got.x, want.x, tolerance) << why;
    EXPECT_NEAR(got.y, want.y, tolerance) << why;
    EXPECT_NEAR(got.z, want.z, tolerance) << why;
}

// Holds the set-up shared by the simulation tests: clips with known keys, the two animation
// buffers, and the list of property records a frame works on.
class SimulationKernelsTest : public checks::ExecutorFixture {
protected:
    // A bone animation of `keys` keys over `hundredths` of a second whose key k stands at
    // position (k, 10 k, 0), turned k x 30 degrees about y, scaled 1 + k.
    static BoneAnimation Clip(int keys, float seconds, float step = 1) {
        BoneAnimation clip;
        clip.Init(keys, seconds);
        // The step scales the positions alone, so clips with different steps still turn and scale
        // alike. With step -0.5, key 2 stands at (-1, -10, 0), turned 60 degrees and scaled 1.2.
        for (int k = 0; k < keys; ++k)
            clip.SetKey(k, {step * static_cast<float>(k), 10 * step * static_cast<float>(k), 0},
                        Quaternion::AngleAxis(30.0f * static_cast<float>(k), {0, 1, 0}), Vector3::one() * (1 + 0.1f * static_cast<float>(k)));
        return clip;
    }
    // Installs bone animations back to back after float 0 and one GPU animation naming them in
    // order; returns the animation's id (its first map entry).
    std::int32_t Install(const std::vector<BoneAnimation>& clips) {
        // The leading zeros keep offset 0 and id 0 free: an animationID of 0 means no animation,
        // so real entries have to start at 1.
        std::vector<float> table{0};
        std::vector<std::int32_t> map{0};
        for (const BoneAnimation& clip : clips) {
            // The table's size before the insert is the clip's first float. If the first clip
            // holds n floats, the map becomes {0, 1, 1 + n}.
            map.push_back(static_cast<std::int32_t>(table.size()));
            table.insert(table.end(), clip.data.begin(), clip.data.end());
        }
        // The buffers are replaced to fit the tables exactly, and this has to happen before PutAll
        // writes to them by name.
        buffers["animationsBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(table.size()), 4);
        buffers["animToBoneAnimMapBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(map.size()), 4);
        PutAll("animationsBuffer", 0, table);
        PutAll("animToBoneAnimMapBuffer", 0, map);
        // Bone b of the animation is found at map entry 1 + b, which is why the clips must be
        // given in bone order.
        return 1;
    }
    // Writes a record and adds its id to the live list. Calls accumulate, so giving the same id
    // twice lists it twice unless live is cleared in between.
    void Properties(std::int32_t id, const instance_properties& r) {
        Put("propertyBuffer", id, r);
        live.push_back(id);
        // The whole list is written again and the count follows it, so the ids and PROPERTY_COUNT
        // cannot disagree.
        PutAll("indirectPropertyIDBuffer", 0, live);
        program->SetInt("PROPERTY_COUNT", static_cast<int>(live.size()));
    }
    // Advances the listed records by one step. A step of 0 still runs the kernel, which places
    // followers without moving their clocks. A failed ASSERT here leaves this helper but not the
    // calling test.
    void Frame(int deltaTicks) {
        program->SetInt("DELTA_TICKS", deltaTicks);
        ASSERT_TRUE(Run("PropertySimulation", static_cast<std::int64_t>(live.size())));
    }
    // Ids of the property records the kernel is to visit, in the order of
    // indirectPropertyIDBuffer.
    std::vector<std::int32_t> live;
};

TEST_F(SimulationKernelsTest, ClocksAdvanceByTheScaledStepAndStayReducedToTheirLength) {
    const std::int32_t animation = Install({Clip(3, 1)});  // 10,000 ticks
    struct Case {
        std::uint32_t ticks;
        std::int32_t animationID;
        std::int32_t extra;
        int step;
        std::uint32_t after;
        const char* why;
    };
    // The clock adds step x speed and reduces the sum to the length: 8000 + 3000 x 2 = 14000
    // leaves 4000. Played once, 8000 + 3000 = 11000 is held at 9999, one tick short of the length,
    // where wrapping would give 1000. A flip-book is reduced to one second, so 500 + 9700 = 10200
    // leaves 200.
    const std::vector<Case> cases{
        {0, animation, AnimationSpeed(10), 4000, 4000, "speed 1"},
        {0, animation, AnimationSpeed(25), 4000, 10000 % 10000, "speed 2.5 wraps"},
        {8000, animation, AnimationSpeed(20), 3000, 4000, "speed 2 wraps past the end"},
        {8000, animation, AnimationSpeed(10) | kPlayOnce, 3000, 9999, "played once: held at the end"},
        {8000, animation, AnimationSpeed(0), 3000, 8000, "speed 0 stands"},
        {1234, 0, AnimationSpeed(10), 3000, 1234, "no animation keeps its ticks"},
        {500, 1, AnimationSpeed(10) | kTexture, 9700, 200, "a flip-book's second"},
    };
    // Room for the unused float 0, a frame count at index 1 and two frames of eight floats: 1 + 1
    // + 16 = 18.
    buffers["textureAnimationsBuffer"] = std::make_shared<engine::ComputeBuffer>(18, 4);
    Put<float>("textureAnimationsBuffer", 1, 2);
    for (const Case& c : cases) {
        // Properties appends, so without this record 3 would be listed once more with each case.
        live.clear();
        instance_properties r;
        r.instanceTicks = c.ticks;
        r.animationID = c.animationID;
        r.extra = c.extra;
        Properties(3, r);
        // Record 4 is written but not listed, so its clock must keep the starting ticks whatever
        // the step is.
        Put("propertyBuffer", 4, r);  // beyond the live count
        Frame(c.step);
        EXPECT_EQ(At<instance_properties>("propertyBuffer", 3).instanceTicks, c.after) << c.why;
        EXPECT_EQ(At<instance_properties>("propertyBuffer", 4).instanceTicks, c.ticks) << c.why << ": a record beyond the count";
    }
}

TEST_F(SimulationKernelsTest, AFlipBookStepsThroughItsFramesEachSecondAndKeepsTheInstancesColour) {
    // One empty animation at 1, then four frames at 2: frame k has offset (k, -k), tiling (k / 10, 1).
    std::vector<float> table{0, 0, 4};
    // A flip-book is its frame count followed by eight floats a frame: the offset, the tiling and
    // four more. The 9s stand out if they end up in a field checked below.
    for (int k = 0; k < 4; ++k) table.insert(table.end(), {float(k), -float(k), float(k) / 10, 1, 9, 9, 9, 9});
    buffers["textureAnimationsBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(table.size()), 4);
    PutAll("textureAnimationsBuffer", 0, table);
    instance_properties r;
    // The id is the index of the frame count in the table: float 2 holds the 4, and the frames
    // start at float 3.
    r.animationID = 2;
    r.extra = AnimationSpeed(10) | kTexture;
    r.color = 0x11223344;
    Properties(1, r);
    // Record 2 is the same flip-book played once, so one dispatch advances both kinds from the
    // same start.
    r.extra |= kPlayOnce;
    Properties(2, r);
    struct Step {
        int ticks;
        float loopingFrame;
        float onceFrame;
    };
    // Four frames share the second, 2500 ticks each, and a boundary tick belongs to the next
    // frame. The running sums are 0, 2500, 5100, 7500, 10100 and 17700. At 10100 the looping
    // record wraps to 100 and shows frame 0 while the other is held on frame 3; from 100 the last
    // step reaches 7700, frame 3 again.
    for (const Step& step : {Step{0, 0, 0}, Step{2500, 1, 1}, Step{2600, 2, 2}, Step{2400, 3, 3}, Step{2600, 0, 3}, Step{7600, 3, 3}}) {
        Frame(step.ticks);
        for (const auto& [id, frame] : {std::pair{1, step.loopingFrame}, std::pair{2, step.onceFrame}}) {
            const auto got = At<instance_properties>("propertyBuffer", id);
            EXPECT_EQ(got.offset, engine::Vector2(frame, -frame)) << "record " << id << " after " << step.ticks;
            EXPECT_EQ(got.tiling, engine::Vector2(frame / 10, 1)) << "record " << id;
            EXPECT_EQ(got.color, 0x11223344);
        }
    }
}

// Puts mesh instance 5 on a path through property record 2, using the path and property upload
// kernels, so the tests read the pose from the instance's transform and not from the path.
class PathFollowingTest : public SimulationKernelsTest {
protected:
    // Queues the path in a path table of the fixture's point count and uploads it as the engine does.
    void Upload(Path& p, const std::vector<Vector3>& points, const std::vector<float>& times, const std::vector<Vector3>& ups) {
        UploadAll({&p}, points, times, ups);
    }
    // Several paths over the same points, in one table.
    void UploadAll(const std::vector<Path*>& all, const std::vector<Vector3>& points, const std::vector<float>& times,
                   const std::vector<Vector3>& ups) {
        InstanceMeshPropertyPaths table(kPathCount, 64);
        // Two ids are drawn first, so the tested paths do not get the table's first ids and a
        // kernel that ignored pathID would read the wrong entry.
        for (int unused = 0; unused < 2; ++unused) table.AllocateNewPathID();
        // This gives each path the path_id that the property deltas name afterwards.
        for (Path* p : all) table.AllocateNewPath(*p, points, times, ups, 0);
        engine::CommandBuffer cmd("paths");
        // The table records its copies into cmd and returns how many paths changed. The commands
        // must be executed before UpdatePathsBuffer runs, or the kernel would not find the new
        // deltas.
        program->SetInt("PATH_DELTA_COUNT", table.UpdateComputeBuffers(buffers.at("pathsDeltaBuffer"), buffers.at("pathsDeltaIDBuffer"), cmd));
        engine::Graphics::ExecuteCommandBuffer(cmd);
        engine::Graphics::ClearFrame();
        ASSERT_TRUE(Run("UpdatePathsBuffer", 1));
    }
    // Puts instance 5's property record 2 on the path through an upload, as SetPath does.
    void Follow(const Path& p, std::uint32_t fraction, float speed) {
        instance_properties_delta d;
        d.instance_id = 5;
        d.propertyID = 2;
        d.pathID = p.path_id;
        // The speed travels in tenths, 2.5 as 25. The CPU evaluation in the tests converts it the
        // same way, so both sides work with the same rounded speed.
        d.extra = PathSpeed(static_cast<std::uint32_t>(speed * 10));
        // The start is given in ten-thousandths of the path and not in time: 2500 is a quarter of
        // the way, whatever the path's length.
        d.pathInstanceTicks = fraction;
        d.pad2 = 777;  // restarted by the new start
        d.DirtyFlags = DirtyFlag::All;
        Put("propertyDeltaBuffer", 0, d);
        program->SetInt("PROPERTY_DELTA_COUNT", 1);
        ASSERT_TRUE(Run("UpdatePropertyBuffers", 1));
        // Set directly and not through Properties, which would overwrite the record the kernel has
        // just written.
        live = {2};
        PutAll("indirectPropertyIDBuffer", 0, live);
        program->SetInt("PROPERTY_COUNT", 1);
    }
    // The simulation writes a follower's pose into the transform of the instance its property
    // record names, so the result is read from there.
    instance_data Owner() { return At<instance_data>("transformBuffer", 5); }
};

TEST_F(PathFollowingTest, AnInstanceStartingAQuarterIntoItsPathStandsAQuarterOfTheWay) {
    Path p(2, PathFlags{}, 10, 0.5f);
    Upload(p, {{0, 0, 0}, {10, 0, 0}}, {0, 1}, {{0, 1, 0}, {0, 1, 0}});
    Follow(p, 2500, 1);  // 2.5 s into 10 s
    // A step of 0 places the instance at its starting fraction, before any time has passed.
    Frame(0);
    ExpectNear(Owner().position, {2.5f, 0, 0}, 1e-4f, "a quarter of the way");
    ExpectNear(Owner().rotation * Vector3::forward(), {1, 0, 0}, 1e-5f, "facing along the path");
    Frame(25000);
    ExpectNear(Owner().position, {5, 0, 0}, 1e-4f, "2.5 s later: half way");
    // By now 5 s of the path are used up and 10 s more are added. 15 s is beyond the 10 s path,
    // and without the loop flag it must not start again.
    Frame(100000);
    ExpectNear(Owner().position, {10, 0, 0}, 1e-3f, "an open path holds its end");
}

TEST_F(PathFollowingTest, AFollowerStandsWhereTheCpuEvaluationSaysFrameAfterFrame) {
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 1}, {6, 2, 5}, {1, 1, 7}};
    const std::vector<Vector3> ups{{0, 1, 0}, {0.6f, 0.8f, 0}, {0, 0.8f, 0.6f}, {0, 1, 0}};
    const std::vector<float> times{0, 0.3f, 0.6f, 0.8f};
    struct Case {
        PathFlags flags;
        float seconds;
        std::uint32_t fraction;
        float speed;
        const char* why;
    };
    // The steps below add up to 117,380 ticks, 11.738 s, which is enough to pass the end in each
    // case. The 4 s loop wraps twice, and so does the 3 s one at speed 0.7. The open path, from
    // half way at speed 2.5, runs out during the 33,330 step and is held from then on.
    for (const Case& c : {Case{{.loop = true, .smoothing = true}, 4, 0, 1, "a smooth loop"},
                          Case{{.avg_path = true}, 6, 5000, 2.5f, "an averaged open path from half way"},
                          Case{{.loop = true, .avg_path = true, .smoothing = true, .yaw_only = true}, 3, 1000, 0.7f, "yaw only"}}) {
        Path p(4, c.flags, c.seconds, 0.6f);
        Upload(p, points, times, ups);
        Follow(p, c.fraction, c.speed);
        // The CPU side works from absolute times and the kernel from summed steps. A start other
        // than 0 shows that the elapsed time alone matters.
        const std::uint64_t start = 123450;  // the engine time the path was set at
        std::uint64_t ticks = start;
        for (int step : {0, 160, 170, 9990, 33330, 2500, 71230}) {
            ticks += static_cast<std::uint64_t>(step);
            Frame(step);
            // The CPU finds the time afresh from start and ticks, while the kernel's clock has
            // added up the steps; a rounding loss in the kernel would grow from frame to frame and
            // show here.
            const float t = Pathing::CalculatePathTime(p, c.fraction, start, ticks, static_cast<std::uint32_t>(c.speed * 10));
            Vector3 position, direction, up;
            Pathing::CalculatePathPositionDirection(p, points, t, position, direction, up, ups, times, 0);
            const std::string why = std::string(c.why).append(" at tick ").append(std::to_string(ticks));
            ExpectNear(Owner().position, position, 1e-5f, why);
            // Comparing the rotated axes checks the whole orientation, and it does not matter
            // which of the two quaternions of a rotation the kernel wrote.
            ExpectNear(Owner().rotation * Vector3::forward(), direction, 1e-5f, why);
            ExpectNear(Owner().rotation * Vector3::up(), up, 1e-5f, why);
        }
    }
}

TEST_F(PathFollowingTest, ConstantMotionAndLookAtCameraPathsMoveTheirOwner) {
    Path constant(4, PathFlags{.use_constants = true}, 0, 0);
    const Quaternion start = Quaternion::AngleAxis(90, {0, 1, 0});
    // With use_constants the points are parameters and not places: point 1 is the velocity, point
    // 2 with time 2 is the starting rotation as a quaternion, and point 3 is the starting
    // position. No up vectors are needed.
    Upload(constant, {{0, 0.5f, 0}, {1, 0, 2}, {start.x, start.y, start.z}, {3, 3, 3}}, {0, 0, start.w, 0}, {});
    Follow(constant, 0, 0);  // speed has no say in constant motion
    Frame(0);
    std::uint64_t ticks = 0;
    for (int step : {0, 5000, 15000}) {
        ticks += static_cast<std::uint64_t>(step);
        Frame(step);
        Vector3 position, direction, up;
        // The CPU call gets the same parameters with a start of 0, so ticks is the time elapsed
        // since the path was set.
        Pathing::CalcConstantPathPositionAndDirection(constant, std::vector<Vector3>{{0, 0.5f, 0}, {1, 0, 2}, {start.x, start.y, start.z}, {3, 3, 3}},
                                                      0, ticks, position, direction, up, {}, std::vector<float>{0, 0, start.w, 0}, 0);
        ExpectNear(Owner().position, position, 1e-5f, "constant motion");
        ExpectNear(Owner().rotation * Vector3::forward(), direction, 1e-5f, "constant motion");
    }
    // A check by hand beside the CPU comparison: (3, 3, 3) + 2 x (1, 0, 2) = (5, 3, 7).
    ExpectNear(Owner().position, {5, 3, 7}, 1e-5f, "2 s at velocity (1, 0, 2)");

    Path billboard(2, PathFlags{.look_at_camera = true}, 10, 0);
    Upload(billboard, {{0, 0, 0}, {0, 0, 10}}, {0, 1}, {{0, 1, 0}, {0, 1, 0}});
    Follow(billboard, 0, 1);
    // The camera vectors must be set before the frame, since the look-at rotation is made from
    // them.
    program->SetVector("globalCameraForward", Vector4(1, 0, 0, 0));
    program->SetVector("globalCameraUp", Vector4(0, 1, 0, 0));
    // 5 s of a 10 s path that is 10 long puts the owner at z = 5. Its forward is the camera's
    // reversed, not the path's direction along z.
    Frame(50000);
    ExpectNear(Owner().position, {0, 0, 5}, 1e-4f, "a look-at path still moves along its points");
    ExpectNear(Owner().rotation * Vector3::forward(), {-1, 0, 0}, 1e-5f, "facing the camera");
}

// Billboards in one thread group under a camera looking down: the upright one faces it, the one
// turned about y only stays level, each its own way.
TEST_F(PathFollowingTest, UprightAndYawOnlyBillboardsOfOneGroupEachFaceTheCameraTheirWay) {
    Path upright(2, PathFlags{.look_at_camera = true}, 10, 0), level(2, PathFlags{.yaw_only = true, .look_at_camera = true}, 10, 0);
    UploadAll({&upright, &level}, {{0, 0, 0}, {0, 0, 10}}, {0, 1}, {{0, 1, 0}, {0, 1, 0}});
    // Follow handles a single instance, so the two deltas are built here: instances 5 and 6 with
    // property records 2 and 3, each on its own path.
    for (const std::int32_t n : {0, 1}) {
        instance_properties_delta d;
        d.instance_id = 5 + n;
        d.propertyID = 2 + n;
        d.pathID = (n == 0 ? upright : level).path_id;
        d.extra = PathSpeed(10);
        d.DirtyFlags = DirtyFlag::All;
        Put("propertyDeltaBuffer", n, d);
    }
    program->SetInt("PROPERTY_DELTA_COUNT", 2);
    ASSERT_TRUE(Run("UpdatePropertyBuffers", 1));
    live = {2, 3};
    PutAll("indirectPropertyIDBuffer", 0, live);
    program->SetInt("PROPERTY_COUNT", 2);
    // The two vectors are perpendicular, as a camera's must be: 1 x 1 + (-1) x 1 = 0.
    const Vector3 forward = Vector3(1, -1, 0).normalized(), up = Vector3(1, 1, 0).normalized();
    program->SetVector("globalCameraForward", Vector4(forward.x, forward.y, forward.z, 0));
    program->SetVector("globalCameraUp", Vector4(up.x, up.y, up.z, 0));
    Frame(0);
    ExpectNear(At<instance_data>("transformBuffer", 5).rotation * Vector3::forward(), -forward, 1e-5f, "upright: facing the camera");
    // Yaw only drops the height from the reversed camera forward: (-1, 1, 0) becomes (-1, 0, 0),
    // and up stays (0, 1, 0).
    ExpectNear(At<instance_data>("transformBuffer", 6).rotation * Vector3::forward(), {-1, 0, 0}, 1e-5f, "yaw only: level");
    ExpectNear(At<instance_data>("transformBuffer", 6).rotation * Vector3::up(), {0, 1, 0}, 1e-5f, "yaw only: upright");
}

TEST_F(SimulationKernelsTest, ABoneChainsMatricesEqualTheCpuInterpolationAtTheClipTimeRule) {
    // Three bones in a chain under mesh instance 1; the clip's bones have their own keys.
    const std::vector<BoneAnimation> clips{Clip(5, 2, 1), Clip(5, 2, -0.5f), Clip(5, 2, 0.25f)};
    const std::int32_t animation = Install(clips);
    const std::int32_t mesh = 1, property = 3, group = 2;
    const std::vector<std::int32_t> bones{4, 5, 6};
    instance_data root;
    root.position = {10, 0, 0};
    root.rotation = Quaternion::AngleAxis(45, {0, 0, 1});
    root.scale = {2, 2, 2};
    root.groupID = group;
    root.propertyID = property;
    Put("transformBuffer", mesh, root);
    for (std::size_t b = 0; b < bones.size(); ++b) {
        instance_data bone;
        bone.scale = Vector3::one();
        // Bone 4 hangs under the mesh, 5 under 4 and 6 under 5, so an error in a parent's matrix
        // shows in the bones below it.
        bone.parentID = b == 0 ? mesh : bones[b - 1];
        bone.data1 = 20 | 1 << 24 | 1 << 25;
        // The bone's index is in the low eight bits and the mesh's group above them: bone 2 of
        // group 2 gives 2 + 512 = 514.
        bone.data2 = static_cast<std::int32_t>(b) | group << 8;
        // The bones name the mesh's property record, so one clock drives the whole skeleton.
        bone.propertyID = property;
        bone.skeletonID = kBones;
        Put("transformBuffer", bones[b], bone);
        // The buffer has a stretch of instancesPerDepth slots for each depth. Bone b takes the
        // first slot of depth b + 1, and the mesh below takes that of depth 0.
        Put<std::int32_t>("hierarchyDepthBuffer", static_cast<std::int64_t>(b + 1) * caps.instancesPerDepth, bones[b]);
    }
    Put<std::int32_t>("hierarchyDepthBuffer", 0, mesh);
    PutAll<std::int32_t>("indirectInstanceIDBuffer", 0, {mesh, 4, 5, 6});
    program->SetInt("instanceCount", 4);
    instance_properties owner;
    owner.animationID = animation;
    owner.instanceTicks = 3000;
    owner.extra = AnimationSpeed(15);
    Properties(property, owner);

    const std::uint64_t tickStart = 50000;
    std::uint64_t ticks = tickStart;
    // The clip is 20,000 ticks long and runs at speed 1.5 from tick 3000. After 4330 ticks in all
    // the clock is at 3000 + 6495 = 9495, t = 0.47475; after 14,320 it reaches 24,480 and wraps to
    // 4480, t = 0.224.
    for (int step : {0, 160, 4170, 9990, 17500}) {
        ticks += static_cast<std::uint64_t>(step);
        Frame(step);
        // The property clocks have to be advanced before this kernel poses the bones, and the
        // bones posed before the matrices are made.
        ASSERT_TRUE(Run("MotionUpdate", 4));
        // The depths run from the top down, because a bone's matrix is made from its parent's,
        // which must already belong to this frame.
        for (int depth = 0; depth <= 3; ++depth) {
            program->SetInt("object2WorldDepth", depth);
            ASSERT_TRUE(Run("CalcObjectToWorld", 1));
        }
        Matrix4x4 parent = Matrix4x4::TRS(root.position, root.rotation, root.scale);
        for (std::size_t b = 0; b < bones.size(); ++b) {
            const BoneAnimation& clip = clips[b];
            const float t = GPUAnimation::calculateAnimationTime(clip.AnimationTickLength(), 15, ticks, tickStart, 3000, false);
            // The product carries down the chain: it is this bone's expected matrix and the parent
            // of the next.
            parent = parent * Matrix4x4::TRS(clip.InterpPosition(t), clip.InterpRotation(t), clip.InterpScale(t));
            const auto got = static_cast<Matrix4x4>(At<Matrix>("object2WorldBuffer", ObjectToWorldIndex(bones[b])));
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(got(r, c), parent(r, c), 1e-4f) << "bone " << b << " at tick " << ticks << ", " << r << ", " << c;
        }
    }

    // The record is read back and changed, so that the other fields stay as the kernels left them.
    instance_data still = At<instance_data>("transformBuffer", 6);
    still.data1 |= 1 << 28;  // DisabledBoneAnimation
    still.position = {7, 7, 7};
    Put("transformBuffer", 6, still);
    // The clock still moves on, so without the flag MotionUpdate would replace the position with
    // an interpolated one.
    Frame(1000);
    ASSERT_TRUE(Run("MotionUpdate", 4));
    EXPECT_EQ(At<instance_data>("transformBuffer", 6).position, Vector3(7, 7, 7)) << "a bone with its animation disabled";
}

}  // namespace
}  // namespace GPUInstance
