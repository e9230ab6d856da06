// A skinned instance of three skins and twenty bones through the front end on the CPU executor: what
// it is built from, what Initialize registers and refuses, starting clips, radii, the bone
// transforms the kernels compute against the CPU's, on the record's placement and on a path, and a
// Dispose that returns every id.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/GPUSkinnedMeshComponent.h"
#include "gpu_instancing/SkeletonFixture.h"
#include "gpu_instancing/frontend/PathArrayHelper.h"
#include "gpu_instancing/frontend/SkinnedMesh.h"

namespace GPUInstance {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using checks::ExpectError;

// The helpers build on one another. Component makes a component, Added registers it with the
// inherited instancer, and Hero constructs an instance from it and initializes it. Initialize only
// fills the records and marks them dirty, so a test that reads kernel results calls UpdateAll to
// upload them and then Frame to run the kernels before it compares anything. Skins and
// ExpectBonesAsTheCpuComputesThem then walk the finished instance. The clock, the controller and
// the ready-made mesh types in skins come from the base fixture.
class SkinnedMeshTest : public checks::SkeletonFixture {
protected:
    using Record = SkinnedMesh::Record;

    // A component of three skins at two detail levels, each skin its own mesh.
    GPUSkinnedMeshComponent* Component() {
        auto* hero = engine::GameObject::Create("hero");
        auto* c = hero->AddComponent<GPUSkinnedMeshComponent>();
        c->anim = controller;
        c->lods.resize(2);
        // Two levels of three skins give six renderers, all children of the one hero object. An
        // instance is later built from one level, so it sees three of them.
        for (auto& level : c->lods) {
            for (int s = 0; s < 3; ++s) {
                auto* skin = engine::GameObject::Create("skin")->AddComponent<engine::SkinnedMeshRenderer>();
                skin->transform().SetParent(&hero->transform(), false);
                skin->SetSharedMesh(SkinnedMeshAsset());
                skin->SetSharedMaterial(BaseMaterialLibrary::CreateDefault());
                level.skins.emplace_back(skin);
            }
        }
        return c;
    }
    // Registration has to come before construction, because an instance refuses a component the
    // instancer does not know. Each call builds a new component, so two heroes in one test come
    // from two components.
    GPUSkinnedMeshComponent* Added() {
        auto* c = Component();
        instancer.AddGPUSkinnedMeshType(*c, false, false, engine::ShadowCastingMode::On, true);
        return c;
    }
    // Initialised at a placement of its own, with radius 1.5.
    SkinnedMesh Hero() {
        SkinnedMesh hero(*Added(), instancer, 0);
        hero.mesh.position = {3, 1, -2};
        hero.mesh.rotation = Quaternion::Euler({0, 70, 10});
        hero.mesh.scale = {1.5f, 1.5f, 1.5f};
        // The radius must be set before Initialize, which gives the bones twice this value: 1.5
        // here makes 3 on each bone. A later SetRadius does not reach the bones.
        hero.mesh.set_radius(1.5f);
        // Nothing is uploaded yet. The records come back with every dirty flag set, and the caller
        // decides when to call UpdateAll.
        hero.Initialize(false);
        return hero;
    }
    // The main skin comes first, then the sub-meshes in order. The pointers lead into the hero
    // itself, so they hold only while it lives and keeps its sub-meshes. The optional is read
    // without a check: do not pass an instance built from a single mesh type, or one already
    // disposed.
    std::vector<const Record*> Skins(const SkinnedMesh& hero) {
        std::vector<const Record*> all{&hero.mesh};
        for (const Record& r : *hero.sub_mesh) all.push_back(&r);
        return all;
    }
    int Depth(std::int32_t id) { return instancer.mesh()->hierarchy().GetHierarchyData(id).depth; }
    // Compares the executor's world matrix of each bone with the one CalcBone2World works out at
    // the current tick. The records must be uploaded and a Frame run first, and nothing may change
    // on the instance in between, or the two sides describe different states.
    void ExpectBonesAsTheCpuComputesThem(const SkinnedMesh& hero, const std::string& when) {
        for (int b = 0; b < kBones; ++b)
            ExpectSameMatrix(GpuWorld(hero.skeleton.data[static_cast<std::size_t>(b)].id), hero.CalcBone2World(b),
                             std::string(when).append(", bone ").append(std::to_string(b)));
    }
};

TEST_F(SkinnedMeshTest, AComponentGivesTheMainSkinAndOneSubMeshPerFurtherSkinOfTheLevel) {
    auto* never = Component();
    // The component is complete but was never added, so the constructor itself throws and no
    // instance comes to exist.
    ExpectError([&] { SkinnedMesh(*never, instancer, 0); },
                "Error, input GPUSkinnedMeshComponent must be added to MeshInstancer before creating instances!");
    auto* c = Added();
    for (const int lod : {0, 1}) {
        SCOPED_TRACE(lod);
        const SkinnedMesh hero(*c, instancer, lod);
        // The list is indexed by level, then by skin. Skin 0 becomes the main mesh, and skin s + 1
        // becomes sub-mesh s, so three skins leave two sub-meshes.
        const auto& types = (*c->MeshTypes)[static_cast<std::size_t>(lod)];
        EXPECT_EQ(hero.mesh.mesh_type(), types[0].get());
        ASSERT_TRUE(hero.sub_mesh.has_value());
        ASSERT_EQ(hero.sub_mesh->size(), 2u);
        for (std::size_t s = 0; s < 2; ++s) {
            EXPECT_EQ((*hero.sub_mesh)[s].mesh_type(), types[s + 1].get());
            EXPECT_TRUE((*hero.sub_mesh)[s].HasProperties());
        }
        EXPECT_TRUE(hero.mesh.HasProperties());
        // 1 + 20 bones = 21. The two sub-meshes are not in this count, although they take up
        // instances of their own once registered.
        EXPECT_EQ(hero.InstanceCount(), 21) << "the main skin and its bones";
        EXPECT_FALSE(hero.Initialized());
    }
    // Built straight from a mesh type, the instance has no sub-mesh list at all, rather than an
    // empty one. Code that walks the sub-meshes must test the optional first.
    const SkinnedMesh single(*skins[0], controller, instancer);
    EXPECT_FALSE(single.sub_mesh.has_value());
    EXPECT_EQ(single.InstanceCount(), 21);
    EXPECT_EQ(IdsInUse(), 0) << "construction registers nothing";
}

TEST_F(SkinnedMeshTest, InitializeHangsTheSubMeshesAndTheRootBoneUnderTheMainSkinPlayingTheFirstClip) {
    // Moves the clock off zero, so that the start tick checked below cannot pass by being a
    // default of 0.
    Frame(0.3);
    const SkinnedMesh hero = Hero();
    const GPUAnimation::Animation& first = *controller->animations[0];
    ASSERT_TRUE(hero.Initialized());
    for (const Record* r : Skins(hero)) {
        EXPECT_TRUE(r->gpu_initialized);
        EXPECT_GT(r->propertyID, 0);
        EXPECT_EQ(r->props_animationID(), first.GPUAnimationID);
        EXPECT_FLOAT_EQ(r->props_AnimationSpeed(), 1);
        EXPECT_EQ(r->props_instanceTicks(), 0u);
        EXPECT_FALSE(r->props_AnimationCulling());
        // All skins share the main skin's skeleton, which is why one skeleton is allocated for
        // three skins. Their properties are separate: the upload test counts three.
        EXPECT_EQ(r->skeletonID, hero.mesh.skeletonID);
        EXPECT_EQ(r->DirtyFlags, DirtyFlag::All);
    }
    for (const Record& r : *hero.sub_mesh) EXPECT_EQ(r.parentID, hero.mesh.id);
    const auto& root = hero.skeleton.data.front();
    EXPECT_EQ(root.parentID, hero.mesh.id);
    for (const auto& bone : hero.skeleton.data) {
        EXPECT_EQ(bone.BoneType(), hero.mesh.groupID);
        EXPECT_FLOAT_EQ(bone.radius(), 3) << "twice the main skin's";
        // The bones own neither properties nor a skeleton but borrow the main skin's ids. A clip
        // set on the main record therefore drives all twenty of them.
        EXPECT_EQ(bone.propertyID, hero.mesh.propertyID);
        EXPECT_EQ(bone.skeletonID, hero.mesh.skeletonID);
    }
    EXPECT_EQ(hero.current_anim(), controller->animations[0]) << "bone queries follow the clip the record plays";
    // The clip begins with an offset of 0 ticks, so its start is exactly the tick at which
    // Initialize ran.
    EXPECT_EQ(hero.anim_tick_start(), instancer.Ticks());
    EXPECT_EQ(instancer.NumSkeletonsAllocated(), 1);

    SkinnedMesh withCulling(*skins[0], controller, instancer);
    withCulling.Initialize(true);
    EXPECT_TRUE(withCulling.mesh.props_AnimationCulling());
}

TEST_F(SkinnedMeshTest, TheUploadsPlaceEverySkinAndBoneInTheHierarchy) {
    SkinnedMesh hero = Hero();
    hero.UpdateAll();
    // UpdateAll clears the flags as it hands the records over, before any frame has run. The
    // allocation counts and depths are read only after the Frame below.
    for (const Record* r : Skins(hero)) EXPECT_EQ(r->DirtyFlags, 0);
    for (const auto& bone : hero.skeleton.data) EXPECT_EQ(bone.DirtyFlags, 0);
    Frame();
    // 3 skins + 20 bones = 23 instances, but only 3 sets of properties, as the bones use the main
    // skin's.
    EXPECT_EQ(instancer.NumInstancesAllocated(), 3 + kBones);
    EXPECT_EQ(instancer.NumPropertiesAllocated(), 3);
    EXPECT_EQ(Depth(hero.mesh.id), 0);
    for (const Record& r : *hero.sub_mesh) EXPECT_EQ(Depth(r.id), 1);
    // Bone i hangs under (i - 1) / 2: bone 0 at depth 1, bones 15 to 19 at depth 5.
    EXPECT_EQ(Depth(hero.skeleton.data[0].id), 1);
    // Bone 19 climbs through 9, 4, 1 and 0 to the main skin, which is five steps up to depth 0.
    EXPECT_EQ(Depth(hero.skeleton.data[19].id), 5);
}

TEST_F(SkinnedMeshTest, InitializeRefusalsLeaveNothingRegistered) {
    const struct {
        const char* what;
        // A function rather than a ready instance, so that each case is built inside the loop,
        // after the one before it has been checked for leftovers.
        std::function<SkinnedMesh()> make;
        const char* error;
    } cases[] = {
        {"a main skin without mesh type",
         [&] {
             SkinnedMesh s(*skins[0], controller, instancer);
             s.mesh.set_mesh_type(nullptr);
             return s;
         },
         "Error, no meshtype has been assigned to skinnedmesh"},
        {"a sub-mesh without mesh type",
         [&] {
             // The last sub-mesh is the broken one, so the main skin and the first sub-mesh are in
             // order when the refusal comes, and still must not stay registered.
             SkinnedMesh s(*Added(), instancer, 0);
             (*s.sub_mesh)[1].set_mesh_type(nullptr);
             return s;
         },
         "Error, no meshtype has been assigned to skinnedmesh submesh"},
        {"a controller the engine does not hold", [&] { return SkinnedMesh(*skins[0], Baked("anims/Wolf.controller", 3), instancer); },
         "Error, bone animation not initialized."},
        {"bones whose doubled radius does not fit",
         [&] {
             SkinnedMesh s(*Added(), instancer, 0);
             // The main skin accepts 2000 by itself. Initialize refuses because the bones would
             // need 2 * 2000 = 4000.
             s.mesh.set_radius(2000);
             return s;
         },
         "Error, input radius is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinnedMesh hero = c.make();
        ExpectError([&] { hero.Initialize(false); }, c.error);
        EXPECT_FALSE(hero.Initialized());
        EXPECT_FALSE(hero.mesh.gpu_initialized);
        // The cases built from skins[0] have no sub-meshes.
        if (hero.sub_mesh) {
            for (const Record& r : *hero.sub_mesh) EXPECT_FALSE(r.gpu_initialized);
        }
        for (const auto& bone : hero.skeleton.data) EXPECT_FALSE(bone.gpu_initialized);
        // The instancer is shared by all cases, so an id leaked by one refusal would show here and
        // in each case after it.
        EXPECT_EQ(IdsInUse(), 0);
        EXPECT_EQ(instancer.NumPropertiesAllocated(), 0);
        EXPECT_EQ(instancer.NumSkeletonsAllocated(), 0);
    }
}

TEST_F(SkinnedMeshTest, SetAnimationStartsTheClipOnTheMainRecordAtTheCurrentTick) {
    SkinnedMesh hero = Hero();
    const auto& walk = controller->animations[0];
    const auto& still = controller->animations[1];
    const struct {
        const char* what;
        std::string clip;
        float speed, start;
        bool loop;
        // The expected offset is the start time at 10000 ticks a second: 0.25 s gives 2500. Speed
        // does not scale it, so 0.5 s at double speed is still 5000.
        std::uint32_t ticks;
    } cases[] = {
        {"a quarter second in", "Still", 1, 0.25f, true, 2500},
        {"played once", "Walk", 1, 0, false, 0},
        {"twice as fast", "Still", 2, 0.5f, true, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock moves on before each clip, so a start tick kept from the previous clip would
        // not match.
        Frame(0.1);
        // Clears the flags left by Initialize or by the previous case. Without this the exact mask
        // checked below would also hold older changes.
        hero.UpdateAll();
        hero.SetAnimation(c.clip, c.speed, c.start, c.loop);
        const auto& clip = controller->namedAnimations.at(c.clip);
        EXPECT_EQ(hero.mesh.props_animationID(), clip->GPUAnimationID);
        EXPECT_EQ(hero.mesh.props_instanceTicks(), c.ticks);
        EXPECT_FLOAT_EQ(hero.mesh.props_AnimationSpeed(), c.speed);
        EXPECT_EQ(hero.mesh.props_AnimationPlayOnce(), !c.loop);
        EXPECT_EQ(hero.mesh.DirtyFlags, 0x92000);
        EXPECT_EQ(hero.current_anim(), clip);
        EXPECT_EQ(hero.anim_tick_start(), instancer.Ticks());
        // SetAnimation writes to the main record alone. The sub-mesh records keep the clip from
        // Initialize, even after several changes.
        for (const Record& r : *hero.sub_mesh) EXPECT_EQ(r.props_animationID(), walk->GPUAnimationID) << "the skins follow the bones";
    }
    // Guards the checks above: if both clips had the same id, a clip that was never switched would
    // go unnoticed.
    EXPECT_NE(walk->GPUAnimationID, still->GPUAnimationID);
    ExpectError([&] { hero.SetAnimation("Run", 1, 0, true); }, "Error, the animation controller has no clip named \"Run\"");
    SkinnedMesh idle(*skins[0], controller, instancer);
    // Walk does exist in this controller, so the error comes from the missing Initialize and not
    // from the name. The overload that takes the clip itself refuses in the same way.
    ExpectError([&] { idle.SetAnimation("Walk", 1, 0, true); }, "Error, skinned mesh is not initialized.");
    ExpectError([&] { idle.SetAnimation(walk, 1, 0, true); }, "Error, skinned mesh is not initialized.");
}

TEST_F(SkinnedMeshTest, UploadsAndDisposeNeedAnInitializedInstance) {
    SkinnedMesh idle(*skins[0], controller, instancer);
    // The three uploads share one message, while Dispose and the bone query each have their own.
    const std::function<void()> uploads[] = {[&] { idle.UpdateAll(); }, [&] { idle.UpdateRoot(); }, [&] { idle.UpdateMesh(); }};
    for (const auto& upload : uploads) ExpectError(upload, "Error, skinned mesh is not initialized. Cannot update.");
    ExpectError([&] { idle.Dispose(); }, "Error, skinned mesh has not been initialized. Cannot dispose.");
    ExpectError([&] { idle.CalcBone2World(0); }, "Error, skinned mesh is not initialized.");
}

TEST_F(SkinnedMeshTest, AfterSixtyFramesTheKernelsBoneMatricesEqualTheCpuBoneTransforms) {
    Frame(0.4);  // the clip starts at a tick of its own
    SkinnedMesh hero = Hero();
    hero.UpdateAll();
    for (int frame = 0; frame < 30; ++frame) Frame();
    ExpectBonesAsTheCpuComputesThem(hero, "the first clip from Initialize");
    hero.SetAnimation("Walk", 1, 0.25f, true);
    hero.mesh.position = {-4, 0.5f, 6};
    // Position is written as a plain field, which marks nothing, so the flag is raised by hand for
    // UpdateAll to send the move. SetAnimation marks its own changes.
    hero.mesh.DirtyFlags |= DirtyFlag::Position;
    hero.UpdateAll();
    // Uneven steps, so that agreement does not hang on a constant frame time: 30 / 60 + 30 / 45 is
    // about 1.17 s of play after the quarter second start.
    for (int frame = 0; frame < 60; ++frame) Frame(frame % 2 == 0 ? 1.0 / 60 : 1.0 / 45);
    ExpectBonesAsTheCpuComputesThem(hero, "Walk from a quarter second");
    // The clip has wrapped more than once by now: the time rule and the kernels agree past the end.
    for (int frame = 0; frame < 60; ++frame) Frame(0.05);
    ExpectBonesAsTheCpuComputesThem(hero, "after wrapping");
}

TEST_F(SkinnedMeshTest, OnAPathTheKernelsBoneMatricesEqualTheBonesPlacedThroughCalcTRS) {
    PathArrayHelper paths(instancer, 4);
    Path path(4, PathFlags{.loop = true, .smoothing = true}, 2, 0);
    paths.InitializePath(path);
    // The span is a view into the helper's own array, so copying the corners fills the path in
    // place. The order matters: the points are written first, AutoCalcPathUpAndT works from them,
    // and UpdatePath passes on the finished path.
    const std::span<Vector3> points = paths.path.Array().subspan(static_cast<std::size_t>(paths.StartIndexOfPath(path)), 4);
    const Vector3 corners[] = {{0, 0, 0}, {4, 0, 1}, {6, 1, 5}, {2, 0, 8}};
    std::copy(std::begin(corners), std::end(corners), points.begin());
    paths.AutoCalcPathUpAndT(path, 0.5f);
    paths.UpdatePath(path);
    Frame(0.2);
    SkinnedMesh hero = Hero();
    hero.mesh.SetPath(path, instancer, 1, 0);
    hero.SetAnimation("Walk", 1, 0.1f, true);
    // One upload after both calls carries the path and the new clip together, so the kernels see
    // them from the same frame on.
    hero.UpdateAll();
    for (int frame = 0; frame < 60; ++frame) Frame(frame % 3 == 0 ? 1.0 / 30 : 1.0 / 60);
    Vector3 position, scale;
    Quaternion rotation;
    hero.CalcTRS(path, paths, position, rotation, scale);
    // Without this check the comparisons below could pass with the path ignored on both sides, the
    // skin simply standing at its record's position.
    EXPECT_GT((position - hero.mesh.position).magnitude(), 0.5f) << "the main skin left its record's place";
    ExpectSameMatrix(GpuWorld(hero.mesh.id), Matrix4x4::TRS(position, rotation, scale), "the main skin");
    for (int b = 0; b < kBones; ++b)
        ExpectSameMatrix(GpuWorld(hero.skeleton.data[static_cast<std::size_t>(b)].id), hero.CalcBone2World(path, paths, b),
                         std::string("bone ").append(std::to_string(b)));
    // Off its path the main skin stands at its record's placement again.
    const Path none;
    // A default Path stands for no path. The result is the record's own placement, so exact
    // equality is expected and no new upload is needed.
    hero.CalcTRS(none, paths, position, rotation, scale);
    EXPECT_EQ(position, hero.mesh.position);
    EXPECT_EQ(rotation, hero.mesh.rotation);
}

TEST_F(SkinnedMeshTest, SetRadiusChangesEverySkinAndLeavesTheBones) {
    SkinnedMesh hero = Hero();
    // Brings all flags to zero, so that Data1 below can only come from SetRadius.
    hero.UpdateAll();
    hero.SetRadius(2);
    for (const Record* r : Skins(hero)) {
        EXPECT_FLOAT_EQ(r->radius(), 2);
        EXPECT_EQ(r->DirtyFlags, DirtyFlag::Data1);
    }
    for (const auto& bone : hero.skeleton.data) {
        // Doubling again would give 4. The bones keep 2 * 1.5 = 3 and are not marked for upload
        // either.
        EXPECT_FLOAT_EQ(bone.radius(), 3) << "the radius given at Initialize";
        EXPECT_EQ(bone.DirtyFlags, 0);
    }
    ExpectError([&] { hero.SetRadius(-1); }, "Error, negative radius not allowed");
    // The refused value changes no skin: all of them still hold the 2 from before.
    for (const Record* r : Skins(hero)) EXPECT_FLOAT_EQ(r->radius(), 2);
}

TEST_F(SkinnedMeshTest, TheRootBoneWithIdentityKeysStandsWhereTheMainSkinDoes) {
    SkinnedMesh hero = Hero();
    // No UpdateAll follows, since BoneWorldTRS and CalcBone2World work on the CPU from the record
    // and the clock. The same holds for the second clip below.
    hero.SetAnimation("Still", 1, 0.5f, true);
    Frame(0.2);
    Vector3 position, scale;
    Quaternion rotation;
    hero.BoneWorldTRS(0, position, rotation, scale);
    EXPECT_NEAR((position - hero.mesh.position).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(rotation, hero.mesh.rotation), 0, 0.05f);
    EXPECT_NEAR((scale - hero.mesh.scale).magnitude(), 0, 1e-5f);
    // A moving bone: its position is the translation, its rotation faces the third axis, its
    // scale is the length of each axis.
    hero.SetAnimation("Walk", 1, 0.3f, true);
    hero.BoneWorldTRS(7, position, rotation, scale);
    const Matrix4x4 world = hero.CalcBone2World(7);
    // Takes column c of the matrix: 0 to 2 are the bone's axes with its scale in them, and 3 is
    // the translation. The third axis is normalized below because a rotated unit vector carries no
    // scale.
    const auto axis = [&](int c) { return Vector3(world(0, c), world(1, c), world(2, c)); };
    EXPECT_NEAR((position - axis(3)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR((rotation * Vector3(0, 0, 1) - axis(2).normalized()).magnitude(), 0, 1e-5f);
    EXPECT_NEAR((scale - Vector3(axis(0).magnitude(), axis(1).magnitude(), axis(2).magnitude())).magnitude(), 0, 1e-5f);
}

TEST_F(SkinnedMeshTest, DisposeReturnsEveryIdAndLeavesAZeroedInstance) {
    SkinnedMesh hero = Hero();
    SkinnedMesh other = Hero();
    hero.UpdateAll();
    other.UpdateAll();
    Frame();
    // 2 * (3 + 20) = 46 instances, which shows that both heroes are registered before either is
    // disposed.
    ASSERT_EQ(instancer.NumInstancesAllocated(), 2 * (3 + kBones));
    hero.Dispose();
    other.Dispose();
    // The counts below are read after a frame has followed both disposals.
    Frame();
    EXPECT_EQ(instancer.NumInstancesAllocated(), 0);
    EXPECT_EQ(instancer.NumPropertiesAllocated(), 0);
    EXPECT_EQ(instancer.NumSkeletonsAllocated(), 0);
    EXPECT_EQ(instancer.NumPathsAllocated(), 0);
    EXPECT_EQ(IdsInUse(), 0);
    EXPECT_FALSE(hero.Initialized());
    // The optional itself is emptied, so Skins must not be called on this instance any more.
    EXPECT_FALSE(hero.sub_mesh.has_value());
    EXPECT_EQ(hero.current_anim(), nullptr);
    EXPECT_EQ(hero.anim_tick_start(), 0u);
    EXPECT_EQ(hero.mesh.id, 0);
    EXPECT_EQ(hero.mesh.groupID, 0);
    EXPECT_TRUE(hero.skeleton.data.empty());
    ExpectError([&] { hero.Dispose(); }, "Error, skinned mesh has not been initialized. Cannot dispose.");
    // Dispose also drops the mesh type, so the instance cannot be initialized a second time. A new
    // one has to be constructed.
    ExpectError([&] { hero.Initialize(false); }, "Error, no meshtype has been assigned to skinnedmesh");
}

}  // namespace
}  // namespace GPUInstance
