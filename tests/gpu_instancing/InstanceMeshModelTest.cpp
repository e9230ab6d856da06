// Whole frames of the instance mesh engine on the CPU executor against a plain model: seeded runs
// of creates, changes, re-parents and deletes on three levels with growth of every table, each
// frame's tables read back and compared with the CPU state, the matrices with a plain product of
// the local transforms, and the culling, LOD choice, per-group compaction and draws with a plain
// re-computation from the same frustum.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/InstanceMeshFixture.h"
#include "gpu_instancing/InstancePacking.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"

namespace GPUInstance {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Matrix = std::array<std::array<double, 4>, 4>;

// The local transform as a plain row-major matrix: translation x rotation x scale.
Matrix TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // Floats are widened to double here, so the expected matrices carry far less rounding error
    // than the float matrices they are compared with.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    const double scale[3] = {s.x, s.y, s.z};
    const double t[3] = {p.x, p.y, p.z};
    Matrix m{};
    for (int i = 0; i < 3; ++i) {
        // Scale j multiplies the whole column j, which applies scale before rotation. With scale
        // (2, 1, 1) only the first column doubles. Chosen relies on this when it reads scales back
        // as column lengths.
        for (int j = 0; j < 3; ++j) m[i][j] = r[i][j] * scale[j];
        m[i][3] = t[i];
    }
    m[3][3] = 1;
    return m;
}

// With magnitudes set, each term is made positive before it is added, so cancellation cannot hide
// the size of the terms. Terms 100 and -100 sum to 0 in the plain product but to 200 here, and
// Near scales its tolerance by that 200.
Matrix Product(const Matrix& a, const Matrix& b, bool magnitudes = false) {
    Matrix m{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) m[i][j] += magnitudes ? std::abs(a[i][k] * b[k][j]) : a[i][k] * b[k][j];
    return m;
}

Matrix Abs(Matrix m) {
    for (auto& row : m)
        for (double& v : row) v = std::abs(v);
    return m;
}

// Holds a CPU copy of what the engine was told and compares it with what the engine's buffers
// contain. The changing methods update both sides together, RunFrame then executes one engine
// frame, and the Check methods come last because they read that frame's results. Expected paths
// and draws are taken from the recorded frame, so they are current only after RunFrame.
class InstanceMeshModelTest : public checks::InstanceMeshFixture {
protected:
    // Ordered from the largest size to the smallest. Chosen takes the first ratio that is reached,
    // so another order would change which level wins.
    static constexpr float kRatios[5] = {0.2f, 0.1f, 0.05f, 0.02f, 0.01f};

