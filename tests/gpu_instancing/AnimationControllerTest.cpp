// Baked skeletal animation: the controller's shape checks and subtree lists, key records and
// their length rules, interpolation and the spherical blend, keys taken relative to another
// transform, detail levels by ancestor, and a controller read as content.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/AnimationControllerAsset.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/GPUSkeletonLODComponent.h"

namespace GPUAnimation {
namespace {

using engine::Quaternion;
using engine::Vector3;
using GPUInstance::checks::ExpectError;

// A record with its header and keys sized but no key values set. With one key and one second it
// holds 12 floats, a key count of 1, a length of 100 hundredths and ten zeros, which the content
// test at the end of this file spells out by hand.
std::shared_ptr<BoneAnimation> Keys(int count, float seconds) {
    auto keys = std::make_shared<BoneAnimation>();
    keys->Init(count, seconds);
    return keys;
}

// Bones named b0, b1, ..., one clip "Idle" using bone animation i for bone i.
AnimationController ControllerOf(std::vector<std::int32_t> parents) {
    // The controller comes back not yet initialized, so a test can damage it first. The parent
    // list sets every other size: {-1, 0, 1} gives b0 to b2, three one-key records, clip indices
    // 0, 1, 2 and three detail levels of 0.
    AnimationController c;
    c.animator_controller = "char/anims/Hero.controller";
    c.name = "Hero";
    c.bone_parents = std::move(parents);
    auto clip = std::make_shared<Animation>();
    clip->name = "Idle";
    for (std::size_t i = 0; i < c.bone_parents.size(); ++i) {
        c.bone_names.push_back(std::string("b").append(std::to_string(i)));
        c.bone_animations.push_back(Keys(1, 1));
        clip->animations_indices.push_back(static_cast<std::int32_t>(i));
    }
    c.animations.push_back(clip);
    c.BoneLODLevels = std::vector<std::int32_t>(c.bone_parents.size(), 0);
    return c;
}

// q and -q are one rotation; components compared after matching the sign.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // A negative dot product means the two quaternions lie on opposite halves of the sphere, so
    // the actual one is flipped before comparing. For (0, 0, 0, -1) against (0, 0, 0, 1) the dot
    // is -1 and w is compared as 1 with 1.
    const float sign = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.x * sign, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y * sign, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z * sign, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w * sign, expected.w, 1e-4f);
}

// The tolerance is absolute and applies to each component by itself. The matrix test below passes
// a looser 1e-3, because its expected values go through an inverse and several products.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Depth counts bones along the longest chain, not the links between them, so a lone root has depth
// 1. In the first case the chain 0, 1, 2 gives 3, and bone 3 hangs beside bone 2 without making it
// deeper.
TEST(AnimationControllerTest, InitializeListsEachBoneWithItsSubtreeAndTheDeepestChain) {
    struct Case {
        std::vector<std::int32_t> parents;
        int depth;
        std::vector<std::vector<std::int32_t>> subtrees;
    };
    const std::vector<Case> cases = {
        {{-1, 0, 1, 1}, 3, {{0, 1, 2, 3}, {1, 2, 3}, {2}, {3}}},
        {{-1, 0, 0, 2}, 3, {{0, 1, 2, 3}, {1}, {2, 3}, {3}}},
        {{-1}, 1, {{0}}},
        {{-1, 0, 1, 2, 3}, 5, {{0, 1, 2, 3, 4}, {1, 2, 3, 4}, {2, 3, 4}, {3, 4}, {4}}},
    };
    for (const auto& c : cases) {
        AnimationController controller = ControllerOf(c.parents);
        EXPECT_FALSE(controller.IsIntialized());
        controller.Initialize();
        ASSERT_TRUE(controller.IsIntialized());
        EXPECT_EQ(controller.BoneHierarchyDepth(), c.depth);
        // The order inside a list matters to this comparison: a bone comes first in its own list
        // and its descendants follow in ascending index. In the second case bone 2 gives {2, 3},
        // while its sibling bone 1 gives just {1}.
        EXPECT_EQ(*controller.BoneChildren(), c.subtrees);
        EXPECT_EQ(controller.namedBones.at("b0"), 0);
        const auto& clip = *controller.namedAnimations.at("Idle");
        ASSERT_TRUE(clip.IsInitialized());
        // These are pointers, so equality here means the clip shares the controller's own records
        // after its indices are resolved, not that it holds equal copies.
        for (std::size_t i = 0; i < c.parents.size(); ++i) EXPECT_EQ((*clip.boneAnimations)[i], controller.bone_animations[i]);
    }
}

