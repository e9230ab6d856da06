// The instance mesh engine's scenes on both devices in one program: two engines, one on the CPU
// executor and one on the GL device, given the same calls at the same virtual times, and after
// every frame every table of the contract compared as DeviceComparison rules.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/BoneAnimation.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/DeviceComparison.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/SpriteGrid.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/crowd/MeshInstanceManager.h"
#include "gpu_instancing/engine/InstanceMesh.h"
#include "gpu_instancing/engine/Ticks.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/frontend/MeshInstancer.h"
#include "gpu_instancing/gl/InstanceMeshGlProgram.h"
#include "support/GlTestDevice.h"

namespace GPUInstance {
namespace {

using engine::Quaternion;
using engine::Vector3;
using GPUAnimation::AnimationController;
using GPUAnimation::BoneAnimation;
using Record = InstanceData<InstanceProperties>;
using BoneRecord = InstanceData<BoneProperties>;

// A mesh type registered on both engines; registered in the same order, both hold one group.
struct TwinType {
    // Each engine makes its own MeshType, and LOD sets must be built from the twin that belongs to
    // the engine being called.
    std::shared_ptr<MeshType> cpu, gl;
    // Records are built from the executor's twin and given to both engines. That works because
    // AddType checks that both twins have the same group id.
    const MeshType& operator*() const { return *cpu; }
    std::uint16_t group() const { return cpu->groupID(); }
};

struct Sizes {
    // Kept small so that a test can outgrow them: the growth checks below ask for instance tables
    // above 128 entries.
    int deltas = 64, instances = 64, skeletons = 64, depth = 3, bones = 4, pathPoints = 4, properties = 64, propertyDeltas = 128,
        paths = 32, pathDeltas = 64;
};

// Holds the two engines and the comparison they are judged by. A test calls Init, adds types and a
// camera if it needs one, then makes records with New, sends them with Set and steps with Frame.
// Each change must reach both engines in the same order, or their ids and tables part for reasons
// that have nothing to do with the devices.
class CrossDeviceTest : public engine::testing::SceneFixture {
protected:
    // The clock, LOD bias and time speed are global, so each test puts them at known values.
    // Virtual time matters most: the engines run one after the other, and a real clock would give
    // them different ticks.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Graphics::ClearFrame();
        engine::MonotonicClock::UseVirtual(true);
        engine::QualitySettings::SetLodBias(1);
        Ticks::GlobalTimeSpeed = 1;
        RegisterInstanceMeshProgram();
        RegisterInstanceMeshGlProgram();
    }
    void TearDown() override {
        // The engines are disposed of before the fixture is torn down, and the GL one with its own
        // device chosen, as for all its other calls.
        Both([](instancemesh& e) { e.Dispose(); });
        engine::MonotonicClock::UseVirtual(false);
        engine::Graphics::ClearFrame();
        // Puts the largest difference the comparison saw into the test report, also when the test
        // passes.
        RecordProperty("worst_relative_difference", compare.WorstText());
        SceneFixture::TearDown();
    }

    // fn on the executor's engine, then on the GL device's with its device chosen: whatever the
    // engine makes then (growth makes tables) is made on its own device.
    template <class Fn>
    void Both(Fn&& fn) {
        OnBoth(cpu, gl, fn);
    }
    // fn on the executor's twin of any object that makes tables, then on the GL device's.
    template <class T, class Fn>
    static void OnBoth(T& onCpu, T& onGl, Fn&& fn) {
        fn(onCpu);
        // The choice lasts for this object's scope, so fn(onCpu) has to run before it is made.
        const qotest::UseGpuDevice device(engine::GpuDeviceChoice::Gl);
        // If GL can't be opened this returns before fn(onGl), so the second engine isn't quietly
        // run on the wrong device.
        ASSERT_EQ(engine::GpuDevice::Current(), engine::GpuDeviceKind::Gl) << engine::GpuDevice::openError();
        fn(onGl);
    }

    void Init(const Sizes& s = {}) {
        Both([&](instancemesh& e) {
            e.Initialize(s.deltas, s.instances, s.skeletons, nullptr, nullptr, s.depth, s.bones, s.pathPoints, s.properties,
                         s.propertyDeltas, s.paths, s.pathDeltas);
        });
    }
    // Without a mesh, each engine uses the mesh of its own default type; a mesh passed in is
    // shared by both.
    TwinType AddType(const std::shared_ptr<engine::Mesh>& mesh = nullptr) {
        TwinType type;
        // The callback tells the engines apart by address and stores the new type in the matching
        // half of the twin.
        Both([&](instancemesh& e) {
            (&e == &cpu ? type.cpu : type.gl) =
                e.AddInstancedMesh(mesh ? mesh : e.Default()->shared_mesh(), BaseMaterialLibrary::CreateDefault(), engine::ShadowCastingMode::On, true);
        });
        // The rest of the fixture uses one group id for both engines, so this equality carries
        // every record made from the type.
        EXPECT_EQ(type.cpu->groupID(), type.gl->groupID());
        return type;
    }
    engine::Camera* AddCamera(const Vector3& position, float yaw) {
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->transform().SetPosition(position);
        camera->transform().SetRotation(Quaternion::Euler({0, yaw, 0}));
        camera->SetFieldOfView(60);
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(1000);
        // One camera serves both engines, so any difference in culling comes from the devices and
        // not from the view.
        cpu.FrustumCamera = camera;
        gl.FrustumCamera = camera;
        return camera;
    }