    void SetUp() override {
        InstanceMeshFixture::SetUp();
        RegisterInstanceMeshProgram();
        checks::EngineSizes sizes;
        // The starting capacities are small on purpose: the seeded test ends by expecting counts
        // above 128, which these sizes can reach only by growing.
        sizes.deltas = 64;
        sizes.instances = 64;
        sizes.depth = 3;
        sizes.properties = 64;
        sizes.paths = 32;
        sizes.pathPoints = 4;
        Init(sizes);
        for (int i = 0; i < 3; ++i) plain.push_back(AddType());
        // The skinned type is kept out of Types(), so the random runs create no instance of it. It
        // is there for the bind pose comparison in CheckTables.
        skinned = AddType(Skinned());
        for (auto& level : lods) level = AddType();
        // Ties the five types into one LOD chain. Random instances may be created with any of the
        // five, not just the first.
        engine.AddInstanceLOD(lods[0], lods[1], lods[2], lods[3], lods[4], kRatios);
        auto* holder = engine::GameObject::Create("camera");
        camera = holder->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 1, 0});
        camera->transform().SetRotation(Quaternion::Euler({0, 5, 0}));
        camera->SetFieldOfView(60);
        camera->SetNearClipPlane(0.3f);
        // The far plane lies beyond the 900 units used in the distance test, so there the size
        // limit removes the instance and not the frustum.
        camera->SetFarClipPlane(1000);
        camera->SetAspect(1.25f);
        engine.FrustumCamera = camera;
    }

    // Gives the mesh five distinct bind poses, so a swapped or shifted bone shows up in the
    // comparison. The weights are default values, one per vertex.
    static std::shared_ptr<engine::Mesh> Skinned() {
        auto mesh = BaseMeshLibrary::CreateDefault();
        mesh->SetBoneWeights(std::vector<engine::BoneWeight>(mesh->vertices().size()));
        std::vector<engine::Matrix4x4> poses;
        for (int b = 0; b < 5; ++b) poses.push_back(engine::Matrix4x4::TRS({static_cast<float>(b), 0, 1}, Quaternion::Euler({0, 10.0f * b, 0}), {1, 1, 1}));
        mesh->SetBindposes(poses);
        return mesh;
    }

    // --- the model --------------------------------------------------------------------------
    std::vector<std::shared_ptr<MeshType>> Types() const {
        std::vector<std::shared_ptr<MeshType>> types = plain;
        types.insert(types.end(), lods.begin(), lods.end());
        return types;
    }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
    // Returns 0 to n - 1, so n must be at least 1. Pick(8) == 0 is therefore a one in eight
    // chance.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    Vector3 Somewhere() {
        if (Pick(8) == 0) return {Uniform(-5, 5), Uniform(-5, 5), Uniform(-60, -2)};  // behind the camera
        // Braced values are evaluated left to right, so x, y and z take their random numbers in a
        // fixed order. Plain call parentheses would leave that order to the compiler, and a seed
        // would no longer mean one run.
        return {Uniform(-40, 40), Uniform(-20, 20), Uniform(1, 400)};
    }
    Quaternion AnyRotation() { return Quaternion::Euler({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)}); }
    Vector3 AnyScale() { return {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)}; }
    // Asks the engine's own hierarchy for the depth; the model stores only parent IDs.
    int Depth(std::int32_t id) { return engine.hierarchy().GetHierarchyData(id).depth; }
    bool IsLeaf(std::int32_t id) {
        std::vector<std::int32_t> children;
        engine.hierarchy().GetChildren(id, children, false);
        return children.empty();
    }
    // Needs at least one live instance, which the callers check first. The map is ordered by ID,
    // so the same seed picks the same instance again.
    std::int32_t AnyLive() {
        auto it = live.begin();
        std::advance(it, Pick(static_cast<int>(live.size())));
        return it->first;
    }
    // A parent for a leaf: a live instance at depth 0 or 1 (three levels), or none.
    std::int32_t AnyParentFor(std::int32_t self) {
        // Two times out of three there is no parent. The empty check comes first because AnyLive
        // cannot pick from nothing.
        if (live.empty() || Pick(3) != 0) return -1;
        const std::int32_t p = AnyLive();
        // An unsuitable candidate gives a root and is not drawn again. A parent at depth 1 puts
        // the child at depth 2, the last of the three levels.
        return p != self && Depth(p) < 2 ? p : -1;
    }

    void Create() {
        const auto types = Types();
        const auto& type = types[static_cast<std::size_t>(Pick(static_cast<int>(types.size())))];
        // About seven in ten instances carry properties, so both kinds of record are mixed in the
        // tables.
        Record r = NewRecord(*type, Pick(10) < 7);
        r.position = Somewhere();
        r.rotation = AnyRotation();
        r.scale = AnyScale();
        r.set_radius(Uniform(0.2f, 3));
        r.parentID = AnyParentFor(r.id);
        if (r.HasProperties()) r.set_props_color(static_cast<std::int32_t>(random()));
        engine.Set(r);
        // Cleared once the engine has the record, so a later change to the stored copy sends only
        // the flags of that change.
        r.DirtyFlags = 0;
        live.emplace(r.id, r);
    }
    void Change(std::int32_t id) {
        Record& r = live.at(id);
        // Each case flags only the fields it touched. CheckTables still compares the whole record,
        // so a partial update that disturbed another field would be noticed.
        switch (Pick(4)) {
            case 0:
                r.position = Somewhere();
                r.DirtyFlags = DirtyFlag::Position;
                break;
            case 1:
                r.rotation = AnyRotation();
                r.scale = AnyScale();
                r.DirtyFlags = DirtyFlag::Rotation | DirtyFlag::Scale;
                break;
            case 2:
                r.set_Invisible(!r.Invisible());
                r.DirtyFlags = DirtyFlag::Data1;
                break;
            default:
                // An instance without properties has nothing to change here, so this pick ends
                // without an update.
                if (!r.HasProperties()) return;
                r.set_props_color(static_cast<std::int32_t>(random()));
                r.set_props_offset({Uniform(0, 1), Uniform(0, 1)});
                r.DirtyFlags = DirtyFlag::props_Color | DirtyFlag::props_Offset;
        }
        engine.Set(r);
        r.DirtyFlags = 0;
    }
    void Reparent(std::int32_t id) {
        // Only leaves move. A parent at depth 1 with a child, moved below another depth 1
        // instance, would push that child to depth 3, past the three levels. A leaf also has no
        // descendants, so no cycle can form.
        if (!IsLeaf(id)) return;
        Record& r = live.at(id);
        // The result may be -1, which detaches the instance. The local transform stays as it is,
        // so the world position can jump, and World follows the same rule.
        r.parentID = AnyParentFor(id);
        r.DirtyFlags = DirtyFlag::ParentID;
        engine.Set(r);
        r.DirtyFlags = 0;
    }
    void Remove(std::int32_t id) {
        // The children are collected before the delete because the loop at the end needs them once
        // the parent is gone.
        std::vector<std::int32_t> children;
        engine.hierarchy().GetChildren(id, children, false);
        // This must be a copy: erasing the map entry destroys the stored record, while its ID and
        // property ID are still needed to release them.
        const Record r = live.at(id);
        engine.Delete(r);
        live.erase(id);
        engine.IDs().ReleaseID(r.id);
        if (r.HasProperties()) engine.PropertyIDs().ReleaseID(r.propertyID);
        // The owner tells the children they are roots now.
        for (const std::int32_t child : children) {
            Record& c = live.at(child);
            // The model changes together with the engine. From here World treats the child's local
            // transform as its world transform.
            c.parentID = -1;
            c.DirtyFlags = DirtyFlag::ParentID;
            engine.Set(c);
            c.DirtyFlags = 0;
        }
    }
    void AddPath() {
        // Four points match the pathPoints size given in SetUp, with one time and one up vector
        // for each, and times rising from 0 to 1.
        Path path(4, PathFlags{}, Uniform(1, 10), 0);
        const std::vector<Vector3> points = {Somewhere(), Somewhere(), Somewhere(), Somewhere()};
        const std::vector<float> times = {0, 0.25f, 0.5f, 1};
        const std::vector<Vector3> ups(4, Vector3{0, 1, 0});
        engine.paths().AllocateNewPath(path, points, times, ups, 0);
    }
    void RandomFrameOfChanges() {
        // Between 0 and 15 changes, so some frames change no instance at all.
        const int changes = Pick(16);
        for (int n = 0; n < changes; ++n) {
            // Of 20 outcomes 9 create, 5 change, 2 re-parent and 4 delete. The net gain is 5/20
            // per change, so with 7.5 changes on average the population grows by roughly 375 in
            // 200 frames, enough to force the tables to grow.
            const int what = Pick(20);
            if (live.empty() || what < 9) Create();
            else if (what < 14) Change(AnyLive());
            else if (what < 16) Reparent(AnyLive());
            else Remove(AnyLive());
        }
        // Paths are added and not removed, about 50 for each seed of 200 frames, so the path table
        // grows across the seeds.
        if (Pick(4) == 0) AddPath();
    }

    // --- one frame and its checks ----------------------------------------------------------
    void RunFrame() {
        // Empties the recorded frame first, so the loop below sees only the entries of this
        // update.
        engine::Graphics::ClearFrame();
        engine.Update(0);
        draws.clear();
        std::vector<std::int32_t> pathIds;
        std::vector<float> pathFloats;
        for (const auto& entry : engine::Graphics::frame()) {
            // A group's draw arguments are five 32-bit values, 20 bytes, so the offset divided by
            // 20 is the group: offset 60 belongs to group 3. The order of the draws is kept, since
            // it is compared too.
            if (entry.kind == engine::FrameEntryKind::Draw) draws.push_back(static_cast<std::uint16_t>(entry.draw().argsOffset / 20));
            if (entry.kind != engine::FrameEntryKind::Compute) continue;
            const auto& c = entry.compute().command;
            if (c.kind != engine::ComputeCommandKind::SetBufferData) continue;
            // The IDs have to be seen before the floats of the same frame, because the next block
            // uses them to tell which path each slice belongs to.
            if (c.buffer == engine.Buffer("pathsDeltaIDBuffer")) pathIds = c.DataAs<std::int32_t>();
            if (c.buffer == engine.Buffer("pathsDeltaBuffer")) {
                pathFloats = c.DataAs<float>();
                const std::size_t stride = static_cast<std::size_t>(engine.paths().PathFloatStride());
                // Slice k covers the floats from k * stride up to (k + 1) * stride and goes to the
                // k-th ID. A later upload of the same path replaces its earlier copy.
                for (std::size_t k = 0; k < pathIds.size(); ++k)
                    paths[pathIds[k]] = std::vector<float>(pathFloats.begin() + static_cast<std::ptrdiff_t>(k * stride),
                                                           pathFloats.begin() + static_cast<std::ptrdiff_t>((k + 1) * stride));
            }
        }
    }

    Matrix World(std::int32_t id) const {
        const Record& r = live.at(id);
        const Matrix local = TRS(r.position, r.rotation, r.scale);
        // The parent's matrix stands on the left, so the local transform applies first. The
        // recursion ends at a root, and creation and re-parenting limit the chain to three levels.
        return r.parentID > 0 && live.contains(r.parentID) ? Product(World(r.parentID), local) : local;
    }
    // The sums of the absolute terms behind each entry of World: the scale of its rounding error.
    Matrix Magnitudes(std::int32_t id) const {
        const Record& r = live.at(id);
        const Matrix local = Abs(TRS(r.position, r.rotation, r.scale));
        return r.parentID > 0 && live.contains(r.parentID) ? Product(Magnitudes(r.parentID), local, true) : local;
    }

    // The group that should draw the instance, 0 for none.
    std::uint16_t Chosen(const Record& r, const Matrix& world) const {
        if (r.Invisible()) return 0;
        // The first five entries of the block are the groups of the levels, and the next five are
        // their size ratios in units of 1/100000.
        const auto block = engine.groupLOD().subspan(static_cast<std::size_t>(groupLODIndex(r.groupID)), groupLODStride);
        const Vector3 centre(static_cast<float>(world[0][3]), static_cast<float>(world[1][3]), static_cast<float>(world[2][3]));
        double largest = 0;
        // The length of a column is the world scale along that axis, parents included. The largest
        // one is used so that the sphere still covers a mesh stretched unevenly: a root with scale
        // (0.5, 2, 1) and radius 3 gets radius 6.
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::sqrt(world[0][c] * world[0][c] + world[1][c] * world[1][c] + world[2][c] * world[2][c]));
        const double radius = InstancePacking::Radius(r.data1) * largest;
        const auto& frustum = engine.frustumArr();
        // Each plane is a pair, a point at 2p and a normal at 2p + 1. Only a sphere wholly outside
        // is culled: with radius 2, a signed distance of -1.5 stays and -2.5 goes.
        for (int p = 0; p < 6; ++p)
            if (Vector3::Dot(centre - frustum[static_cast<std::size_t>(2 * p)], frustum[static_cast<std::size_t>(2 * p + 1)]) < -radius) return 0;
        const double size = radius / Vector3::Distance(centre, camera->transform().position());
        if (size < 0.00125) return 0;
        // The last level is the fallback. A size of 0.005 reaches none of the test's ratios but is
        // above the cutoff, so it still draws at level 4.
        int level = 4;
        // The first ratio reached wins: a size of 0.07 misses 0.2 and 0.1, reaches 0.05 and gives
        // level 2.
        for (int i = 0; i < 5; ++i)
            if (size >= block[static_cast<std::size_t>(5 + i)] / 100000.0) {
                level = i;
                break;
            }
        return static_cast<std::uint16_t>(block[static_cast<std::size_t>(level)] & 0xFFFF);
    }

    // Within 1e-5, relative to the size of the terms the entry sums.
    static bool Near(double actual, double expected, double magnitude) {
        // The floor of 1 keeps the tolerance from vanishing for entries near zero. A magnitude of
        // 400 allows a difference of 0.004.
        return std::abs(actual - expected) <= 1e-5 * std::max(1.0, magnitude);
    }

    // Returns void because the ASSERT macros need it. They leave only this function, so the tests
    // wrap the call to stop on a failure.
    void CheckTables() {
        const auto transforms = engine.Buffer("transformBuffer")->GetData<instance_data>(0, engine.Buffer("transformBuffer")->count());
        // Walks the whole table at its current size, not just the live IDs, so stale data in an
        // unoccupied slot is found as well.
        for (std::size_t id = 1; id < transforms.size(); ++id) {
            const auto found = live.find(static_cast<std::int32_t>(id));
            instance_data expected;
            // A slot without a live instance must hold an all-zero rotation and scale, not an
            // identity transform.
            expected.rotation = Quaternion(0, 0, 0, 0);
            expected.scale = {0, 0, 0};
            if (found != live.end()) {
                const Record& r = found->second;
                expected = {r.position, r.rotation, r.scale, r.groupID, r.data1, r.parentID, r.propertyID, r.skeletonID, r.data2};
            }
            // Compared byte for byte, without a tolerance, because these values are copied to the
            // table and not computed.
            ASSERT_EQ(std::memcmp(&transforms[id], &expected, sizeof(expected)), 0) << "instance " << id;
        }
        const auto properties = engine.Buffer("propertyBuffer")->GetData<instance_properties>(0, engine.Buffer("propertyBuffer")->count());
        // Keyed by property ID, which is the index into this table and is separate from the
        // instance ID stored inside each record.
        std::map<std::int32_t, instance_properties> expectedProperties;
        for (const auto& [id, r] : live) {
            if (!r.HasProperties()) continue;
            expectedProperties[r.propertyID] = {r.props_offset(), r.props_tiling(), r.id, r.props_color(), r.props_instanceTicks(),
                                                r.props_animationID(), r.props_pathID(), r.props_extra(), r.props_pathInstanceTicks(),
                                                r.props_pad2()};
        }
        for (std::size_t p = 1; p < properties.size(); ++p) {
            const auto found = expectedProperties.find(static_cast<std::int32_t>(p));
            const instance_properties expected = found != expectedProperties.end() ? found->second : instance_properties{};
            ASSERT_EQ(std::memcmp(&properties[p], &expected, sizeof(expected)), 0) << "property record " << p;
        }
        // The order matters here: entry i of the buffer must equal entry i of the CPU list, not
        // merely hold the same set of IDs.
        const auto CheckLive = [&](const char* buffer, const InstanceMeshIndirectIDBuffer& list) {
            const auto ids = engine.Buffer(buffer)->GetData<std::int32_t>(0, list.InstanceCount());
            for (int i = 0; i < list.InstanceCount(); ++i) ASSERT_EQ(ids[static_cast<std::size_t>(i)], list.LiveList()[i].instance_id) << buffer << " " << i;
        };
        CheckLive("indirectInstanceIDBuffer", engine.delta_buffer().IndirectIDBuffer());
        CheckLive("indirectPropertyIDBuffer", engine.property_delta_buffer().IndirectIDBuffer());
        // Read anew on each call because it grows. The lists lie one after another, so with 128
        // slots per depth, slot 5 of depth 2 is at 2 * 128 + 5 = 261.
        const int perDepth = engine.hierarchy().MaxInstancesPerDepth();
        const auto depthLists = engine.Buffer("hierarchyDepthBuffer")->GetData<std::int32_t>(0, engine.Buffer("hierarchyDepthBuffer")->count());
        ASSERT_EQ(depthLists.size(), static_cast<std::size_t>(3 * perDepth));
        for (int d = 0; d < 3; ++d) {
            const auto slots = engine.hierarchy().DepthList(d);
            for (int i = 0; i < perDepth; ++i)
                ASSERT_EQ(depthLists[static_cast<std::size_t>(d * perDepth + i)], slots[static_cast<std::size_t>(i)].instance_id) << d << " " << i;
        }
        const int B = engine.NumSkeletonBones();
        // Group 1 comes first in the table, hence the minus one. With 32 bones per group, group 3
        // would start at element 64.
        const auto poses = engine.Buffer("groupBindPosesBuffer")->GetData<GPUInstanceBoneMatrix4x4>((skinned->groupID() - 1) * B, B);
        const auto& bind = skinned->shared_mesh()->bindposes();
        for (int b = 0; b < B; ++b) {
            // Bones beyond the mesh's own five poses are expected to be identity.
            const auto expected = b < static_cast<int>(bind.size()) ? GPUInstanceBoneMatrix4x4(bind[static_cast<std::size_t>(b)])
                                                                     : GPUInstanceBoneMatrix4x4(engine::Matrix4x4::identity());
            ASSERT_EQ(poses[static_cast<std::size_t>(b)], expected) << "bone " << b;
        }
        const int stride = engine.paths().PathFloatStride();
        // Holds the paths uploaded in all frames so far, so an old path is checked again after the
        // table has grown.
        for (const auto& [id, record] : paths)
            ASSERT_EQ(engine.Buffer("pathsBuffer")->GetData<float>((id - 1) * stride, stride), record) << "path " << id;
    }

    void CheckMatricesCullingAndDraws() {
        const auto matrices = engine.Buffer("object2WorldBuffer")->GetData<GPUInstanceBoneMatrix4x4>(0, engine.Buffer("object2WorldBuffer")->count());
        std::map<std::uint16_t, std::vector<std::int32_t>> visible;
        // The first half rebuilds the expected matrix and group of every live instance; the second
        // half compares these groups with the counts and ID lists of the frame.
        for (const auto& [id, r] : live) {
            const Matrix world = World(id);
            const Matrix magnitude = Magnitudes(id);
            const auto& got = matrices[static_cast<std::size_t>(ObjectToWorldIndex(id))].m;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) ASSERT_TRUE(Near(got[static_cast<std::size_t>(4 * i + j)], world[i][j], magnitude[i][j])) << "instance " << id << " m" << i << j;
            if (const std::uint16_t g = Chosen(r, world); g != 0) visible[g].push_back(id);
        }
        // 20480 is five arguments for each of 4096 groups. The second argument, at 5g + 1, is the
        // number of instances to draw.
        const auto args = engine.Buffer("argsBuffer")->GetData<std::uint32_t>(0, 20480);
        const auto starts = engine.Buffer("groupDataBuffer")->GetData<std::int32_t>(0, 4096);
        const auto drawn = engine.Buffer("instanceIDBuffer")->GetData<std::int32_t>(0, engine.Buffer("instanceIDBuffer")->count());
        for (int g = 1; g < 4096; ++g) {
            auto expected = visible[static_cast<std::uint16_t>(g)];
            const std::uint32_t count = args[static_cast<std::size_t>(5 * g + 1)];
            ASSERT_EQ(count, expected.size()) << "group " << g;
            if (count == 0) continue;
            // The start of group g is stored at g - 1, and its IDs occupy the next count entries.
            std::vector<std::int32_t> ids(drawn.begin() + starts[static_cast<std::size_t>(g - 1)],
                                          drawn.begin() + starts[static_cast<std::size_t>(g - 1)] + count);
            // Both sides are sorted because the order of instances inside a group does not matter
            // here. A duplicate or missing ID still makes the lists differ.
            std::sort(ids.begin(), ids.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(ids, expected) << "group " << g;
        }
        std::vector<std::uint16_t> shouldDraw;
        for (const auto& type : std::vector<std::shared_ptr<MeshType>>{engine.Default(), plain[0], plain[1], plain[2], skinned, lods[0],
                                                                       lods[1], lods[2], lods[3], lods[4]}) {
            const auto block = engine.groupLOD().subspan(static_cast<std::size_t>(groupLODIndex(type->groupID())), 5);
            // A draw is expected when a live instance belongs to a group named in this type's LOD
            // block, even if culling leaves it with no instances. The list of types above also
            // fixes the expected order of the draws.
            const bool any = std::any_of(live.begin(), live.end(), [&](const auto& entry) {
                return std::find(block.begin(), block.end(), entry.second.groupID) != block.end();
            });
            if (any) shouldDraw.push_back(type->groupID());
        }
        ASSERT_EQ(draws, shouldDraw);
        for (const auto& [group, ids] : visible) visibleEver.insert(group);
    }

    std::mt19937 random;
    std::vector<std::shared_ptr<MeshType>> plain;
    std::shared_ptr<MeshType> skinned;
    std::array<std::shared_ptr<MeshType>, 5> lods;
    engine::Camera* camera = nullptr;
    // The expected state by instance ID, and the source for the comparisons of transforms,
    // properties, matrices and culling.
    std::map<std::int32_t, Record> live;
    std::map<std::int32_t, std::vector<float>> paths;
    std::vector<std::uint16_t> draws;
    std::set<std::uint16_t> visibleEver;
};

