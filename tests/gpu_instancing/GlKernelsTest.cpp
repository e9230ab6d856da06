// The GLSL port of the transform, visibility and simulation kernels against the CPU executor:
// the same hand-made buffers on both devices, the same kernels in the same order, then the
// buffers the kernels bind compared as DeviceComparison rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gpu_instancing/BoneAnimation.h"
#include "gpu_instancing/DeviceComparison.h"
#include "gpu_instancing/ExecutorFixture.h"
#include "gpu_instancing/FrustumRecord.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupTables.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/gl/InstanceMeshGlProgram.h"
#include "support/GlTestDevice.h"

namespace GPUInstance {
namespace {

using engine::Quaternion;
using engine::Vector3;
using GPUAnimation::BoneAnimation;
using Matrix = GPUInstanceBoneMatrix4x4;

// Fills CPU buffers by hand, copies them to the GL device, runs the same kernels on the two
// programs and compares the results. The base fixture owns the CPU program and its buffers, while
// the class below adds the GL program, a second buffer map and the comparison. Data must be
// complete before CopyToGl, since later CPU writes do not reach GL until they are copied again.
// After that RunBoth keeps the devices in step, and state written by one kernel feeds the next on
// its own device.
constexpr std::int32_t kBone = 1 << 25;
constexpr std::int32_t kInvisible = 1 << 24;
// These two are bits of a property record's extra field, while the two above are bits of an
// instance's data1.
constexpr std::int32_t kPlayOnce = 1 << 1;
constexpr std::int32_t kTexture = 1 << 2;
// The raw speed fills the top byte of extra, so it has to stay within 0 to 255. The shift is done
// unsigned because 255 << 24 sets the sign bit.
std::int32_t AnimationSpeed(std::uint32_t raw) { return static_cast<std::int32_t>(raw << 24); }
// Path speed starts at bit 8, above the play-once and texture bits: a raw 7 becomes 1792. Combined
// with an animation speed, it must stay below bit 24.
std::int32_t PathSpeed(std::uint32_t raw) { return static_cast<std::int32_t>(raw << 8); }

class GlKernelsTest : public checks::ExecutorFixture {
protected:
    // The base SetUp loads the CPU program before GL is chosen; the same resource name is then
    // loaded with GL current to get the other program. Some tests call this again per case to
    // start from zeroed buffers and new programs.
    void SetUp() override {
        ExecutorFixture::SetUp();
        RegisterInstanceMeshGlProgram();
        qotest::UseGpuDevice device(engine::GpuDeviceChoice::Gl);
        ASSERT_EQ(engine::GpuDevice::Current(), engine::GpuDeviceKind::Gl) << engine::GpuDevice::openError();
        glProgram = engine::Resources::Load<engine::ComputeShader>(std::string(kComputeProgramName))->Clone();
        // The base class sets these values on the CPU program alone. MakeBuffers does the same for
        // the two hierarchy values, so a test that changes those capacities has to set them on the
        // GL program too.
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, int>>{
                 {"GROUP_COUNT", maxMeshTypes}, {"HIERARCHY_DEPTH", caps.hierarchyDepth}, {"SKELETON_BONE_COUNT", kBones},
                 {"PATH_COUNT", kPathCount}, {"HIERARCHY_BUFFER_LEN", caps.instancesPerDepth}})
            glProgram->SetInt(name, value);
    }
    // The worst difference goes into the test report even when the test passes, which shows how
    // much of the tolerance is used.
    void TearDown() override { RecordProperty("worst_relative_difference", compare.WorstText()); }