    // An id from both engines' generators, which hand out the same.
    static std::int32_t Same(std::int32_t a, std::int32_t b) {
        EXPECT_EQ(a, b);
        return a;
    }
    // Draws an id from both generators although only one is used, which keeps them in step for the
    // next call. A property id is drawn only when the record has properties.
    template <class R>
    R New(const TwinType& type, bool props) {
        R r(*type, props);
        r.id = Same(cpu.IDs().GetNewID(), gl.IDs().GetNewID());
        if (props) r.propertyID = Same(cpu.PropertyIDs().GetNewID(), gl.PropertyIDs().GetNewID());
        return r;
    }
    template <class R>
    void Set(R& r) {
        Both([&](instancemesh& e) { e.Set(r); });
        // Cleared once both engines have been given the record. Clearing it inside the callback
        // would hand the second engine a record with no changes marked. Callers can then set just
        // the flag of what they change next.
        r.DirtyFlags = 0;
    }
    template <class R>
    void Delete(const R& r) {
        Both([&](instancemesh& e) { e.Delete(r); });
        // Ids go back after both engines have deleted the instance, and to both generators in the
        // same order, so the next New gets equal ids again.
        cpu.IDs().ReleaseID(r.id);
        gl.IDs().ReleaseID(r.id);
        if (r.HasProperties()) {
            cpu.PropertyIDs().ReleaseID(r.propertyID);
            gl.PropertyIDs().ReleaseID(r.propertyID);
        }
    }
    // A path allocated in both engines' tables under one id.
    Path AddPath(Path p, const std::vector<Vector3>& points, const std::vector<float>& times, const std::vector<Vector3>& ups) {
        // Copied before the allocation, so that each engine's table works on its own Path and the
        // two resulting ids can be compared.
        Path other = p;
        cpu.paths().AllocateNewPath(p, points, times, ups, 0);
        gl.paths().AllocateNewPath(other, points, times, ups, 0);
        EXPECT_EQ(p.path_id, other.path_id);
        return p;
    }

    // One frame `seconds` after the last on both engines, then every table compared.
    void Frame(double seconds = 0.016) {
        // Time moves once, ahead of both updates, so the two engines work at the same instant.
        engine::MonotonicClock::Advance(seconds);
        engine::Graphics::ClearFrame();
        Both([](instancemesh& e) { e.Update(0); });
        ASSERT_NO_FATAL_FAILURE(Compare(cpu, gl));
    }
    // Every table of two engines that did the same work, one on each device.
    void Compare(const instancemesh& onCpu, const instancemesh& onGl) {
        // Checked first, because engines at different ticks would differ in every animated table
        // and hide the real cause.
        ASSERT_EQ(onCpu.Ticks(), onGl.Ticks());
        for (const BufferInfo& info : Buffers()) {
            const std::string name(info.name);
            // The GL device's count rows: the executor counts in the draw arguments instead.
            if (name == "groupCountStripesBuffer") continue;
            const auto a = onCpu.Buffer(name), b = onGl.Buffer(name);
            // Presence, then length, then device: each check makes the next one meaningful, and
            // the byte comparison needs equal lengths. A table remade by growth on the wrong
            // device is caught by the glBuffer test.
            ASSERT_TRUE(a && b) << name;
            ASSERT_EQ(a->count(), b->count()) << name << " grew alike";
            ASSERT_TRUE(a->glBuffer() == nullptr && b->glBuffer() != nullptr) << name << " stays on its engine's device";
            // as_const picks the read-only overload of bytes().
            const std::span<const std::byte> x = std::as_const(*a).bytes(), y = std::as_const(*b).bytes();
            // Three tables of computed transforms and the drawn ids have rules of their own; the
            // ids are judged with the executor's group data and draw arguments beside them. Every
            // other table must match byte for byte.
            if (name == "transformBuffer") compare.Transforms(x, y);
            else if (name == "object2WorldBuffer") compare.Matrices(name, x, y, true);
            else if (name == "boneMatricesBuffer") compare.Matrices(name, x, y, false);
            else if (name == "instanceIDBuffer") compare.DrawnIds(x, y, std::as_const(*onCpu.Buffer("groupDataBuffer")).bytes(), std::as_const(*onCpu.Buffer("argsBuffer")).bytes());
            else compare.SameBytes(name, x, y);
        }
    }
    // The instances group `group` draws this frame on the executor.
    std::uint32_t Drawn(std::uint16_t group) const { return Drawn(cpu, group); }
    static std::uint32_t Drawn(const instancemesh& e, std::uint16_t group) {
        // The second of a group's five draw argument words is the instance count. For group 3 that
        // is word 15 + 1 = 16.
        return e.Buffer("argsBuffer")->GetData<std::uint32_t>(ArgsIntOffset(group) + 1, 1).front();
    }