TEST_F(InstanceMeshModelTest, SeededFramesOfChangesKeepEveryTableEqualToTheCpuState) {
    // The engine is set up once for all three seeds, so the later runs start with tables that have
    // already grown and with the paths of the earlier ones.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        for (int frame = 0; frame < 200; ++frame) {
            // Together with the seed, this tells which frame to replay when a check fails.
            SCOPED_TRACE(frame);
            RandomFrameOfChanges();
            RunFrame();
            ASSERT_NO_FATAL_FAILURE(CheckTables());
            ASSERT_NO_FATAL_FAILURE(CheckMatricesCullingAndDraws());
        }
        // Loops over a copy because Remove erases from live, which would invalidate an iterator
        // into it.
        for (const auto& entry : std::map<std::int32_t, Record>(live)) Remove(entry.first);
        // With everything deleted, the same checks now demand that each instance and property slot
        // is back to its empty value.
        RunFrame();
        ASSERT_NO_FATAL_FAILURE(CheckTables());
        ASSERT_NO_FATAL_FAILURE(CheckMatricesCullingAndDraws());
        EXPECT_TRUE(draws.empty());
    }
    EXPECT_GT(engine.Buffer("transformBuffer")->count(), 128) << "the runs grew the instance tables";
    EXPECT_GT(engine.Buffer("propertyBuffer")->count(), 128);
    EXPECT_GT(engine.Buffer("pathsBuffer")->count(), 64 * engine.paths().PathFloatStride());
    EXPECT_GT(engine.hierarchy().MaxInstancesPerDepth(), 128);
    for (const auto& level : lods) EXPECT_TRUE(visibleEver.contains(level->groupID())) << "every LOD level was chosen at some distance";
}