    // Kernel parameters go through these setters so that both programs get the same value; setting
    // one alone would make the devices compute different things.
    void Int(const std::string& name, int value) {
        program->SetInt(name, value);
        glProgram->SetInt(name, value);
    }
    void Float(const std::string& name, float value) {
        program->SetFloat(name, value);
        glProgram->SetFloat(name, value);
    }
    void Vector(const std::string& name, const Vector3& v) {
        program->SetVector(name, {v.x, v.y, v.z, 0});
        glProgram->SetVector(name, {v.x, v.y, v.z, 0});
    }
    // The GL device gets a copy of the hand-made buffer, or of every one.
    void CopyToGl(const std::string& name) {
        // GL has to be current while the buffer is made and filled. A new buffer replaces any
        // earlier copy, so what GL kernels wrote to the old one is dropped.
        const qotest::UseGpuDevice device(engine::GpuDeviceChoice::Gl);
        const engine::ComputeBuffer& cpu = Buffer(name);
        auto& gl = glBuffers[name] = std::make_shared<engine::ComputeBuffer>(cpu.count(), cpu.stride(), cpu.type());
        ASSERT_TRUE(gl->SetData(cpu.bytes(), 0)) << name;
    }
    void CopyToGl() {
        for (const auto& entry : buffers) CopyToGl(entry.first);
    }
    // The kernel on both devices, each over its own buffers, sized as the engine sizes it for n.
    void RunBoth(std::string_view kernel, std::int64_t n) {
        // The CPU runs first, and a failed dispatch ends the function before GL runs. The
        // assertion returns only from this function, not from the calling test.
        ASSERT_TRUE(Run(kernel, n)) << kernel;
        const int index = glProgram->FindKernel(kernel);
        // Bindings are renewed on each run because CopyToGl may have replaced the buffers since
        // the last one.
        for (std::string_view name : Info(kernel).buffers)
            if (const auto found = glBuffers.find(std::string(name)); found != glBuffers.end()) glProgram->SetBuffer(index, found->first, found->second);
        ASSERT_TRUE(glProgram->Dispatch(index, static_cast<int>(ThreadGroups(Info(kernel), n)))) << kernel;
    }

    std::span<const std::byte> Cpu(const std::string& name) { return Buffer(name).bytes(); }
    // as_const selects the const overload of bytes(), since the comparison only reads.
    std::span<const std::byte> Gl(const std::string& name) { return std::as_const(*glBuffers.at(name)).bytes(); }
    void ExpectSameBytes(const std::string& name) { compare.SameBytes(name, Cpu(name), Gl(name)); }
    void ExpectMatricesNear(const std::string& name, bool chosen = false) { compare.Matrices(name, Cpu(name), Gl(name), chosen); }
    void ExpectTransformsNear() { compare.Transforms(Cpu("transformBuffer"), Gl("transformBuffer")); }

    std::shared_ptr<engine::ComputeShader> glProgram;
    std::map<std::string, std::shared_ptr<engine::ComputeBuffer>> glBuffers;
    checks::DeviceComparison compare;
    // The fixed seed makes a failing run repeatable with the same standard library. A repeated
    // SetUp does not reset the generator, so later cases in a loop get different data, and adding
    // a draw shifts the values that follow it.
    std::mt19937 random{20261230};

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    Vector3 Point(float extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)}; }
    // The z component is at least 0.1, so the axis never has zero length when it is normalized.
    Quaternion Turn() {
        return Quaternion::AngleAxis(Uniform(-180, 180), Vector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(0.1f, 1)).normalized());
    }
    // Scales stay at 0.3 or more, so these matrices have inverses; tests that want a singular one
    // write it themselves. In data1 a step of 1 is a radius of 0.05, so 200 gives 10.
    instance_data Placed(std::int32_t group, std::int32_t parent) {
        instance_data r;
        r.position = Point(40);
        r.rotation = Turn();
        r.scale = {Uniform(0.3f, 3), Uniform(0.3f, 3), Uniform(0.3f, 3)};
        r.groupID = group;
        r.parentID = parent;
        r.data1 = Pick(1, 200);  // a radius of up to 10
        return r;
    }
    // Instances 1 to 47 in a hierarchy of four depths (each parent one depth above), slot holes
    // and ids the tables do not hold among them; then every depth's matrices on both devices.
    void PlaceHierarchy(int groups) {
        std::vector<std::vector<std::int32_t>> depths(4);
        for (std::int32_t id = 1; id < 48; ++id) {
            // Ids 1 to 7 are roots, so depth 0 is filled before any child looks for a parent.
            const int depth = id < 8 ? 0 : Pick(1, 3);
            std::int32_t parent = 0;
            if (depth > 0) {
                const auto& above = depths[static_cast<std::size_t>(depth - 1)];
                // A depth may still be empty when a deeper one is picked: if id 8 gets depth 3
                // while depth 2 has no ids, its parent is 0. Otherwise the parent is an id already
                // placed.
                parent = above.empty() ? 0 : above[static_cast<std::size_t>(Pick(0, static_cast<int>(above.size()) - 1))];
            }
            Put("transformBuffer", id, Placed(Pick(1, groups), parent));
            depths[static_cast<std::size_t>(depth)].push_back(id);
        }
        // The hole and the oversized id are added after the loop, so no instance gets either as
        // its parent.
        depths[1].push_back(0);
        depths[2].push_back(9999);  // beyond the tables
        // A depth's ids start at depth times instancesPerDepth, so depth 2 begins at slot 128. The
        // unused slots stay 0.
        for (std::size_t depth = 0; depth < depths.size(); ++depth)
            PutAll("hierarchyDepthBuffer", static_cast<std::int64_t>(depth) * caps.instancesPerDepth, depths[depth]);
        // Cleared first because a test may place a hierarchy once per case. The list ends up with
        // 48 entries, 1 to 47 and the id 9999, and its size is the instance count for the kernels
        // that follow.
        live.clear();
        for (std::int32_t id = 1; id < 48; ++id) live.push_back(id);
        live.push_back(9999);
        PutAll("indirectInstanceIDBuffer", 0, live);
    }
    void WorldMatrices() {
        // Depths run from the roots down, because a child's world matrix is built on its parent's
        // from the pass before.
        for (int depth = 0; depth < caps.hierarchyDepth; ++depth) {
            Int("object2WorldDepth", depth);
            RunBoth("CalcObjectToWorld", caps.instancesPerDepth);
        }
    }
    std::vector<std::int32_t> live;
};