    instancemesh cpu, gl;
    checks::DeviceComparison compare;
    // A default mt19937 starts from a fixed seed, so even an unseeded test would repeat; the
    // random tests set their own seed first.
    std::mt19937 random;
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    // Gives 0 to n - 1 and needs n of at least 1, so callers check for an empty list before
    // picking from it.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
};

// Seeded frames of creates, changes, re-parents, deletes, new paths and instances put on them, on
// three levels, through growth of every table, seen from a camera over a LOD set.
class SeededFramesTest : public CrossDeviceTest {
protected:
    static constexpr float kRatios[5] = {0.2f, 0.1f, 0.05f, 0.02f, 0.01f};

    void SetUp() override {
        CrossDeviceTest::SetUp();
        Init();
        // types ends up with eight entries, three plain and then the five LOD levels, and Create
        // picks evenly among them.
        for (int i = 0; i < 3; ++i) types.push_back(AddType());
        std::array<TwinType, 5> lods;
        for (auto& level : lods) level = AddType();
        Both([&](instancemesh& e) {
            const bool onCpu = &e == &cpu;
            // An engine has to be given its own mesh types, so the twin is chosen by which engine
            // is being called.
            const auto member = [&](int i) { return onCpu ? lods[static_cast<std::size_t>(i)].cpu : lods[static_cast<std::size_t>(i)].gl; };
            e.AddInstanceLOD(member(0), member(1), member(2), member(3), member(4), kRatios);
        });
        types.insert(types.end(), lods.begin(), lods.end());
        AddCamera({0, 1, 0}, 5);
    }

    Vector3 Somewhere() {
        if (Pick(8) == 0) return {Uniform(-5, 5), Uniform(-5, 5), Uniform(-60, -2)};  // behind the camera
        // Braced values are evaluated from left to right, so a seed gives each coordinate the same
        // draw with any compiler.
        return {Uniform(-40, 40), Uniform(-20, 20), Uniform(1, 400)};
    }
    Quaternion AnyRotation() { return Quaternion::Euler({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)}); }
    // The map is ordered by id, so the same seed picks the same instance on every run. live must
    // not be empty.
    std::int32_t AnyLive() { return std::next(live.begin(), Pick(static_cast<int>(live.size())))->first; }
    std::vector<std::int32_t> Children(std::int32_t id) {
        std::vector<std::int32_t> children;
        // Asking the executor's engine is enough, since both were given the same parents.
        cpu.hierarchy().GetChildren(id, children, false);
        return children;
    }
    // A live instance at depth 0 or 1 (three levels), or none.
    std::int32_t AnyParentFor(std::int32_t self) {
        // Two picks in three stay roots, even when there are instances to hang from.
        if (live.empty() || Pick(3) != 0) return -1;
        const std::int32_t p = AnyLive();
        // A parent at depth 1 puts the child at depth 2, the last of the three levels Init sets
        // up. An instance can't be its own parent.
        return p != self && cpu.hierarchy().GetHierarchyData(p).depth < 2 ? p : -1;
    }

