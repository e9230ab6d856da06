// The skeleton of a skinned instance: its bone records before and after registration, the refusals
// that leave nothing registered, hanging the root bone, the CPU bone transforms at the clip time
// rule, the upload, the deletion that returns every id, and the text of a skeleton.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/SkeletonFixture.h"
#include "gpu_instancing/frontend/Skeleton.h"

namespace GPUAnimation {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
namespace DirtyFlag = GPUInstance::DirtyFlag;
using GPUInstance::MeshInstancer;
using GPUInstance::checks::ExpectError;

// Takes skeletons through their life against a running engine: construction, registration with
// InitializeInstance, hanging the root, Update, and Dispose. Before registration the bone records
// hold parent indices and no ids; afterwards they hold instance ids and share the group and
// property record of a registered owner. The count of ids in use shows whether a refused or
// finished skeleton left something behind. Frame lets the engine process what Update and Dispose
// have asked for.
class SkeletonTest : public GPUInstance::checks::SkeletonFixture {
protected:
    // A skinned instance's main record, registered, to own the skeleton's clip state.
    Skeleton::MeshRecord Owner() {
        // Registration gives the record its id, group and property record, which the tests pass on
        // to InitializeInstance. It takes one id, so the counts below are 1 + kBones with a
        // skeleton and 1 without.
        Skeleton::MeshRecord owner(*skins[0], true);
        instancer.Initialize(owner);
        return owner;
    }
};

TEST_F(SkeletonTest, ConstructionRefusesWhatCannotCarryBones) {
    // It has bones but Initialize was never called on it, so a check for null alone would let it
    // through.
    const auto uninitialised = std::make_shared<AnimationController>();
    uninitialised->bone_parents = {-1};
    MeshInstancer without;
    MeshInstancer disposed;
    disposed.Initialize(64, 64, 64, nullptr, nullptr, 4, 32, 8, 64, 64, 16, 16);
    // This instancer did have an engine once, so the constructor has to look at its present state
    // and not at whether it was ever initialized.
    disposed.Dispose();
    // The instancers are held by reference, so each case works on the very object prepared above.
    const struct {
        const char* what;
        std::shared_ptr<AnimationController> c;
        MeshInstancer& m;
    } cases[] = {
        {"no controller", nullptr, instancer},
        {"an uninitialised controller", uninitialised, instancer},
        {"an instancer without engine", controller, without},
        {"an instancer whose engine was disposed", controller, disposed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError([&] { Skeleton(c.c, c.m); }, "Error, input is not initialized.");
    }
}

TEST_F(SkeletonTest, ConstructionBuildsOneInvisibleRecordPerBoneWithItsParentIndexAndRegistersNothing) {
    const Skeleton skeleton(controller, instancer);
    EXPECT_FALSE(skeleton.Initialized());
    ASSERT_EQ(skeleton.data.size(), static_cast<std::size_t>(kBones));
    for (int b = 0; b < kBones; ++b) {
        const Skeleton::BoneRecord& bone = skeleton.data[static_cast<std::size_t>(b)];
        // Until registration parentID holds the parent's index in the skeleton, -1 for the root,
        // because no instance ids exist yet. Bone 19 holds 9 here.
        EXPECT_EQ(bone.parentID, controller->bone_parents[static_cast<std::size_t>(b)]) << b;
        EXPECT_EQ(bone.mesh_type(), instancer.Default().get()) << b;
        EXPECT_TRUE(bone.Invisible()) << b;
        EXPECT_FALSE(bone.HasProperties()) << b;
        EXPECT_EQ(bone.id, 0) << b;
    }
    // No owner was made in this test, so a single id drawn by the constructor would show.
    EXPECT_EQ(IdsInUse(), 0);
    EXPECT_EQ(skeleton.ToString(), "UNINITIALIZED_INSTANCE");
}

TEST_F(SkeletonTest, InitializeInstanceGivesEveryBoneItsIdParentAndBoneFields) {
    const Skeleton::MeshRecord owner = Owner();
    Skeleton skeleton(controller, instancer);
    const std::int32_t skeletonID = instancer.GetNewSkeletonID();
    // The owner has to be registered first, since its group becomes the bones' type and its
    // property record the one they read.
    skeleton.InitializeInstance(instancer, skeletonID, owner.groupID, 3.5f, owner.propertyID);
    ASSERT_TRUE(skeleton.Initialized());
    EXPECT_EQ(IdsInUse(), 1 + kBones);
    for (int b = 0; b < kBones; ++b) {
        SCOPED_TRACE(b);
        const Skeleton::BoneRecord& bone = skeleton.data[static_cast<std::size_t>(b)];
        const std::int32_t parent = controller->bone_parents[static_cast<std::size_t>(b)];
        EXPECT_GT(bone.id, 0);
        EXPECT_TRUE(bone.gpu_initialized);
        // Registration turns the parent's index into the parent's instance id, and the root's -1
        // into 0, meaning no parent. A bone's parent stands earlier in data, (b - 1) / 2 being
        // less than b.
        EXPECT_EQ(bone.parentID, parent < 0 ? 0 : skeleton.data[static_cast<std::size_t>(parent)].id);
        EXPECT_EQ(bone.BoneIndex(), b);
        EXPECT_EQ(bone.BoneType(), owner.groupID);
        EXPECT_EQ(bone.BoneLOD(), (*controller->BoneLODLevels)[static_cast<std::size_t>(b)]);
        EXPECT_TRUE(bone.IsBone());
        EXPECT_TRUE(bone.Invisible());
        EXPECT_EQ(bone.skeletonID, skeletonID);
        EXPECT_FLOAT_EQ(bone.radius(), 3.5f);
        EXPECT_EQ(bone.propertyID, owner.propertyID) << "the bones read the owner's property record";
        // Nothing has been uploaded yet, so the whole record is still marked as changed until
        // Update queues it.
        EXPECT_EQ(bone.DirtyFlags, DirtyFlag::All);
    }
    // The fixture gives the last bone level 2 and the others 0, so this shows that the level comes
    // from the controller and is not a default.
    EXPECT_EQ(skeleton.data.back().BoneLOD(), 2);
}

TEST_F(SkeletonTest, InitializeInstanceRefusalsLeaveNothingRegistered) {
    const Skeleton::MeshRecord owner = Owner();
    // Installed like the fixture's controller, except that the fourth bone's keys of the first
    // clip never were.
    const auto missingBone = Baked("anims/Hero.controller", kBones);
    // The fixture stores a walking and a still clip for each bone in turn, so bone 3's walking
    // clip is number 2 x 3 = 6.
    const auto fourth = static_cast<std::size_t>(missingBone->animations[0]->animations_indices[3]);
    // The other clips take over the ids the engine gave the fixture's controller and so count as
    // installed. The refusal then has to come from looking at each bone and not just at the first.
    for (std::size_t i = 0; i < controller->bone_animations.size(); ++i)
        if (i != fourth) missingBone->bone_animations[i]->SetID(controller->bone_animations[i]->id());
    MeshInstancer without;
    // A case names the controller the skeleton is built with and the call that must be refused.
    // 65536 is the first bone type that does not fit 16 bits, and property record 0 stands for
    // none.
    const struct {
        const char* what;
        std::shared_ptr<AnimationController> c;
        std::function<void(Skeleton&)> call;
        const char* error;
    } cases[] = {
        {"an instancer without engine", controller, [&](Skeleton& s) { s.InitializeInstance(without, 0, 1, 1, owner.propertyID); },
         "Error, mesh instancer must be initialized!"},
        {"a negative skeleton id", controller, [&](Skeleton& s) { s.InitializeInstance(instancer, -1, 1, 1, owner.propertyID); },
         "Error, invalid input in AnimationInstance Input"},
        {"a bone type beyond 16 bits", controller, [&](Skeleton& s) { s.InitializeInstance(instancer, 0, 65536, 1, owner.propertyID); },
         "Error, invalid input in AnimationInstance Input"},
        {"a negative bone type", controller, [&](Skeleton& s) { s.InitializeInstance(instancer, 0, -1, 1, owner.propertyID); },
         "Error, invalid input in AnimationInstance Input"},
        {"no property record", controller, [&](Skeleton& s) { s.InitializeInstance(instancer, 0, 1, 1, 0); },
         "Error, invalid input in AnimationInstance Input"},
        {"a controller the engine does not hold", Baked("anims/Wolf.controller", 4),
         [&](Skeleton& s) { s.InitializeInstance(instancer, 0, 1, 1, owner.propertyID); }, "Error, bone animation not initialized."},
        {"the fourth bone's keys not installed", missingBone,
         [&](Skeleton& s) { s.InitializeInstance(instancer, 0, 1, 1, owner.propertyID); }, "Error, bone animation not initialized."},
        {"a radius the bone field cannot hold", controller,
         [&](Skeleton& s) { s.InitializeInstance(instancer, 0, 1, 4000, owner.propertyID); }, "Error, input radius is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton skeleton(c.c, instancer);
        // A copy from before the call, to show that a refusal does not leave the index or type
        // bits of data2 half written.
        const Skeleton before = skeleton;
        ExpectError([&] { c.call(skeleton); }, c.error);
        EXPECT_FALSE(skeleton.Initialized());
        // The checks have to come before the first id is drawn. A bone registered ahead of a later
        // refusal would keep its id, and the count would be above 1.
        EXPECT_EQ(IdsInUse(), 1) << "only the owner's id is drawn";
        for (std::size_t b = 0; b < skeleton.data.size(); ++b) {
            EXPECT_EQ(skeleton.data[b].id, 0);
            EXPECT_FALSE(skeleton.data[b].gpu_initialized);
            EXPECT_EQ(skeleton.data[b].data2, before.data[b].data2);
        }
    }
    // A second registration is refused as well, but it must leave the first one whole: 1 + 20 ids
    // stay in use, neither drawn again nor given back.
    Skeleton skeleton(controller, instancer);
    skeleton.InitializeInstance(instancer, 0, owner.groupID, 1, owner.propertyID);
    ExpectError([&] { skeleton.InitializeInstance(instancer, 0, owner.groupID, 1, owner.propertyID); },
                "Error, this AnimationInstacne was already initialized.");
    EXPECT_EQ(IdsInUse(), 1 + kBones);
}

TEST_F(SkeletonTest, SetRootParentHangsTheRootUnderAnInstanceOnce) {
    const Skeleton::MeshRecord owner = Owner();
    Skeleton skeleton(controller, instancer);
    ExpectError([&] { skeleton.SetRootParent(owner.id); }, "Error, Animation Instance not initialized.");
    skeleton.InitializeInstance(instancer, 0, owner.groupID, 1, owner.propertyID);
    // Registration marks all fields as changed. Update queues them and clears the flags, so the
    // root starts the cases with none set.
    skeleton.Update();
    Skeleton::BoneRecord& root = skeleton.data.front();
    ASSERT_EQ(root.DirtyFlags, 0);
    // A negative parent is taken as 0, which the root already has, so neither of the first two
    // cases changes anything. The flag is set when the parent really changes, and naming the owner
    // again does not cause another upload.
    const struct {
        const char* what;
        std::int32_t parent;
        std::int32_t expected;
        std::int32_t flags;
    } cases[] = {
        {"a negative id", -4, 0, 0},
        {"the current parent", 0, 0, 0},
        {"the owner", owner.id, owner.id, DirtyFlag::ParentID},
        {"the owner again", owner.id, owner.id, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the flag left by the owner's case is not counted for the
        // one after it.
        root.DirtyFlags = 0;
        skeleton.SetRootParent(c.parent);
        EXPECT_EQ(root.parentID, c.expected) << c.what;
        EXPECT_EQ(root.DirtyFlags, c.flags) << c.what;
    }
    EXPECT_EQ(skeleton.data[1].parentID, root.id) << "only the root moves";
}

TEST_F(SkeletonTest, CalculateBone2WorldChainsTheParentsKeysAtTheClipTimeRule) {
    Skeleton::MeshRecord owner = Owner();
    Skeleton skeleton(controller, instancer);
    skeleton.InitializeInstance(instancer, 0, owner.groupID, 1, owner.propertyID);
    // The start ticks below are now minus the elapsed ticks, in unsigned numbers. 2 s make 20,000
    // ticks, more than the largest elapsed 15,000, so the subtraction cannot wrap.
    Frame(2);  // past every elapsed time below
    const std::uint64_t now = instancer.Ticks();
    const Animation& walk = *controller->animations[0];
    const Matrix4x4 root = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler({0, 40, 0}), {2, 2, 2});
    // Bone 19 hangs under 9, 4, 1 and the root.
    const int chain[] = {0, 1, 4, 9, 19};
    // The clip lasts 10,000 ticks. Looping, 15,000 leaves 5000, t = 0.5; played once it is held at
    // 9999, t = 0.9999. Speed 2 makes 4000 of 2000 ticks, and a start offset of 2500 with 1000
    // elapsed gives 3500, t = 0.35.
    const struct {
        const char* what;
        float speed;
        std::uint32_t instanceTicks;
        bool once;
        std::uint64_t elapsed;
        float t;
    } cases[] = {
        {"looping, half way", 1, 0, false, 15000, 0.5f},
        {"played once, held at the end", 1, 0, true, 15000, 0.9999f},
        {"twice as fast", 2, 0, false, 2000, 0.4f},
        {"from a start offset", 1, 2500, false, 1000, 0.35f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clip state is read from the owner's CPU record, so the settings count at once,
        // without an upload or a frame.
        owner.set_props_AnimationSpeed(c.speed);
        owner.set_props_instanceTicks(c.instanceTicks);
        owner.set_props_AnimationPlayOnce(c.once);
        Matrix4x4 expected = root;
        for (const int b : chain) {
            const BoneAnimation& keys = *(*walk.boneAnimations)[static_cast<std::size_t>(b)];
            // The bone's own transform goes on the right, after those of its parents, so that it
            // works in the parent's space. The other order would give different matrices once the
            // parents turn and scale.
            expected = expected * Matrix4x4::TRS(keys.InterpPosition(c.t), keys.InterpRotation(c.t), keys.InterpScale(c.t));
            ExpectSameMatrix(skeleton.CalculateBone2World(root, b, walk, now - c.elapsed, owner), expected,
                             std::string("bone ").append(std::to_string(b)));
        }
    }
    // The values just outside the valid range of 0 to 19 on either side.
    for (const std::int32_t bad : {-1, kBones})
        ExpectError([&] { skeleton.CalculateBone2World(root, bad, walk, now, owner); }, "Error, input an invalid bone index");
}

TEST_F(SkeletonTest, UpdateQueuesTheBonesAndDisposeReturnsEveryId) {
    const Skeleton::MeshRecord owner = Owner();
    Skeleton skeleton(controller, instancer);
    // Both calls need a registered skeleton, and each refuses with its own message.
    ExpectError([&] { skeleton.Update(); }, "Error, animation not initialized.");
    ExpectError([&] { skeleton.Dispose(); }, "Error, Animation Instance not initialized.");
    skeleton.InitializeInstance(instancer, 0, owner.groupID, 1, owner.propertyID);
    skeleton.Update();
    // The flags are cleared when the bones are queued, before the engine's frame, so a later
    // change marks just the fields it touches.
    for (const auto& bone : skeleton.data) EXPECT_EQ(bone.DirtyFlags, 0);
    Frame();
    // The owner was registered but never queued for upload, so the engine counts the 20 bones and
    // not 21 instances.
    EXPECT_EQ(instancer.NumInstancesAllocated(), kBones);
    skeleton.Dispose();
    // The deletion is checked after a frame, in which the engine handles what Dispose has queued.
    Frame();
    EXPECT_EQ(instancer.NumInstancesAllocated(), 0);
    // The one id left is the owner's: the skeleton uses the owner's records but does not own them,
    // so Dispose must not give them back.
    EXPECT_EQ(IdsInUse(), 1);
    EXPECT_FALSE(skeleton.Initialized());
    EXPECT_TRUE(skeleton.data.empty());
    EXPECT_EQ(skeleton.Controller, nullptr);
    // Dispose drops the controller too, so the text names the missing controller before it gets to
    // the missing registration.
    EXPECT_EQ(skeleton.ToString(), "NULL_CONTROLLER");
}

TEST_F(SkeletonTest, ToStringNamesEachBoneAndPrintsItsRecordFieldByField) {
    const Skeleton::MeshRecord owner = Owner();
    Skeleton skeleton(controller, instancer);
    // The controller is swapped for one that was never initialized, to show that ToString looks at
    // the controller before the instance. The real one must be back before registration.
    skeleton.Controller = std::make_shared<AnimationController>();
    EXPECT_EQ(skeleton.ToString(), "UNINITIALIZED_CONTROLLER");
    skeleton.Controller = controller;
    EXPECT_EQ(skeleton.ToString(), "UNINITIALIZED_INSTANCE");
    // Skeleton id 7 differs from the usual 0, so the printed field cannot be right by accident.
    skeleton.InitializeInstance(instancer, 7, owner.groupID, 1, owner.propertyID);
    const Skeleton::BoneRecord& b1 = skeleton.data[1];
    const std::string text = skeleton.ToString();
    // The second bone is used because it has a parent: its parentID must print the root's instance
    // id, not index 0. DirtyFlags still prints All, since Update has not been called.
    const std::string second = std::string("----Bone: b1\n")
                                   .append("position: (0, 0, 0)\n")
                                   .append("rotation: (0, 0, 0, 1)\n")
                                   .append("scale: (1, 1, 1)\n")
                                   .append("id: ").append(std::to_string(b1.id)).append("\n")
                                   .append("groupID: ").append(std::to_string(b1.groupID)).append("\n")
                                   .append("data1: ").append(std::to_string(b1.data1)).append("\n")
                                   .append("parentID: ").append(std::to_string(skeleton.data[0].id)).append("\n")
                                   .append("propertyID: ").append(std::to_string(owner.propertyID)).append("\n")
                                   .append("skeletonID: 7\n")
                                   .append("data2: ").append(std::to_string(b1.data2)).append("\n")
                                   .append("DirtyFlags: ").append(std::to_string(DirtyFlag::All)).append("\n")
                                   .append("gpu_initialized: true\n");
    // A reverse search from position 0 can match at the very start alone, so this tests that the
    // text begins with the root bone.
    EXPECT_EQ(text.rfind("----Bone: b0\n", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find(second), std::string::npos) << text.substr(0, 800);
    std::size_t bones = 0;
    // The search goes on one character after the last match. Starting at the match itself would
    // find it again and never end.
    for (std::size_t at = text.find("----Bone: "); at != std::string::npos; at = text.find("----Bone: ", at + 1)) ++bones;
    EXPECT_EQ(bones, static_cast<std::size_t>(kBones));
}

}  // namespace
}  // namespace GPUAnimation