TEST_F(GlKernelsTest, ObjectToWorldMatricesAndTheirInversesDepthByDepth) {
    PlaceHierarchy(3);
    // A scale of 0 on x makes the matrix singular. The record is replaced after PlaceHierarchy,
    // which would overwrite it, and before the copy, so GL sees it too.
    Put("transformBuffer", 7, instance_data{.position = {1, 2, 3}, .rotation = {}, .scale = {0, 1, 1}});  // no inverse
    CopyToGl();
    WorldMatrices();
    ExpectMatricesNear("object2WorldBuffer");
    ExpectSameBytes("transformBuffer");
    ExpectSameBytes("hierarchyDepthBuffer");
}

TEST_F(GlKernelsTest, BoneMatricesAreTheBonesWorldTimesTheirGroupsBindPose) {
    PlaceHierarchy(3);
    // Bones 0 and 1 of skeletons 2 to 5 in groups 1 and 2, and bones the kernel must leave alone.
    struct Bone {
        std::int32_t id, skeleton, index, group, data1;
    };
    const std::vector<Bone> bones{{1, 2, 0, 1, kBone}, {2, 2, 1, 1, kBone}, {3, 3, 0, 2, kBone}, {4, 3, 1, 2, kBone},
                                  {5, 5, 1, 1, kBone}, {6, 1, 0, 1, kBone},  // skeleton below B
                                  {8, 4, 2, 1, kBone},                       // bone index beyond B
                                  {9, 4, 0, 0, kBone},                       // no group
                                  {10, 4, 0, 1, 0},                          // not a bone
                                  {11, 40, 0, 1, kBone}};                    // beyond the bone table
    for (const Bone& b : bones) {
        // The record is read back and changed, so the placed position, rotation, scale and parent
        // are kept.
        instance_data r = At<instance_data>("transformBuffer", b.id);
        r.skeletonID = b.skeleton;
        // The flag is added with an or, because the low bits of data1 already hold the radius.
        r.data1 |= b.data1;
        // The bone index takes the low 8 bits and the group the bits above: index 1 in group 2
        // gives 1 + 512 = 513.
        r.data2 = b.index | b.group << 8;
        Put("transformBuffer", b.id, r);
    }
    // Four poses, two bones for each of two groups. Their elements are arbitrary, so a transposed
    // matrix or a swapped multiplication order would change the product.
    for (int pose = 0; pose < 2 * kBones; ++pose) {
        Matrix m;
        for (float& f : m.m) f = Uniform(-2, 2);
        Put("groupBindPosesBuffer", pose, m);
    }
    Int("instanceCount", static_cast<int>(live.size()));
    CopyToGl();
    // Bone matrices are made from world matrices, so all depths have to be done before
    // CalculateBoneMatrices.
    WorldMatrices();
    RunBoth("CalculateBoneMatrices", static_cast<std::int64_t>(live.size()));
    ExpectMatricesNear("boneMatricesBuffer");
    ExpectMatricesNear("groupBindPosesBuffer");
}