TEST(AnimationControllerTest, InitializeRefusesMisshapenControllersAndChangesNothing) {
    // This one message covers several parent faults. Bone 0 must have parent -1, and a later bone
    // must name a parent with a smaller index that is not negative. A root with parent 0 falls
    // under this message, but one with parent -2 is reported as a missing root.
    const std::string order = "Error, AnimController bones are not properly formatted. Parents should come before children in bones array.";
    struct Case {
        const char* what;
        // Each case makes one change to an otherwise valid three-bone controller, so the expected
        // message can come from that change alone.
        std::function<void(AnimationController&)> spoil;
        std::string message;
    };
    // With three bones the valid record indices are 0 to 2, so 3 is the first one past the end.
    // The repeated clip is a copy in a second object, which shows that the name is what collides
    // and not the pointer.
    const std::vector<Case> cases = {
        {"a parent after its child", [](AnimationController& c) { c.bone_parents = {-1, 2, 0}; }, order},
        {"the root its own parent", [](AnimationController& c) { c.bone_parents = {0, 0, 1}; }, order},
        {"a parent below -1", [](AnimationController& c) { c.bone_parents = {-1, -3, 1}; }, order},
        {"no root", [](AnimationController& c) { c.bone_parents = {-2, 0, 1}; },
         "Error, expected root bone in animation controller. Animation controller has not been properly formatted."},
        {"no levels", [](AnimationController& c) { c.BoneLODLevels.reset(); }, "Error, no bone LODS found"},
        {"levels short", [](AnimationController& c) { c.BoneLODLevels = std::vector<std::int32_t>{0, 0}; },
         "Error, controller [Hero] has 2 bone LODS for 3 bones"},
        {"a bone name twice", [](AnimationController& c) { c.bone_names[2] = "b1"; },
         "Error, duplicate bone name [b1] in animation controller [Hero]"},
        {"a clip name twice", [](AnimationController& c) { c.animations.push_back(std::make_shared<Animation>(*c.animations[0])); },
         "Error, duplicate animation name [Idle] in animation controller [Hero]"},
        {"an index outside", [](AnimationController& c) { c.animations[0]->animations_indices[1] = 3; },
         "Error, animation [Idle] names bone animation 3 outside the controller's 3 bone animations"},
        {"a negative index", [](AnimationController& c) { c.animations[0]->animations_indices[0] = -1; },
         "Error, animation [Idle] names bone animation -1 outside the controller's 3 bone animations"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since the change made by one case would otherwise hide or
        // alter the error of the next.
        AnimationController controller = ControllerOf({-1, 0, 1});
        c.spoil(controller);
        ExpectError([&] { controller.Initialize(); }, c.message);
        EXPECT_FALSE(controller.IsIntialized());
        // INT_MIN is the depth of a controller that has not been initialized. A refusal leaves it
        // there and leaves both name maps empty, even when the fault sits in the last thing
        // checked, so a caller can mend the data and call Initialize again.
        EXPECT_EQ(controller.BoneHierarchyDepth(), INT_MIN);
        EXPECT_TRUE(controller.namedBones.empty());
        EXPECT_TRUE(controller.namedAnimations.empty());
        // In the repeated name case this first clip is valid by itself, yet it must stay
        // uninitialized too. Marking clips ready one by one while still checking the rest would
        // break this.
        EXPECT_FALSE(controller.animations[0]->IsInitialized());
    }
}

// A clip accepts its id after the controller's Initialize has prepared it; setting one earlier
// throws.
TEST(AnimationControllerTest, ClipIdsWaitForTheControllerAndEqualityFollowsTheEngineController) {
    AnimationController controller = ControllerOf({-1, 0});
    ExpectError([&] { controller.animations[0]->SetGPUAnimID(4); }, "Error, animation is not initialized. Cannot set id");
    controller.Initialize();
    controller.animations[0]->SetGPUAnimID(4);
    EXPECT_EQ(controller.animations[0]->GPUAnimationID, 4);

    // This one differs in name, in bone count and in being uninitialized, but keeps the same
    // animator_controller path. That path alone decides equality, so the hash must follow it as
    // well, or equal controllers would land in different buckets of a hash map.
    AnimationController same = ControllerOf({-1});
    same.name = "Other";
    AnimationController other = ControllerOf({-1, 0});
    other.animator_controller = "char/anims/Villain.controller";
    // Two controllers with no path set are equal to each other and hash to 0, and they differ from
    // a controller that has one.
    AnimationController none, alsoNone;
    EXPECT_TRUE(controller == same);
    EXPECT_EQ(std::hash<AnimationController>{}(controller), std::hash<AnimationController>{}(same));
    EXPECT_FALSE(controller == other);
    EXPECT_FALSE(controller == none);
    EXPECT_TRUE(none == alsoNone);
    EXPECT_EQ(std::hash<AnimationController>{}(none), 0u);
}

TEST(BoneAnimationTest, RecordsHoldTheCountAndTheLengthInHundredths) {
    BoneAnimation keys;
    EXPECT_EQ(keys.KeyFrameCount(), 0);
    EXPECT_EQ(keys.id(), -1);
    ExpectError([&] { keys.Init(0, 1); }, "Error, cannot have zero key frame count. Please add key frames to your animation.");
    keys.Init(3, 2);
    // Two header floats, the key count and the length, come before ten floats per key: three for
    // position, four for rotation and three for scale. Three keys give 2 + 3 * 10 = 32.
    EXPECT_EQ(keys.data.size(), 32u);
    EXPECT_EQ(keys.KeyFrameCount(), 3);
    EXPECT_EQ(keys.data[1], 200);

    // The length is kept in whole hundredths of a second, so finer parts are lost: 1.234 is stored
    // as 123 and reads back as 1.23. Ticks come from the stored value at 100 per hundredth, so 123
    // gives 12,300, which is 10,000 ticks a second. A length of 0.005 ends up as 0.
    struct Case {
        float seconds;
        float stored;
        float readBack;
        std::uint32_t ticks;
    };
    for (const Case c : {Case{1.234f, 123, 1.23f, 12'300}, Case{1000, 100'000, 1000, 10'000'000}, Case{0.005f, 0, 0, 0}}) {
        keys.SetAnimationLengthSeconds(c.seconds);
        EXPECT_EQ(keys.data[1], c.stored) << c.seconds;
        EXPECT_FLOAT_EQ(keys.AnimationLengthSeconds(), c.readBack) << c.seconds;
        EXPECT_EQ(keys.AnimationTickLength(), c.ticks) << c.seconds;
    }
    // The limit includes 1000 itself, which the table above stores as 100,000. The check must come
    // before the write: the 0 left by the last row has to be still there afterwards.
    ExpectError([&] { keys.SetAnimationLengthSeconds(1000.01f); }, "Error, animation cannot be longer than 1000 seconds.");
    EXPECT_EQ(keys.data[1], 0) << "a refused length was stored";

    // An id can be given once. The second call throws and the first id stays in force.
    keys.SetID(7);
    EXPECT_TRUE(keys.IsInitialize());
    ExpectError([&] { keys.SetID(8); }, "Error, bone animation already initialized.");
    EXPECT_EQ(keys.id(), 7);
}

// The time is spread over the gaps between keys, not over the keys, so five keys have four gaps. A
// time of 0.6 gives 0.6 * 4 = 2.4, which is 40 percent of the way from key 2 to key 3: position
// (2.4, 24, -2.4), scale (3.4, 1, 4.8) and a turn of 48 degrees.
TEST(BoneAnimationTest, InterpolatesBetweenTheTwoKeysAroundTheTime) {
    BoneAnimation keys;
    keys.Init(5, 1);
    for (int k = 0; k < 5; ++k) {
        const auto f = static_cast<float>(k);
        keys.SetKey(k, {f, 10 * f, -f}, Quaternion::AngleAxis(20 * f, {0, 1, 0}), {1 + f, 1, 2 * f});
    }
    struct Case {
        float t;
        float key;  // fractional key position
    };
    for (const Case c : {Case{0, 0}, Case{0.5f, 2}, Case{0.6f, 2.4f}, Case{0.99f, 3.96f}}) {
        SCOPED_TRACE(c.t);
        ExpectNear(keys.InterpPosition(c.t), {c.key, 10 * c.key, -c.key});
        ExpectNear(keys.InterpScale(c.t), {1 + c.key, 1, 2 * c.key});
        ExpectSameRotation(keys.InterpRotation(c.t), Quaternion::AngleAxis(20 * c.key, {0, 1, 0}));
    }
    // With one key there is no following key to blend with, so the time must not matter and the
    // lookup must not run past the record.
    BoneAnimation single;
    single.Init(1, 1);
    single.SetKey(0, {1, 2, 3}, Quaternion::AngleAxis(30, {1, 0, 0}), {4, 5, 6});
    ExpectNear(single.InterpPosition(0.7f), {1, 2, 3});
    ExpectNear(single.InterpScale(0.7f), {4, 5, 6});
    ExpectSameRotation(single.InterpRotation(0.7f), Quaternion::AngleAxis(30, {1, 0, 0}));
}

// The nearly equal and antipodal rows are the delicate ones. A spherical blend divides by the sine
// of the angle between its inputs, which approaches 0 there, and a plain half-way mix of q and -q
// is the zero quaternion, which cannot be normalized. The results must still be finite, of unit
// length and the same rotation.
TEST(BoneAnimationTest, SlerpBlendsAlongTheArcAndTreatsAntipodalKeysAsOneRotation) {
    const Quaternion identity;
    const Quaternion quarter = Quaternion::AngleAxis(90, {0, 0, 1});
    struct Case {
        const char* what;
        Quaternion q1, q2;
        float a;
        Quaternion expected;
    };
    const std::vector<Case> cases = {
        {"equal", quarter, quarter, 0.3f, quarter},
        {"90 degrees by half", identity, quarter, 0.5f, Quaternion::AngleAxis(45, {0, 0, 1})},
        {"90 degrees by a quarter", identity, quarter, 0.25f, Quaternion::AngleAxis(22.5f, {0, 0, 1})},
        {"nearly equal", identity, Quaternion::AngleAxis(1, {1, 0, 0}), 0.5f, Quaternion::AngleAxis(0.5f, {1, 0, 0})},
        {"antipodal", identity, Quaternion(0, 0, 0, -1), 0.5f, identity},
        {"antipodal turned", quarter, Quaternion(-quarter.x, -quarter.y, -quarter.z, -quarter.w), 0.5f, quarter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion r = BoneAnimation::Slerp(c.q1, c.q2, c.a);
        ASSERT_FALSE(std::isnan(r.x) || std::isnan(r.w));
        EXPECT_NEAR(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w), 1, 1e-4f);
        ExpectSameRotation(r, c.expected);
    }
}

TEST(BoneAnimationTest, ToStringWritesEachKeyInTheGeneralTextForm) {
    // The values are sums of powers of two, so floats hold them exactly and the text has no
    // rounding tail. The smallest is 2 to the power -16, small enough to switch the output to the
    // exponent form with a two-digit exponent.
    BoneAnimation keys;
    keys.Init(2, 1);
    keys.SetKey(0, {0.5f, -2, 0}, Quaternion(0, 0, 0, 1), {1, 1, 1});
    keys.SetKey(1, {0.25f, 3, 0.0000152587890625f}, Quaternion(0, 1, 0, 0), {2, 0.125f, 1});
    EXPECT_EQ(keys.ToString(),
              "KeyFrameCount: 2\n"
              "KeyFrame[0]\n--Position: (0.5, -2, 0)\n--Rotation: (0, 0, 0, 1)\n--Scale: (1, 1, 1)\n"
              "KeyFrame[1]\n--Position: (0.25, 3, 1.52587890625E-05)\n--Rotation: (0, 1, 0, 0)\n--Scale: (2, 0.125, 1)\n");

    AnimationController controller = ControllerOf({-1});
    // Swapped in before Initialize, because that is when the clip resolves its indices to records;
    // a later swap would leave the clip pointing at the old one.
    controller.bone_animations[0] = std::make_shared<BoneAnimation>(keys);
    controller.Initialize();
    EXPECT_EQ(controller.animations[0]->ToString(controller), "Idle\n[b0], group index: 0\n" + keys.ToString() + "\n");
    // A clip without a name prints a placeholder, and with no bone indices nothing follows it.
    Animation unnamed;
    EXPECT_EQ(unnamed.ToString(controller), "NULL_NAME\n");
}

class BoneSceneTest : public engine::testing::SceneFixture {};

// The expected value is built with matrices, independently of SetRelative: the bone's world
// transform is taken into the other transform's space, then split back into position, rotation and
// scale.
TEST_F(BoneSceneTest, SetRelativeStoresTheBoneInTheOtherTransformsSpace) {
    auto* space = engine::GameObject::Create("space");
    space->transform().SetLocalPosition({1, 2, 3});
    space->transform().SetLocalRotation(Quaternion::Euler({10, 40, 0}));
    space->transform().SetLocalScale({2, 2, 2});
    auto* holder = engine::GameObject::Create("holder");
    holder->transform().SetLocalPosition({-4, 0, 1});
    holder->transform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
    holder->transform().SetLocalScale({1, 3, 1});
    auto* bone = engine::GameObject::Create("bone");
    bone->transform().SetParent(&holder->transform());
    bone->transform().SetLocalPosition({0.5f, 1, 0});
    // A quarter turn about y keeps the bone's axes in line with the holder's uneven scale, and the
    // other transform scales evenly. The combined matrix therefore has no shear, which the split
    // below depends on.
    bone->transform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));

    BoneAnimation keys;
    keys.Init(2, 1);
    keys.SetRelative(bone->transform(), space->transform(), 1);

    const auto& t = bone->transform();
    const glm::mat4 world = glm::translate(glm::mat4(1), t.position().glm()) * glm::mat4_cast(t.rotation().glm()) *
                            glm::scale(glm::mat4(1), t.lossyScale().glm());
    const glm::mat4 expected = glm::inverse(space->transform().localToWorldMatrix().m) * world;
    // glm stores matrices by column, so column 3 is the translation, and the lengths of the first
    // three columns are the scale. The holder's (1, 3, 1) seen from a space scaled by 2 gives
    // (0.5, 1.5, 0.5).
    ExpectNear(keys.BonePosition(1), Vector3(glm::vec3(expected[3])), 1e-3f);
    const Vector3 scale(glm::length(glm::vec3(expected[0])), glm::length(glm::vec3(expected[1])), glm::length(glm::vec3(expected[2])));
    ExpectNear(keys.BoneScale(1), scale, 1e-3f);
    // The scale is divided out first because quat_cast expects a pure rotation matrix.
    const glm::mat3 turn(glm::vec3(expected[0]) / scale.x, glm::vec3(expected[1]) / scale.y, glm::vec3(expected[2]) / scale.z);
    ExpectSameRotation(keys.BoneRotation(1), Quaternion(glm::quat_cast(turn)));
    // Writing key 1 must leave key 0 as Init made it, which catches a wrong offset into the
    // record.
    ExpectNear(keys.BonePosition(0), {0, 0, 0});

    // Set, unlike SetRelative, takes the transform's local values, so the holder's placement does
    // not show in the result.
    keys.Set(t, 0);
    ExpectNear(keys.BonePosition(0), {0.5f, 1, 0});
    ExpectSameRotation(keys.BoneRotation(0), Quaternion::Euler({0, 90, 0}));
}