    void Create() {
        // Seven instances in ten get properties; the others take the paths in the code that have
        // none.
        Record r = New<Record>(types[static_cast<std::size_t>(Pick(static_cast<int>(types.size())))], Pick(10) < 7);
        r.position = Somewhere();
        r.rotation = AnyRotation();
        r.scale = {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)};
        r.set_radius(Uniform(0.2f, 3));
        r.parentID = AnyParentFor(r.id);
        if (r.HasProperties()) {
            r.set_props_color(static_cast<std::int32_t>(random()));
            if (!paths.empty() && Pick(3) == 0) {
                const Path& p = paths[static_cast<std::size_t>(Pick(static_cast<int>(paths.size())))];
                // The path is looked up through the executor's engine, and the record then serves
                // both because AddPath checked that the ids agree. The factor 0.99 keeps the start
                // short of the path's end.
                r.SetPath(p, cpu, Uniform(0, 3), Uniform(0, p.PathCompletionTime() * 0.99f));
            }
        }
        Set(r);
        // Stored after Set, so the kept copy starts with no change marked.
        live.emplace(r.id, r);
    }
    void Change(std::int32_t id) {
        Record& r = live.at(id);
        // Each case marks only the flag for what it changed, so an engine that misses that flag
        // keeps a stale value.
        switch (Pick(4)) {
            case 0:
                r.position = Somewhere();
                r.DirtyFlags = DirtyFlag::Position;
                break;
            case 1:
                r.rotation = AnyRotation();
                r.DirtyFlags = DirtyFlag::Rotation;
                break;
            case 2:
                r.set_Invisible(!r.Invisible());
                r.DirtyFlags = DirtyFlag::Data1;
                break;
            default:
                // An instance without properties has no offset to change, so nothing is sent for
                // it.
                if (!r.HasProperties()) return;
                r.set_props_offset({Uniform(0, 1), Uniform(0, 1)});
                r.DirtyFlags = DirtyFlag::props_Offset;
        }
        Set(r);
    }
    void Reparent(std::int32_t id) {
        // Only an instance without children moves. One with a child, hung below a parent at depth
        // 1, would push that child to depth 3, beyond the three levels. A leaf also can't end up
        // below its own descendant.
        if (!Children(id).empty()) return;
        Record& r = live.at(id);
        r.parentID = AnyParentFor(id);
        r.DirtyFlags = DirtyFlag::ParentID;
        Set(r);
    }
    void Remove(std::int32_t id) {
        // The children are collected before the parent is deleted, while the hierarchy still links
        // them.
        const std::vector<std::int32_t> children = Children(id);
        Delete(live.at(id));
        live.erase(id);
        // The owner tells the children they are roots now.
        for (const std::int32_t child : children) {
            Record& c = live.at(child);
            c.parentID = -1;
            c.DirtyFlags = DirtyFlag::ParentID;
            Set(c);
        }
    }
    void NewPath() {
        // Loop, averaging and smoothing are each on half the time and yaw_only a quarter, so a run
        // mixes the kinds of path.
        PathFlags flags{.loop = Pick(2) == 0, .avg_path = Pick(2) == 0, .smoothing = Pick(2) == 0, .yaw_only = Pick(4) == 0};
        paths.push_back(AddPath(Path(4, flags, Uniform(1, 10), 0.5f), {Somewhere(), Somewhere(), Somewhere(), Somewhere()},
                                {0, 0.25f, 0.5f, 1}, std::vector<Vector3>(4, Vector3{0, 1, 0})));
    }
    void RandomFrameOfChanges() {
        // Up to 15 changes a frame, 7.5 on average. Of 20 picks 9 create and 4 remove, so a frame
        // adds nearly two instances, some 375 over 200 frames, well past the first tables. An
        // empty scene forces a create, which also keeps AnyLive from picking from nothing.
        for (int n = Pick(16); n > 0; --n) {
            const int what = Pick(20);
            if (live.empty() || what < 9) Create();
            else if (what < 14) Change(AnyLive());
            else if (what < 16) Reparent(AnyLive());
            else Remove(AnyLive());
        }
        // About 50 paths in 200 frames, more than the 32 the path table starts with. Paths are not
        // removed.
        if (Pick(4) == 0) NewPath();
    }

    std::vector<TwinType> types;
    // Each record as it was last sent; changes start from these copies.
    std::map<std::int32_t, Record> live;
    std::vector<Path> paths;
};

// One seed per test, each in its own time budget.
class SeededFramesRun : public SeededFramesTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SeededFramesRun, TwoHundredFramesOfChangesGiveTheSameTablesOnBothDevices) {
    random.seed(GetParam());
    for (int frame = 0; frame < 200; ++frame) {
        SCOPED_TRACE(frame);
        RandomFrameOfChanges();
        ASSERT_NO_FATAL_FAILURE(Frame());
        // Stops at the first frame that differs, since later frames build on the same tables and
        // would only repeat the difference.
        ASSERT_FALSE(HasFailure());
    }
    // Walks a copy because Remove erases from live. The children of a removed instance become
    // roots and are removed in their own turn.
    for (const auto& entry : std::map<std::int32_t, Record>(live)) Remove(entry.first);
    ASSERT_NO_FATAL_FAILURE(Frame());
    // Read after every instance is gone, so this relies on tables keeping their grown size.
    EXPECT_GT(cpu.Buffer("transformBuffer")->count(), 128) << "the run grew the instance tables";
    // The path table counts floats, hence the first 32 paths times the floats of one path.
    EXPECT_GT(cpu.Buffer("pathsBuffer")->count(), 32 * cpu.paths().PathFloatStride());
    EXPECT_GT(cpu.hierarchy().MaxInstancesPerDepth(), 64);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededFramesRun, ::testing::Values(1u, 2u, 3u));

// A probe walking away from the camera through every LOD level of its set and out past the
// culling ratio, beside an instance behind the camera.
TEST_F(CrossDeviceTest, CullingAndTheLodSwitchChooseAlike) {
    Init();
    std::array<TwinType, 5> lods;
    for (auto& level : lods) level = AddType();
    const float ratios[5] = {0.2f, 0.1f, 0.05f, 0.02f, 0.01f};
    Both([&](instancemesh& e) {
        const bool onCpu = &e == &cpu;
        const auto member = [&](std::size_t i) { return onCpu ? lods[i].cpu : lods[i].gl; };
        e.AddInstanceLOD(member(0), member(1), member(2), member(3), member(4), ratios);
    });
    const TwinType plain = AddType();
    engine::Camera* camera = AddCamera({0, 1, 0}, 5);
    // This one has a group of its own, so its draw count can be read apart from the probe's and
    // must stay 0.
    Record behind = New<Record>(plain, true);
    behind.position = {0, 1, -10};
    Set(behind);
    // The probe is registered as level 0 throughout. Only its distance changes, and the draw
    // counts show which level's group it was sent to.
    Record probe = New<Record>(lods[0], true);
    Set(probe);
    const Vector3 ahead = camera->transform().forward();
    // Each distance lies within one level's band. For 900 the level is -1, which matches no index,
    // so all five groups must draw nothing.
    for (const auto& [distance, level] : std::vector<std::pair<float, int>>{{3, 0}, {8, 1}, {15, 2}, {40, 3}, {80, 4}, {900, -1}}) {
        SCOPED_TRACE(distance);
        // Moving along the view direction keeps the probe in the middle of the picture, so it
        // vanishes for its size and not for leaving the frustum.
        probe.position = camera->transform().position() + ahead * distance;
        probe.DirtyFlags = DirtyFlag::Position;
        Set(probe);
        ASSERT_NO_FATAL_FAILURE(Frame());
        for (int l = 0; l < 5; ++l) EXPECT_EQ(Drawn(lods[static_cast<std::size_t>(l)].group()), l == level ? 1u : 0u) << "level " << l;
        EXPECT_EQ(Drawn(plain.group()), 0u) << "behind the camera";
    }
}