// The draw pass's choice over a scene of five groups, group 2 switching to group 4 beyond its
// first LOD, group 3 naming a group past the table at its first, group 5 drawing nothing at its
// last: per culling rule, the counts, their prefix sum and the drawn ids per group.
TEST_F(GlKernelsTest, CullingLodPrefixSumAndCompactionGiveTheSameTables) {
    struct Case {
        FrustumDistanceCullingType type;
        float cullRatio, quality, uniformDistance;
    };
    const std::vector<Case> cases{{FrustumDistanceCullingType::None, 0, 1, 0},
                                  {FrustumDistanceCullingType::EUCLIDEAN_DISTANCE, 0.01f, 1, 0},
                                  {FrustumDistanceCullingType::EUCLIDEAN_DISTANCE, 0.05f, 0.5f, 0},
                                  {FrustumDistanceCullingType::UNIFORM_DISTANCE, 0.01f, 1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case starts with zeroed buffers and new programs, so no count or choice is left
        // from the case before. The buffers have to be refilled and copied again.
        SetUp();
        PlaceHierarchy(5);
        for (std::int32_t group = 1; group <= 5; ++group) {
            GroupLODBlock block = NewGroupLODBlock(static_cast<std::uint16_t>(group));
            if (group == 2) {
                // The first NumLODLevels entries hold the group to draw per level and the next
                // ones the size ratios. The ratios fall with the level: 0.4 at level 1, 0.1 at
                // level 2 and about 0.044 at level 3.
                for (int level = 1; level < NumLODLevels; ++level) block[static_cast<std::size_t>(level)] = 4;
                for (int level = 1; level < NumLODLevels; ++level) block[static_cast<std::size_t>(NumLODLevels + level)] = LODRatio2Uint(0.4f / static_cast<float>(level * level));
            }
            if (group == 5) block[NumLODLevels - 1] = 0;
            if (group == 3) block[0] = maxMeshTypes + 904;  // counted nowhere, drawn by none, still the choice
            PutAll("groupLODBuffer", groupLODIndex(group), std::vector<std::uint32_t>(block.begin(), block.end()));
        }
        // Instance 3 keeps its placement and is only marked invisible, so it is skipped for the
        // flag and not for where it stands.
        instance_data hidden = At<instance_data>("transformBuffer", 3);
        hidden.data1 |= kInvisible;
        Put("transformBuffer", 3, hidden);
        const FrustumRecord frustum = MakeFrustumRecord({.position = {0, 0, -60}, .farClip = 120, .fieldOfView = 50});
        PutAll("cameraFrustumBuffer", 0, std::vector<Vector3>(frustum.begin(), frustum.end()));
        // The camera position is given twice, in the frustum record and as this parameter, and the
        // two have to agree.
        Vector("globalCameraPosition", {0, 0, -60});
        Int("CULLING_TYPE", static_cast<int>(c.type));
        Float("RADIUS_CULL_RATIO", c.cullRatio);
        Float("LOD_QUALITY", c.quality);
        Float("UNIFORM_CAMERA_DISTANCE", c.uniformDistance);
        Int("instanceCount", static_cast<int>(live.size()));
        CopyToGl();
        WorldMatrices();
        const auto n = static_cast<std::int64_t>(live.size());
        RunBoth("SelectRenderedInstances", n);
        // The sums need the counts made by SelectRenderedInstances, and PrepareRenderedInstances
        // needs the finished sums to place ids by group. The five passes therefore run in this
        // order between the two.
        for (const char* sum : {"CSum1", "CSum2", "CSum3", "CSum4", "CSum5"}) RunBoth(sum, 0);
        RunBoth("PrepareRenderedInstances", n);
        ExpectSameBytes("argsBuffer");
        ExpectMatricesNear("object2WorldBuffer", true);
        // The ids are compared group by group instead of as raw bytes, with the CPU's group and
        // argument tables giving the ranges for both devices.
        compare.DrawnIds(Cpu("instanceIDBuffer"), Gl("instanceIDBuffer"), Cpu("groupDataBuffer"), Cpu("argsBuffer"));
        const auto counts = checks::DeviceComparison::As<std::uint32_t>(Cpu("argsBuffer"));
        // Two tables full of zeros would also be equal, so this makes sure the case draws at all.
        EXPECT_GT(std::accumulate(counts.begin(), counts.end(), 0u), 0u) << "something is drawn";
        ExpectSameBytes("groupDataBuffer");
    }
}

// Instances of five groups shuffled over 40 thread groups, and of the table's last group in the
// second thread group only, over two frames: the GL device counts each thread group's choices in
// a row of its own and sums the rows only as far as the highest group any row counted, so each
// group's ids come from several rows and the last group is drawn only if the sums reach it from
// that row; the second frame counts afresh.
TEST_F(GlKernelsTest, CountsOfManyThreadGroupsGiveTheSameSumsAndIds) {
    caps.instances = 41 * kThreadGroupX;
    // The larger capacity takes effect only when the buffers are made anew. They come back
    // zero-filled, so this has to precede every Put.
    MakeBuffers();
    const std::vector<std::int32_t> groups{1, 2, 3, 700, 701, maxMeshTypes - 1};
    for (const std::int32_t group : groups) {
        const GroupLODBlock block = NewGroupLODBlock(static_cast<std::uint16_t>(group));
        PutAll("groupLODBuffer", groupLODIndex(group), std::vector<std::uint32_t>(block.begin(), block.end()));
    }
    live.clear();
    // This gives 40 * kThreadGroupX - 1 ids, so 40 thread groups run and the last one has a single
    // idle thread.
    for (std::int32_t id = 1; id < caps.instances - kThreadGroupX; ++id) live.push_back(id);
    std::shuffle(live.begin(), live.end(), random);
    for (std::size_t at = 0; at < live.size(); ++at) {
        // The place in the list, not the id, decides which thread group handles an instance.
        // Places kThreadGroupX to kThreadGroupX + 7 are the first eight of the second group.
        const bool last = at >= kThreadGroupX && at < kThreadGroupX + 8;
        // Pick(0, 4) reaches only the first five groups, so the table's last group appears nowhere
        // but in those eight places.
        instance_data r = Placed(last ? maxMeshTypes - 1 : groups[static_cast<std::size_t>(Pick(0, 4))], 0);
        if (Pick(0, 9) == 0) r.data1 |= kInvisible;
        Put("transformBuffer", live[at], r);
    }
    PutAll("indirectInstanceIDBuffer", 0, live);
    Int("CULLING_TYPE", static_cast<int>(FrustumDistanceCullingType::None));
    Int("instanceCount", static_cast<int>(live.size()));
    // UpdateBuffers runs at the start of each frame below, and with a count of 0 it has no deltas
    // to apply.
    Int("DELTA_COUNT", 0);
    CopyToGl();
    const auto n = static_cast<std::int64_t>(live.size());
    // Nothing is copied to GL between the frames, so counts left over from frame 0 would show up
    // in frame 1.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        RunBoth("UpdateBuffers", 0);
        RunBoth("SelectRenderedInstances", n);
        for (const char* sum : {"CSum1", "CSum2", "CSum3", "CSum4", "CSum5"}) RunBoth(sum, 0);
        RunBoth("PrepareRenderedInstances", n);
        ExpectSameBytes("argsBuffer");
        ExpectSameBytes("groupDataBuffer");
        compare.DrawnIds(Cpu("instanceIDBuffer"), Gl("instanceIDBuffer"), Cpu("groupDataBuffer"), Cpu("argsBuffer"));
        // This reads the CPU's arguments, which is enough because the bytes were found equal
        // above.
        EXPECT_GT(At<std::uint32_t>("argsBuffer", ArgsIntOffset(maxMeshTypes - 1) + 1), 0u) << "the last group draws";
    }
}