TEST_F(BoneSceneTest, EachBoneTakesTheFirstLevelThatNamesItOrAnAncestor) {
    // root -> a -> b, root -> c; `stray` is no bone of the skeleton.
    auto* root = &engine::GameObject::Create("root")->transform();
    auto* a = &engine::GameObject::Create("a")->transform();
    auto* b = &engine::GameObject::Create("b")->transform();
    auto* c = &engine::GameObject::Create("c")->transform();
    auto* stray = &engine::GameObject::Create("stray")->transform();
    a->SetParent(root);
    b->SetParent(a);
    c->SetParent(root);
    // The levels come back in the order of this list, so the expected rows below read root, a, b,
    // c.
    const std::vector<engine::Transform*> skeleton = {root, a, b, c};
    auto* lods = engine::GameObject::Create("lods")->AddComponent<GPUSkeletonLODComponent>();
    ASSERT_EQ(lods->SkeletonLOD.size(), 5u);
    // By default the five entries stand for levels 0 to 4 in order.
    for (int level = 0; level < 5; ++level) EXPECT_EQ(lods->SkeletonLOD[static_cast<std::size_t>(level)].Lowest_Detail_LOD_For_Animation, level);

    struct Case {
        std::vector<std::vector<engine::Transform*>> levels;
        std::vector<int> expected;
    };
    // A bone that is not listed, and has no listed ancestor, falls to the last level, 4. In the
    // second row b takes 1 from its parent a, while c finds only root and takes 3. In the third b
    // is named itself and takes 0. Null entries are skipped, as the last row shows.
    const std::vector<Case> cases = {
        {{{}, {}, {}, {}, {}}, {4, 4, 4, 4}},
        {{{}, {a}, {}, {root}, {}}, {3, 1, 1, 3}},
        {{{b}, {a}, {}, {root}, {}}, {3, 1, 0, 3}},
        {{{nullptr}, {c, nullptr}, {root}, {}, {}}, {2, 2, 2, 1}},
    };
    for (const auto& k : cases) {
        for (int level = 0; level < 5; ++level) {
            const auto& listed = k.levels[static_cast<std::size_t>(level)];
            lods->SkeletonLOD[static_cast<std::size_t>(level)].Bones.assign(listed.begin(), listed.end());
        }
        // Filled beforehand to prove that a successful call clears the text left by an earlier
        // failure.
        std::string error = "stale";
        const auto levels = lods->VerifyAndRetrieveBoneLODS(skeleton, error);
        ASSERT_TRUE(levels);
        EXPECT_EQ(*levels, k.expected);
        EXPECT_TRUE(error.empty());
    }

    // A bone destroyed since it was listed names no level.
    auto* gone = &engine::GameObject::Create("gone")->transform();
    // The other levels still hold the lists of the last row, so the expected result is that row's
    // again. The destroyed entry must count as null rather than be followed or reported as a
    // stranger.
    lods->SkeletonLOD[0].Bones = {gone};
    engine::Object::DestroyImmediate(gone->gameObject());
    std::string error;
    const auto levels = lods->VerifyAndRetrieveBoneLODS(skeleton, error);
    ASSERT_TRUE(levels);
    EXPECT_EQ(*levels, (std::vector<int>{2, 2, 2, 1}));

    lods->SkeletonLOD[2].Bones = {stray};
    EXPECT_FALSE(lods->VerifyAndRetrieveBoneLODS(skeleton, error));
    EXPECT_EQ(error, "Error, the bone [stray] does not belong to the skeleton!");
    // The stray bone is still listed at level 2, yet the error is now about the length, so the
    // array's size is checked before its contents.
    lods->SkeletonLOD.pop_back();
    EXPECT_FALSE(lods->VerifyAndRetrieveBoneLODS(skeleton, error));
    EXPECT_EQ(error, "Error, the SkeletonLOD array from GPUSkeletonLODComponent MUST have a length equal to the number of LODS: [5]");
}