TEST_F(InstanceMeshModelTest, AnInstanceBehindTheCameraIsCulledAndItsLevelFollowsItsDistance) {
    // The camera stands at z = 0 and looks almost along +z, so this instance is well outside the
    // frustum.
    Record behind = NewRecord(*plain[0]);
    behind.position = {0, 1, -10};
    engine.Set(behind);
    Record probe = NewRecord(*lods[0]);
    engine.Set(probe);
    // Added by hand, since CheckMatricesCullingAndDraws knows only the instances in live.
    live.emplace(behind.id, behind);
    // s = radius / distance picks the first level whose ratio it reaches; below 0.00125 nothing.
    struct Case {
        float distance;
        int level;  // -1: culled
    };
    const Vector3 ahead = camera->transform().forward();
    // With a radius of 1 the sizes are about 0.333, 0.125, 0.067, 0.025, 0.0125 and 0.0011. The
    // expected levels hold for world radii from 0.8 to just under 1.125, so a change to the
    // default radius or the ratios may need new distances.
    for (const Case& c : std::vector<Case>{{3, 0}, {8, 1}, {15, 2}, {40, 3}, {80, 4}, {900, -1}}) {
        probe.position = camera->transform().position() + ahead * c.distance;
        probe.DirtyFlags = DirtyFlag::Position;
        engine.Set(probe);
        // Must overwrite: emplace would keep the record of the first distance, and the expected
        // matrix would then be out of date.
        live.insert_or_assign(probe.id, probe);
        RunFrame();
        const auto args = engine.Buffer("argsBuffer")->GetData<std::uint32_t>(0, 20480);
        // Checks all five levels, so an instance drawn at two levels at once would fail as well as
        // one at the wrong level.
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(args[static_cast<std::size_t>(5 * lods[static_cast<std::size_t>(level)]->groupID() + 1)], level == c.level ? 1u : 0u)
                << "distance " << c.distance << " level " << level;
        EXPECT_EQ(args[static_cast<std::size_t>(5 * plain[0]->groupID() + 1)], 0u) << "behind the camera";
        // Repeats the comparison against the plain model, including that the group of the culled
        // instance still issues its draw.
        ASSERT_NO_FATAL_FAILURE(CheckMatricesCullingAndDraws());
    }
}

}  // namespace
}  // namespace GPUInstance