// Adds animation, flip-book and path data to the two-device setup. A test fills the tables and
// records, then either calls Frames, which copies everything to GL and steps the clocks, or copies
// and dispatches by itself.
class GlSimulationTest : public GlKernelsTest {
protected:
    // Bone animations back to back after float 0 and one GPU animation naming them in order.
    void Install(const std::vector<BoneAnimation>& clips) {
        // Entry 0 of both tables is a placeholder, so real clips begin at 1. Two clips of 22
        // floats give the map {0, 1, 23}.
        std::vector<float> table{0};
        std::vector<std::int32_t> map{0};
        for (const BoneAnimation& clip : clips) {
            map.push_back(static_cast<std::int32_t>(table.size()));
            table.insert(table.end(), clip.data.begin(), clip.data.end());
        }
        // The buffers are made to fit the clips exactly and replace the fixture's entries, so
        // Install has to come before the copy to GL.
        buffers["animationsBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(table.size()), 4);
        buffers["animToBoneAnimMapBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(map.size()), 4);
        PutAll("animationsBuffer", 0, table);
        PutAll("animToBoneAnimMapBuffer", 0, map);
    }
    BoneAnimation Clip(int keys, float seconds, float maxTurn) {
        BoneAnimation clip;
        clip.Init(keys, seconds);
        Quaternion turn = Turn();
        // Each key turns from the one before by at most maxTurn degrees, which lets a test choose
        // between nearly equal neighbours and widely turned ones.
        for (int k = 0; k < keys; ++k) {
            clip.SetKey(k, Point(3), turn, {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
            turn = turn * Quaternion::AngleAxis(Uniform(-maxTurn, maxTurn), Vector3(Uniform(-1, 1), 1, Uniform(-1, 1)).normalized());
        }
        return clip;
    }
    // Path record `id` (from 1) of the table, as the engine packs it.
    void PutPath(std::int32_t id, const Path& p, const std::vector<Vector3>& points, const std::vector<float>& times,
                 const std::vector<Vector3>& ups) {
        // A record is four header floats and then five per point: x, y, z, time and the packed up
        // direction. Four points take 4 + 4 * 5 = 24 floats, exactly the stride.
        std::vector<float> record{p.Flags2Float(), p.RawPathCompletionTime(), p.AvgWeight, p.LengthFloat()};
        for (std::size_t k = 0; k < points.size(); ++k)
            record.insert(record.end(), {points[k].x, points[k].y, points[k].z, times[k], Pathing::PackDirection(ups[k])});
        // Shorter paths are padded with zeros, as with one point, which fills 9 of 24 floats. This
        // also keeps a record from running into the next one.
        record.resize(static_cast<std::size_t>(caps.pathFloatStride));
        PutAll("pathsBuffer", (id - 1) * caps.pathFloatStride, record);
    }
    void Frames(const std::vector<int>& steps, const char* kernel, std::int64_t n) {
        // The copy is made once, before the first step. After that each device advances its own
        // state, so a small difference in one frame is carried into the next.
        CopyToGl();
        for (int step : steps) {
            Int("DELTA_TICKS", step);
            RunBoth(kernel, n);
        }
    }
};

TEST_F(GlSimulationTest, ClocksAndFlipBooksKeepTheSameTicksFrameAfterFrame) {
    Install({Clip(3, 1, 30), Clip(2, 0.37f, 30), Clip(4, 0.004f, 30)});  // 10,000, 3,700 and 0 ticks
    // One flip-book of three frames at 1, offsets and tilings made up.
    std::vector<float> flipBooks{0, 3};
    // Float 0 is the placeholder and float 1 the frame count, so an animation id of 1 points at
    // the flip-book's start.
    for (int f = 0; f < 3 * TextureUVAnimation::kFloatsPerFrame; ++f) flipBooks.push_back(Uniform(-1, 1));
    buffers["textureAnimationsBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(flipBooks.size()), 4);
    PutAll("textureAnimationsBuffer", 0, flipBooks);
    std::vector<std::int32_t> records;
    for (std::int32_t id = 1; id < 60; ++id) {
        instance_properties r;
        r.instanceTicks = static_cast<std::uint32_t>(Pick(0, 20000));
        r.animationID = Pick(0, 4);  // entry 4 is past the map
        r.extra = AnimationSpeed(static_cast<std::uint32_t>(Pick(0, 255))) | (Pick(0, 3) == 0 ? kPlayOnce : 0);
        // About a quarter of the records play the flip-book instead of a clip. Their ids are drawn
        // again from 0 to 2, where only 1 is the start of a flip-book.
        if (Pick(0, 3) == 0) {
            r.extra |= kTexture;
            r.animationID = Pick(0, 2);
        }
        r.color = static_cast<std::int32_t>(random());
        Put("propertyBuffer", id, r);
        records.push_back(id);
    }
    records.push_back(200);  // beyond the table
    PutAll("indirectPropertyIDBuffer", 0, records);
    Int("PROPERTY_COUNT", static_cast<int>(records.size()));
    // The steps mix no time at all, ordinary frames and jumps over many clip lengths. The largest
    // still fits the int that Int takes.
    Frames({0, 167, 3333, 16, 9000, 123456, 7, 2000000000}, "PropertySimulation", static_cast<std::int64_t>(records.size()));
    ExpectSameBytes("propertyBuffer");
}

// Lengths, frame counts, point counts and flags of every odd kind: fractions, negatives, NaN, past
// 2^32 (where only the low 32 bits of the truncation count) and past 2^63 (none).
TEST_F(GlSimulationTest, OddCountsLengthsAndFlagsAreTruncatedAsTheExecutorTruncatesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 12.9 counts as 12. 5e9 is past 2^32, and its low 32 bits are 5,000,000,000 - 4,294,967,296 =
    // 705,032,704.
    for (const float odd : {12.9f, -3.0f, nan, 0.5f, 2.9f, 3.7e9f, 5e9f, 6e18f, 1e20f, -5e9f}) {
        SCOPED_TRACE(odd);
        SetUp();
        // Clip 1 with `odd` as its length in hundredths, flip-book 1 with `odd` frames.
        Install({BoneAnimation(std::vector<float>{2, odd, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1})});
        std::vector<float> flipBooks{0, odd};
        for (int f = 0; f < 4 * TextureUVAnimation::kFloatsPerFrame; ++f) flipBooks.push_back(static_cast<float>(f));
        buffers["textureAnimationsBuffer"] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(flipBooks.size()), 4);
        PutAll("textureAnimationsBuffer", 0, flipBooks);
        // Path 1 with `odd` as its point count, path 2 with `odd` as its flags.
        PutPath(1, Path(4, {}, 3, 0.5f), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, {0, 0.3f, 0.6f, 1}, std::vector<Vector3>(4, {0, 1, 0}));
        PutPath(2, Path(4, {}, 3, 0.5f), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, {0, 0.3f, 0.6f, 1}, std::vector<Vector3>(4, {0, 1, 0}));
        // The odd values are written over finished records, so Path never sees them and the rest
        // of each record stays ordinary. Path 2 starts one stride, 24 floats, after path 1.
        Put<float>("pathsBuffer", InstanceMeshPropertyPaths::Length, odd);
        Put<float>("pathsBuffer", caps.pathFloatStride + InstanceMeshPropertyPaths::Flags, odd);
        for (std::int32_t id = 1; id <= 4; ++id) {
            instance_properties r;
            // Record 1 plays the clip, record 2 the flip-book, and records 3 and 4 have no
            // animation but follow paths 1 and 2. Each odd value is therefore met by one record.
            r.animationID = id <= 2 ? 1 : 0;
            // The clock starts close to the top of 32 bits, so the step of 1,000,000,000 below can
            // carry it past the end.
            r.instanceTicks = 4'000'000'000u;
            r.extra = AnimationSpeed(255) | (id == 2 ? kTexture : 0) | PathSpeed(7);
            r.pathID = id <= 2 ? 0 : id - 2;
            r.instance_id = id;
            Put("propertyBuffer", id, r);
        }
        PutAll("indirectPropertyIDBuffer", 0, std::vector<std::int32_t>{1, 2, 3, 4});
        Int("PROPERTY_COUNT", 4);
        Frames({0, 1'000'000'000, 77}, "PropertySimulation", 4);
        ExpectSameBytes("propertyBuffer");
        ExpectTransformsNear();
    }
}

// More live records than 65,535 groups hold: the dispatch folds into two dimensions and the
// threads past the fold still find their records.
TEST_F(GlSimulationTest, ThreadsPastAFoldedDispatchAdvanceTheirClocks) {
    Install({Clip(2, 1, 30)});
    constexpr int kLive = 65'536 * kThreadGroupX + 100;
    // The fixture's 64 slots are replaced by one slot per live record. Slots not written below
    // name no record.
    buffers["indirectPropertyIDBuffer"] = std::make_shared<engine::ComputeBuffer>(kLive, 4);
    // The first records near the start, the others past the fold.
    for (std::int32_t id = 1; id < 60; ++id) {
        instance_properties r;
        r.animationID = 1;
        r.instanceTicks = static_cast<std::uint32_t>(id * 100);
        r.extra = AnimationSpeed(10);
        Put("propertyBuffer", id, r);
        // Ids 1 to 9 sit in the slots of their own number, the others close to the end: id 59 is
        // at kLive - 59 = 65,536 * kThreadGroupX + 41, past the first 65,536 thread groups.
        Put<std::int32_t>("indirectPropertyIDBuffer", id < 10 ? id : kLive - id, id);
    }
    Int("PROPERTY_COUNT", kLive);
    // Checks the premise first: with fewer groups the dispatch would not fold and the test would
    // prove nothing.
    ASSERT_GT(ThreadGroups(Info("PropertySimulation"), kLive), 65'535);
    Frames({250}, "PropertySimulation", kLive);
    ExpectSameBytes("propertyBuffer");
    // Id 59 starts at 5900 and a raw speed of 10 adds the step unchanged, so 5900 + 250 = 6150,
    // still within the clip's 10,000 ticks.
    EXPECT_EQ(At<instance_properties>("propertyBuffer", 59).instanceTicks, 6150u) << "past the fold";
}

TEST_F(GlSimulationTest, InstancesOnPathsStandAndTurnAlikeOnBothDevices) {
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 1}, {6, 2, 5}, {1, 1, 7}};
    const std::vector<Vector3> ups{{0, 1, 0}, {0.6f, 0.8f, 0}, {0, 0.8f, 0.6f}, {0, 1, 0}};
    const std::vector<float> times{0, 0.3f, 0.6f, 0.8f};
    const std::vector<PathFlags> flags{{},
                                       {.loop = true},
                                       {.avg_path = true},
                                       {.smoothing = true},
                                       {.loop = true, .avg_path = true, .smoothing = true},
                                       {.smoothing = true, .yaw_only = true},
                                       {.look_at_camera = true},
                                       {.loop = true, .use_constants = true}};
    // One path per set of flags, numbered from 1, with lengths from 2.5 to 9.5 so that no two take
    // the same time.
    for (std::size_t f = 0; f < flags.size(); ++f) {
        Path p(4, flags[f], 2.5f + static_cast<float>(f), 0.6f);
        std::vector<Vector3> at = points;
        if (flags[f].use_constants) at = {{0, 0.5f, 0.2f}, {1, 0, 2}, {0.1f, 0.2f, 0.3f}, {3, 3, 3}};
        PutPath(static_cast<std::int32_t>(f + 1), p, at, {0, 0.3f, 0.6f, 0.9747f}, ups);
    }
    PutPath(10, Path(1, {}, 3, 0.5f), {{1, 1, 1}}, {0}, {{0, 1, 0}});  // one point moves nothing
    std::vector<std::int32_t> records;
    for (std::int32_t id = 1; id < 50; ++id) {
        instance_properties r;
        // Ids 45 to 49 name instance 300, beyond the 64 the transform table holds, while their
        // property records stay valid.
        r.instance_id = id < 45 ? id : 300;
        // Ids ending in 0 to 7 take paths 1 to 8 and those ending in 9 the single-point path 10.
        // Ids ending in 8 get path 9, whose record was never written and is all zeros.
        r.pathID = id % 10 == 9 ? 10 : id % 10 + 1;
        r.pathInstanceTicks = static_cast<std::uint32_t>(Pick(0, 9999));  // where on its path it starts
        r.extra = PathSpeed(static_cast<std::uint32_t>(Pick(0, 30)));
        r.pad2 = Pick(0, 50000);
        Put("propertyBuffer", id, r);
        Put("transformBuffer", id, Placed(1, 0));
        records.push_back(id);
    }
    PutAll("indirectPropertyIDBuffer", 0, records);
    Int("PROPERTY_COUNT", static_cast<int>(records.size()));
    Vector("globalCameraForward", Vector3(0.3f, -0.2f, 1).normalized());
    Vector("globalCameraUp", Vector3(0, 1, 0.2f).normalized());
    // A step of 0 comes first, so the instances are also evaluated at their starting ticks before
    // the 40 random steps.
    std::vector<int> steps{0};
    for (int frame = 0; frame < 40; ++frame) steps.push_back(Pick(0, 4000));
    Frames(steps, "PropertySimulation", static_cast<std::int64_t>(records.size()));
    ExpectSameBytes("propertyBuffer");
    ExpectTransformsNear();
}

TEST_F(GlSimulationTest, BonesArePosedAtTheClipTimeOfTheirOwnersRecord) {
    // Clips of one, two and five keys with small turns (blended linearly) and large ones.
    Install({Clip(1, 1, 10), Clip(2, 0.5f, 0.5f), Clip(5, 2, 150), Clip(5, 0.8f, 60), Clip(3, 0.004f, 90)});
    std::vector<std::int32_t> chain;
    for (std::int32_t id = 1; id < 40; ++id) {
        instance_data bone = Placed(1, 0);
        bone.data1 = kBone | (id % 13 == 0 ? 1 << 28 : 0);  // some with their animation disabled
        bone.data2 = id % 5;                               // the bone index: entry animation + index
        // Owners cycle through property records 1 to 4. With animation 1 and a bone index of 0 to
        // 4, the map entries used are 1 to 5, one for each installed clip.
        bone.propertyID = id % 4 + 1;
        Put("transformBuffer", id, bone);
        chain.push_back(id);
    }
    for (std::int32_t property = 1; property <= 4; ++property) {
        instance_properties r;
        // Record 4 has no animation and record 3 plays once, so bones of looping, stopping and
        // unanimated owners are posed in the same dispatch.
        r.animationID = property == 4 ? 0 : 1;
        r.extra = property == 3 ? kPlayOnce : 0;
        Put("propertyBuffer", property, r);
    }
    PutAll("indirectInstanceIDBuffer", 0, chain);
    Int("instanceCount", static_cast<int>(chain.size()));
    CopyToGl();
    for (std::uint32_t ticks : {0u, 1234u, 4999u, 9999u, 10000u, 17321u, 20001u, 39999u}) {
        for (std::int32_t property = 1; property <= 3; ++property) {
            instance_properties r = At<instance_properties>("propertyBuffer", property);
            // The offset gives the three records different times in one pass: at 9999 they stand
            // at 10776, 11553 and 12330. Record 4 is left as it is.
            r.instanceTicks = ticks + static_cast<std::uint32_t>(property) * 777u;
            Put("propertyBuffer", property, r);
        }
        // Only the changed records are copied again. Copying every buffer would overwrite GL's
        // transforms with the CPU's and hide a difference built up over earlier passes.
        CopyToGl("propertyBuffer");
        RunBoth("MotionUpdate", static_cast<std::int64_t>(chain.size()));
        ExpectTransformsNear();
    }
}

}  // namespace
}  // namespace GPUInstance