TEST(AnimationControllerAssetTest, AControllerReadAsContentEqualsOneBuiltInCode) {
    // Must run before FromJson, which has to find the type named in the text.
    AnimationControllerAsset::RegisterDataType();
    const auto asset = engine::DataAsset::FromJson("Hero", R"({"type": "AnimationController", "fields": {
        "animator_controller": "char/anims/Hero.controller", "name": "Hero",
        "bone_parents": [-1, 0, 1], "bone_names": ["b0", "b1", "b2"], "BoneLODLevels": [0, 0, 0],
        "bone_animations": [{"data": [1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
                            {"data": [1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
                            {"data": [1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}],
        "animations": [{"name": "Idle", "animations_indices": [0, 1, 2]}]}})");
    const auto read = std::dynamic_pointer_cast<AnimationControllerAsset>(asset);
    ASSERT_TRUE(read);
    AnimationController& loaded = *read->controller();
    AnimationController built = ControllerOf({-1, 0, 1});
    // Equality looks at the animator_controller path alone, so the fields are compared one by one
    // after it.
    EXPECT_TRUE(loaded == built);
    EXPECT_EQ(loaded.name, built.name);
    EXPECT_EQ(loaded.bone_parents, built.bone_parents);
    EXPECT_EQ(loaded.bone_names, built.bone_names);
    EXPECT_EQ(loaded.BoneLODLevels, built.BoneLODLevels);
    ASSERT_EQ(loaded.bone_animations.size(), built.bone_animations.size());
    for (std::size_t i = 0; i < built.bone_animations.size(); ++i) EXPECT_EQ(loaded.bone_animations[i]->data, built.bone_animations[i]->data);
    ASSERT_EQ(loaded.animations.size(), 1u);
    EXPECT_EQ(loaded.animations[0]->name, "Idle");
    EXPECT_EQ(loaded.animations[0]->animations_indices, built.animations[0]->animations_indices);
    // Reading content fills the fields but does not build the lookups; whoever loads a controller
    // still has to call Initialize.
    EXPECT_FALSE(loaded.IsIntialized());
    loaded.Initialize();
    built.Initialize();
    EXPECT_EQ(loaded.BoneChildren(), built.BoneChildren());
    EXPECT_EQ(loaded.BoneHierarchyDepth(), built.BoneHierarchyDepth());

    // Fields missing from the text keep their defaults. The levels stay unset instead of becoming
    // an empty list, so the error speaks of no levels and not of a wrong count.
    const auto bare = std::dynamic_pointer_cast<AnimationControllerAsset>(
        engine::DataAsset::FromJson("Bare", R"({"type": "AnimationController", "fields": {"bone_parents": [-1]}})"));
    ASSERT_TRUE(bare);
    ExpectError([&] { bare->controller()->Initialize(); }, "Error, no bone LODS found");
}

}  // namespace
}  // namespace GPUAnimation