// Ids past the tables' first capacity C, in one frame and then a few at a time.
TEST_F(CrossDeviceTest, GrowthPastTheFirstCapacityKeepsEveryTableAlike) {
    Init();
    const TwinType type = AddType();
    std::vector<std::int32_t> roots;
    // The waves add up to 204 instances. Those with n % 3 != 0 have properties: 46 + 2 + 86 + 0 =
    // 134, enough to pass the 128 checked below. The small waves follow the large ones to test
    // single additions to tables that have just grown.
    for (int wave : {70, 3, 130, 1}) {
        for (int n = 0; n < wave; ++n) {
            Record r = New<Record>(type, n % 3 != 0);
            r.position = {static_cast<float>(n), 0, static_cast<float>(wave)};
            // Every fourth instance hangs from the root in the middle of the list. Only roots are
            // listed, so the tree stays two levels deep.
            r.parentID = roots.empty() || n % 4 != 0 ? -1 : roots[roots.size() / 2];
            Set(r);
            if (r.parentID == -1) roots.push_back(r.id);
        }
        ASSERT_NO_FATAL_FAILURE(Frame());
    }
    EXPECT_GT(cpu.Buffer("transformBuffer")->count(), 200);
    EXPECT_GT(cpu.Buffer("propertyBuffer")->count(), 128);
}

// Instances on paths of every kind, each setting out part of the way along, frame after frame.
TEST_F(CrossDeviceTest, InstancesOnPathsWithAStartOffsetFollowThemAlike) {
    Init();
    const TwinType type = AddType();
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 1}, {6, 2, 5}, {1, 1, 7}};
    // The tilted up vectors are of length one, as 0.6 and 0.8 squared add up to 1.
    const std::vector<Vector3> ups{{0, 1, 0}, {0.6f, 0.8f, 0}, {0, 0.8f, 0.6f}, {0, 1, 0}};
    const std::vector<PathFlags> kinds{{},
                                       {.loop = true},
                                       {.avg_path = true, .smoothing = true},
                                       {.loop = true, .avg_path = true, .smoothing = true},
                                       {.smoothing = true, .yaw_only = true}};
    std::vector<Record> riders;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const Path p = AddPath(Path(4, kinds[k], 2 + static_cast<float>(k), 0.6f), points, {0, 0.3f, 0.6f, 0.9f}, ups);
        // With five kinds of path this gives 15 riders, three on each path at different starts.
        for (const float start : {0.0f, 0.5f, 1.3f}) {
            Record r = New<Record>(type, true);
            r.SetPath(p, cpu, 0.5f + static_cast<float>(k) * 0.7f, start);
            Set(r);
            riders.push_back(r);
        }
    }
    // The step cycles from 16 to 56 ms, so riders pass key times at uneven places. Sixty frames
    // cover 2.16 seconds.
    for (int frame = 0; frame < 60; ++frame) ASSERT_NO_FATAL_FAILURE(Frame(0.016 + 0.01 * (frame % 5)));
    // riders[1] is on the first path with a start of 0.5. Its id is its index in the transform
    // table.
    const auto moved = cpu.Buffer("transformBuffer")->GetData<instance_data>(riders[1].id, 1).front();
    EXPECT_NE(moved.position, Vector3{}) << "the riders moved";
}

// Flip-books of two and five frames, looping and played once, at their own speeds.
TEST_F(CrossDeviceTest, FlipBooksShowTheSameFrameOnBothDevices) {
    Init();
    const TwinType type = AddType();
    std::vector<TextureUVAnimation> books;
    for (int frames : {2, 5}) {
        std::vector<TextureUVAnimation::Frame> list(static_cast<std::size_t>(frames));
        // Every frame has its own x offset, 0.1 apart, so the offset read back tells which frame
        // is showing.
        for (int f = 0; f < frames; ++f) list[static_cast<std::size_t>(f)] = {{0.1f * f, 0.5f}, {1.0f / frames, 1}, {1, 1, 1, 1}};
        books.emplace_back(list, 0);
    }
    const TextureAnimationLibrary library(books);
    // The library is installed before any instance refers to its animation ids.
    Both([&](instancemesh& e) { e.InitializeTextureAnimationsBuffer(library); });
    for (int n = 0; n < 12; ++n) {
        Record r = New<Record>(type, true);
        r.set_props_IsTextureAnimation(true);
        // Even n take the book of two frames and odd n the one of five; every third plays once.
        // Together with speeds from 0.5 to 3.25 and staggered start times, this mixes all the
        // combinations.
        r.set_props_animationID(library.Animations()[static_cast<std::size_t>(n % 2)].animation_id);
        r.set_props_AnimationSpeed(0.5f + 0.25f * static_cast<float>(n));
        r.set_props_AnimationPlayOnce(n % 3 == 0);
        r.set_props_AnimationSeconds(0.1f * static_cast<float>(n));
        Set(r);
    }
    std::set<float> offsets;
    for (int frame = 0; frame < 80; ++frame) {
        ASSERT_NO_FATAL_FAILURE(Frame(0.033));
        // Slot 2 belongs to the second instance, n = 1: odd, so five frames, and not a multiple of
        // three, so it loops.
        offsets.insert(cpu.Buffer("propertyBuffer")->GetData<instance_properties>(2, 1).front().offset.x);
    }
    EXPECT_EQ(offsets.size(), 5u) << "a looping flip-book of five frames showed each of them";
}

// A skinned mesh with a chain of four bones, each a child of the one before, posed by a clip
// of five keys turning far between keys and played at two speeds.
TEST_F(CrossDeviceTest, ABoneChainIsPosedAndSkinnedAlike) {
    Sizes sizes;
    sizes.depth = 6;  // the mesh and its four bones
    Init(sizes);
    auto mesh = BaseMeshLibrary::CreateDefault();
    // One default weight per vertex gives the mesh the bone weights a skinned type needs; their
    // values don't matter to the tables compared.
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(mesh->vertices().size()));
    std::vector<engine::Matrix4x4> poses;
    // Each bind pose is shifted by its place in the chain and turned 10 degrees more than the
    // last, so two bones swapped would show in the matrices.
    for (int b = 0; b < 4; ++b) poses.push_back(engine::Matrix4x4::TRS({0, -static_cast<float>(b), 0}, Quaternion::Euler({0, 10.0f * b, 0}), {1, 1, 1}));
    mesh->SetBindposes(poses);
    const TwinType skinned = AddType(mesh);
    // A controller of its own for each engine: installing one numbers its clips.
    std::map<const instancemesh*, std::shared_ptr<AnimationController>> controllers;
    Both([&](instancemesh& e) {
        auto c = std::make_shared<AnimationController>();
        c->animator_controller = "chain.controller";
        auto clip = std::make_shared<GPUAnimation::Animation>();
        clip->name = "Wave";
        for (int b = 0; b < 4; ++b) {
            // Bone 0 gets parent -1, the root, and every other bone the one before it.
            c->bone_parents.push_back(b - 1);
            c->bone_names.push_back(std::string("b").append(std::to_string(b)));
            auto bone = std::make_shared<BoneAnimation>();
            bone->Init(5, 1.5f);
            // Keys are 50 degrees apart about one axis and 35 about another, so small differences
            // in blending rotations grow large enough to see.
            for (int k = 0; k < 5; ++k)
                bone->SetKey(k, {0, 1, 0.1f * k}, Quaternion::Euler({35.0f * k, 20.0f * b, 50.0f * k}), {1, 1 + 0.1f * k, 1});
            c->bone_animations.push_back(bone);
            // The clip names its bone animations by index, and bone b uses entry b. The lists must
            // therefore be filled in bone order.
            clip->animations_indices.push_back(b);
        }
        c->animations.push_back(clip);
        c->BoneLODLevels = std::vector<std::int32_t>(4, 0);
        // The controller is completed before it is installed in the engine, as installing reads
        // its clips.
        c->Initialize();
        e.InitializeAnimationsBuffer(std::vector<std::shared_ptr<AnimationController>>{c});
        // Kept for the clip's id, which is known only after installing.
        controllers[&e] = c;
    });
    std::vector<std::int32_t> skeletons;
    for (const float speed : {1.0f, 2.5f}) {
        const std::int32_t skeleton = Same(cpu.skeletons().GetNewSkeletonID(), gl.skeletons().GetNewSkeletonID());
        skeletons.push_back(skeleton);
        Record owner = New<Record>(skinned, true);
        owner.skeletonID = skeleton;
        // The executor's id serves both engines: each installed one controller with one clip in
        // the same way.
        owner.set_props_animationID(controllers[&cpu]->animations[0]->GPUAnimationID);
        owner.set_props_AnimationSpeed(speed);
        Set(owner);
        std::int32_t parent = owner.id;
        for (int b = 0; b < 4; ++b) {
            BoneRecord bone = New<BoneRecord>(skinned, false);
            bone.set_IsBone(true);
            bone.set_BoneIndex(b);
            bone.set_BoneType(skinned.group());
            bone.skeletonID = skeleton;
            // Bones are made without properties of their own and take the owner's, so the whole
            // skeleton follows one clip at one time and speed.
            bone.propertyID = owner.propertyID;
            bone.parentID = parent;
            Set(bone);
            // The next bone hangs from this one, which both engines already know. The last bone is
            // at depth 4, below the owner at depth 0.
            parent = bone.id;
        }
    }
    std::set<float> turns;
    for (int frame = 0; frame < 90; ++frame) {
        ASSERT_NO_FATAL_FAILURE(Frame(0.021));
        // The skeleton's matrices start four places before its id, and the last bone is three
        // further on: an id of 4 would give slot 3.
        turns.insert(cpu.Buffer("boneMatricesBuffer")->GetData<GPUInstanceBoneMatrix4x4>(skeletons.front() - 4 + 3, 1).front().m[0]);
    }
    // Counts distinct values of one matrix element over 90 frames, so two devices that agree on a
    // chain standing still don't pass.
    EXPECT_GT(turns.size(), 40u) << "the chain's last bone moved";
}


// Two crowds of camera-facing billboards, one on each device, given the same calls: a flip-book
// group over a 2 x 2 sprite sheet and a plain group, their instances created, changed one at a
// time and through a group's list, and deleted singly and several at once across both groups,
// while the camera moves past them; after every frame both groups' tables compared.
class CrowdTest : public CrossDeviceTest {
protected:
    using Crowd = GPUInstanceManager::MeshInstanceManager;
    using Config = GPUInstanceManager::InstanceConfig;
    // These follow the order in which SetUp creates the groups.
    static constexpr std::int32_t kFlipBook = 1, kPlain = 2;

    void SetUp() override {
        CrossDeviceTest::SetUp();
        camera = AddCamera({0, 1, -20}, 0);
        // The callback takes the pointer by reference, so it fills cpuCrowd first and then
        // glCrowd, the second with the GL device chosen.
        OnBoth(cpuCrowd, glCrowd, [&](Crowd*& crowd) {
            crowd = engine::GameObject::Create("crowd")->AddComponent<Crowd>();
            crowd->renderCamera = camera;
            const auto sheet = checks::SpriteGrid(std::make_shared<engine::Texture2D>("sheet", 256, 256), 2, 2);
            crowd->CreateMeshGroup(
                Crowd::MeshGroupBuilder().SetMaterial(BaseMaterialLibrary::CreateDefault()).SetSprites(sheet).SetUseTextureAnimation(true));
            crowd->CreateMeshGroup(Crowd::MeshGroupBuilder().SetMaterial(BaseMaterialLibrary::CreateDefault()).SetUseTextureAnimation(false));
        });
    }

    // A config for the group: anywhere before the camera, any size and colour, sometimes hidden,
    // on the group's flip-book at its own time and speed.
    Config Somewhere(std::int32_t group) {
        Config c;
        c.position = {Uniform(-30, 30), Uniform(-3, 3), Uniform(-5, 60)};
        c.scale = {Uniform(0.5f, 2), Uniform(0.5f, 2), 1};
        c.color = {Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), Uniform(0, 1)};
        c.isVisible = Pick(6) != 0;
        c.animationSeconds = Uniform(0, 1);
        c.animationSpeed = Uniform(0.5f, 2);
        // flipBook is 0 until the first flip-book instance exists; Create then reads the id from
        // that instance for all later ones.
        if (group == kFlipBook) {
            c.isTextureAnimation = true;
            c.animationId = flipBook;
        }
        return c;
    }
    // Two instances in three go to the flip-book group, which helps its tables grow.
    std::int32_t AnyGroup() { return Pick(3) == 0 ? kPlain : kFlipBook; }
    // A live instance of either group, -1 when both are empty.
    std::int32_t AnyLive() {
        std::vector<std::int32_t> all;
        for (const std::int32_t group : {kFlipBook, kPlain}) {
            const auto ids = cpuCrowd->GetGroupInstanceIds(group);
            all.insert(all.end(), ids.begin(), ids.end());
        }
        return all.empty() ? -1 : all[static_cast<std::size_t>(Pick(static_cast<int>(all.size())))];
    }
    // Ids agree between the crowds, so the executor's answer holds for both.
    std::int32_t GroupOf(std::int32_t instance) const { return cpuCrowd->GetGroupIdFromInstance(*cpuCrowd->GetInstance(instance)); }

    void Create(std::int32_t group) {
        // Drawn once, outside the callback. Drawing inside it would take new random numbers for
        // the second crowd and give the two different instances.
        const Config config = Somewhere(group);
        std::array<std::int32_t, 2> ids{};
        OnBoth(cpuCrowd, glCrowd, [&](Crowd* crowd) { ids[crowd == cpuCrowd ? 0 : 1] = crowd->CreateInstance(group, config); });
        Same(ids[0], ids[1]);
        if (group == kFlipBook && flipBook == 0) flipBook = cpuCrowd->GetInstance(ids[0])->props_animationID();
    }
    void Change(std::int32_t instance) {
        // AnyLive gives -1 when both groups are empty, and there is nothing to change then.
        if (instance < 0) return;
        const Config config = Somewhere(GroupOf(instance));
        OnBoth(cpuCrowd, glCrowd, [&](Crowd* crowd) { crowd->UpdateInstance(instance, config); });
    }
    void Remove(std::int32_t instance) {
        if (instance < 0) return;
        OnBoth(cpuCrowd, glCrowd, [&](Crowd* crowd) { crowd->DeleteInstance(instance); });
        ++deleted;
    }
    // Several at once, one of them named twice.
    void RemoveSeveral() {
        std::vector<std::int32_t> doomed;
        for (int n = 0; n < 3; ++n)
            if (const std::int32_t id = AnyLive(); id >= 0) doomed.push_back(id);
        // Leaves before front() is called on an empty list.
        if (doomed.empty()) return;
        doomed.push_back(doomed.front());
        OnBoth(cpuCrowd, glCrowd, [&](Crowd* crowd) { crowd->DeleteInstances(doomed); });
        deleted += static_cast<int>(doomed.size()) - 1;
    }
    // The group's list made a few shorter or longer: its newest deleted or new ones created.
    void Resize(std::int32_t group) {
        const int size = static_cast<int>(cpuCrowd->GetGroupInstanceIds(group).size());
        std::vector<Config> configs;
        // The new length is between five shorter and three longer, and not below zero: a list of
        // 10 becomes 5 to 13. The instances that stay get new configs as well.
        for (int n = std::max(0, size + Pick(9) - 5); n > 0; --n) configs.push_back(Somewhere(group));
        OnBoth(cpuCrowd, glCrowd, [&](Crowd* crowd) { crowd->UpdateInstances(group, configs); });
    }

    void CrowdFrame(int frame) {
        engine::MonotonicClock::Advance(0.016);
        engine::Graphics::ClearFrame();
        // The camera moves 0.2 to the right each frame, from -15 to nearly 15 over 150 frames, and
        // bobs by 1, so the facing and culling of the billboards keep changing.
        camera->transform().SetPosition({-15 + 0.2f * static_cast<float>(frame), 1 + std::sin(0.1f * static_cast<float>(frame)), -20});
        // As the component's frame runs them, in group order.
        for (const std::int32_t group : {kFlipBook, kPlain})
            OnBoth(cpuCrowd, glCrowd, [&](Crowd* crowd) { crowd->GetInstancer(group)->Update(0.016f); });
        for (const std::int32_t group : {kFlipBook, kPlain}) {
            SCOPED_TRACE(group);
            // The form of equal with both ends also compares the lengths, so an extra instance in
            // either crowd fails before the tables are compared.
            const auto ids = cpuCrowd->GetGroupInstanceIds(group), others = glCrowd->GetGroupInstanceIds(group);
            ASSERT_TRUE(std::equal(ids.begin(), ids.end(), others.begin(), others.end())) << "both crowds hold the same instances";
            ASSERT_NO_FATAL_FAILURE(Compare(*cpuCrowd->GetInstancer(group)->mesh(), *glCrowd->GetInstancer(group)->mesh()));
        }
    }

    // Shared by both crowds, so they face and cull by the same view.
    engine::Camera* camera = nullptr;
    Crowd* cpuCrowd = nullptr;
    Crowd* glCrowd = nullptr;
    std::int32_t flipBook = 0;
    // Counts single and several-at-once deletions, but not those made by Resize.
    int deleted = 0;
};

TEST_F(CrowdTest, BillboardsCreatedChangedAndDeletedGiveTheSameTablesOnBothDevices) {
    random.seed(7);
    for (int frame = 0; frame < 150; ++frame) {
        SCOPED_TRACE(frame);
        // Four creates against one steady removal let the crowd grow by about 400 instances over
        // the run. Creating first also means that the changes and the removal have something to
        // pick.
        for (int n = 0; n < 4; ++n) Create(AnyGroup());
        for (int n = 0; n < 3; ++n) Change(AnyLive());
        Remove(AnyLive());
        if (frame % 10 == 5) RemoveSeveral();
        if (frame % 25 == 12) Resize(AnyGroup());
        ASSERT_NO_FATAL_FAILURE(CrowdFrame(frame));
        ASSERT_FALSE(HasFailure());
    }
    // Remove runs once in each of the 150 frames, so a higher total shows that RemoveSeveral did
    // its part.
    EXPECT_GT(deleted, 150);
    EXPECT_GT(cpuCrowd->GetInstancer(kFlipBook)->mesh()->Buffer("transformBuffer")->count(), 128) << "the flip-book group's tables grew";
    // The flip-book instances share the group's mesh type, so any one of them leads to the draw
    // count. This shows that the crowds agreed on a scene with something in it.
    const std::int32_t any = cpuCrowd->GetGroupInstanceIds(kFlipBook).front();
    EXPECT_GT(Drawn(*cpuCrowd->GetInstancer(kFlipBook)->mesh(), cpuCrowd->GetInstance(any)->mesh_type()->groupID()), 0u)
        << "the flip-book group drew billboards";
}

}  // namespace
}  // namespace GPUInstance
