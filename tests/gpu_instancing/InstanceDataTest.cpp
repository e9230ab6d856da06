// The instance record: its starting state, the range checks and bit packing of every packed
// property (each keeping the bits it does not own), SetPath, and the bone record that refuses
// every property access.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/InstanceData.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;

// SetPath and the Path constructor need nothing from a clock but Ticks(), so a test can pick the
// exact tick that ends up in the record.
struct Clock {
    std::uint64_t ticks = 0;
    std::uint64_t Ticks() const { return ticks; }
};

class InstanceDataTest : public ::testing::Test {
protected:
    // gtest calls this before it destroys the fixture, so material, type and record still exist
    // while the registry is reset.
    void TearDown() override { engine::Shader::ResetRegistry(); }
    // Members are initialised in the order they are declared: type uses material, and record keeps
    // the address of type. Changing the order would hand over members that are not built yet.
    const std::shared_ptr<engine::Material> material = BaseMaterialLibrary::CreateDefault();
    MeshType type{BaseMeshLibrary::CreateDefault(), material, 9, MeshTypeData(45, 9, material), engine::ShadowCastingMode::On, true};
    InstanceData<InstanceProperties> record{type, true};
};

TEST_F(InstanceDataTest, ANewRecordFlagsEverythingAndStartsOpaqueWhiteAtSpeedOne) {
    EXPECT_FLOAT_EQ(record.radius(), 1.0f);
    // The radius of 1 in twentieths, with no flag bit set above it.
    EXPECT_EQ(record.data1, 20);
    EXPECT_EQ(record.parentID, -1);
    // All bits set, so the first upload of a new record carries every field.
    EXPECT_EQ(record.DirtyFlags, -1);
    EXPECT_EQ(record.groupID, 9);
    EXPECT_EQ(record.mesh_type(), &type);
    EXPECT_EQ(record.scale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(record.rotation.w, 1);
    EXPECT_TRUE(record.HasProperties());
    EXPECT_EQ(record.props_color32(), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(record.props_tiling(), (engine::Vector2{1, 1}));
    EXPECT_FLOAT_EQ(record.props_AnimationSpeed(), 1.0f);
    // The top byte holds the animation speed in tenths: 0x0A is 10, a speed of 1.0. Path speed and
    // animation flags start at zero.
    EXPECT_EQ(record.props_extra(), 0x0A000000);

    const InstanceData<GPUInstanceManager::DefaultInstanceProperties> crowd(type, false);
    EXPECT_FALSE(crowd.HasProperties());
    EXPECT_EQ(crowd.props.color, 0) << "a record without properties keeps a zero block";

    // The group follows the mesh type: null gives group 0, and setting the type again brings back
    // its 9.
    record.set_mesh_type(nullptr);
    EXPECT_EQ(record.groupID, 0);
    record.set_mesh_type(&type);
    EXPECT_EQ(record.groupID, 9);
}

TEST_F(InstanceDataTest, TheRadiusIsTwentiethsInTheLowSixteenBits) {
    record.set_Invisible(true);
    record.set_DisabledBoneAnimation(true);
    // Taken once, before the loop, so each radius written is checked against the same flag bits.
    const std::int32_t flags = record.data1 & ~0xFFFF;
    struct Case {
        float radius;
        std::int32_t stored;
        float readBack;
    };
    // The stored value is the radius times 20, cut off and not rounded: 0.07 * 20 = 1.4 is stored
    // as 1 and reads back as 0.05. The largest radius, 3275, gives 65500, which still fits in 16
    // bits. NaN is stored as 0.
    for (const Case& c : std::vector<Case>{{3275, 65500, 3275}, {0, 0, 0}, {0.07f, 1, 0.05f}, {2.5f, 50, 2.5f}, {std::nanf(""), 0, 0}}) {
        record.set_radius(c.radius);
        EXPECT_EQ(record.data1 & 0xFFFF, c.stored) << c.radius;
        EXPECT_FLOAT_EQ(record.radius(), c.readBack) << c.radius;
        EXPECT_EQ(record.data1 & ~0xFFFF, flags) << "the flag bits stay";
    }
    record.set_radius(1);
    // The limit applies to the radius itself: 3275.01 is refused although 65500 would fit after
    // truncation. Both refusals come before the write, so the radius of 1 survives.
    ExpectError([&] { record.set_radius(3275.01f); }, "Error, input radius is too large");
    ExpectError([&] { record.set_radius(-0.5f); }, "Error, negative radius not allowed");
    EXPECT_FLOAT_EQ(record.radius(), 1.0f);
    EXPECT_TRUE(record.Invisible());
    EXPECT_FALSE(record.IsBone());
    EXPECT_TRUE(record.DisabledBoneAnimation());
    EXPECT_EQ(record.data1, 20 | 1 << 24 | 1 << 28);
}

TEST_F(InstanceDataTest, BoneFieldsShareTheSecondWordWithoutDisturbingEachOther) {
    record.set_BoneType(0xBEEF);
    record.set_BoneLOD(4);
    // The index takes the low byte, so -1 is accepted and reads back as 255, while 256 is refused
    // below.
    record.set_BoneIndex(-1);
    EXPECT_EQ(record.BoneIndex(), 255);
    EXPECT_EQ(record.BoneType(), 0xBEEF);
    EXPECT_EQ(record.BoneLOD(), 4);
    // Index in bits 0 to 7, type in bits 8 to 23 and LOD from bit 24: 04, BEEF and FF.
    EXPECT_EQ(record.data2, static_cast<std::int32_t>(0x04BEEFFF));
    record.set_BoneIndex(7);
    record.set_BoneType(65535);
    EXPECT_EQ(record.data2, static_cast<std::int32_t>(0x04FFFF07));

    struct Refused {
        std::function<void()> write;
        const char* message;
    };
    // One step outside each range: the type runs from 0 to 65535 and the LOD from 0 to 4.
    for (const Refused& r : std::vector<Refused>{{[&] { record.set_BoneIndex(256); }, "Error, input bone index is too big"},
                                                 {[&] { record.set_BoneType(-1); }, "Error, bad value"},
                                                 {[&] { record.set_BoneType(65536); }, "Error, bad value"},
                                                 {[&] { record.set_BoneLOD(5); }, "Error, invalid lod level specified"},
                                                 {[&] { record.set_BoneLOD(-1); }, "Error, invalid lod level specified"}})
        ExpectError(r.write, r.message);
    // The word still holds its earlier value, so a refused write leaves no partial change.
    EXPECT_EQ(record.data2, static_cast<std::int32_t>(0x04FFFF07));
}

TEST_F(InstanceDataTest, SpeedsArePackedTenthsAndLeaveTheOtherBitsOfExtra) {
    record.set_props_AnimationPlayOnce(true);
    record.set_props_IsTextureAnimation(true);
    record.set_props_AnimationCulling(true);
    struct Animation {
        float speed, readBack;
        std::uint32_t raw;
    };
    // The speed is kept in one byte of tenths, so 25.5 is the largest that reads back as given.
    // Larger values wrap instead of being refused: 30 is 300 tenths, 300 - 256 = 44, which reads
    // back as 4.4.
    for (const Animation& a : std::vector<Animation>{{2.5f, 2.5f, 25}, {25.5f, 25.5f, 255}, {30, 4.4f, 44}, {std::nanf(""), 0, 0}}) {
        // Written before the animation speed, so that the check below proves the later write
        // leaves it alone.
        record.set_props_pathSpeed(12.3f);
        record.set_props_AnimationSpeed(a.speed);
        EXPECT_FLOAT_EQ(record.props_AnimationSpeed(), a.readBack) << a.speed;
        EXPECT_EQ(record.props_AnimationSpeedRaw(), a.raw);
        EXPECT_EQ(record.props_pathSpeedRaw(), 123u) << "the path speed stays";
        EXPECT_EQ(record.props_extra() & 0xFF, 0b10110) << "the animation flags stay";
    }
    record.set_props_AnimationSpeed(2.5f);
    struct PathSpeed {
        float speed;
        std::uint32_t raw;
    };
    // Path speed is in tenths as well and is cut off: 0.25 is 2.5 tenths and is stored as 2. The
    // limit of 1000 gives 10000, so this field needs more than a byte.
    for (const PathSpeed& p : std::vector<PathSpeed>{{1000, 10000}, {0, 0}, {0.25f, 2}, {std::nanf(""), 0}}) {
        record.set_props_pathSpeed(p.speed);
        EXPECT_EQ(record.props_pathSpeedRaw(), p.raw) << p.speed;
        EXPECT_EQ(record.props_AnimationSpeedRaw(), 25u) << "the animation speed stays";
        EXPECT_EQ(record.props_extra() & 0xFF, 0b10110);
    }
    // The comma operator writes first and then yields the value read back.
    EXPECT_FLOAT_EQ((record.set_props_pathSpeed(1000), record.props_pathSpeed()), 1000);
    for (const float refused : {1000.5f, -0.1f})
        ExpectError([&] { record.set_props_pathSpeed(refused); }, "Error, speed must be betweem 0 and 1000!");
    EXPECT_EQ(record.props_pathSpeedRaw(), 10000u);
    record.set_props_IsTextureAnimation(false);
    // Clearing one flag takes away just its own bit, 0b100, and the other two stay.
    EXPECT_EQ(record.props_extra() & 0xFF, 0b10010);
}

TEST_F(InstanceDataTest, AnimationSecondsAreTicksKeptToThirtyTwoBits) {
    struct Case {
        float seconds;
        std::uint32_t ticks;
    };
    // A second is 10,000 ticks, and the count is kept modulo 2^32. 500,000 seconds are
    // 5,000,000,000 ticks, less 4,294,967,296 leaves 705,032,704. One tick below zero becomes
    // 0xFFFFFFFF. NaN and infinity give 0.
    for (const Case& c : std::vector<Case>{{1.5f, 15000}, {0, 0}, {-0.0001f, 0xFFFFFFFF}, {500000, 705032704}, {std::nanf(""), 0}, {INFINITY, 0}}) {
        record.set_props_AnimationSeconds(c.seconds);
        EXPECT_EQ(record.props_instanceTicks(), c.ticks) << c.seconds;
    }
    record.set_props_instanceTicks(25000);
    EXPECT_FLOAT_EQ(record.props_AnimationSeconds(), 2.5f);
}

TEST_F(InstanceDataTest, TheColorWordHoldsRedInTheTopByte) {
    record.set_props_color32({1, 2, 3, 4});
    EXPECT_EQ(record.props_color(), 0x01020304);
    EXPECT_EQ(record.props_color32(), (engine::Color32{1, 2, 3, 4}));
    // A red of 255 sets the sign bit of the word, so reading the bytes back must not let the sign
    // spread into the result.
    record.set_props_color(static_cast<std::int32_t>(0xFF800102));
    EXPECT_EQ(record.props_color32(), (engine::Color32{255, 128, 1, 2}));
}

TEST_F(InstanceDataTest, PathFieldsAreWrittenOnlyBySetPath) {
    // A path is described by several fields that have to agree, so the single setters throw and
    // leave the record as it was.
    EXPECT_THROW(record.set_props_pathID(3), NotImplementedError);
    EXPECT_THROW(record.set_props_pathInstanceTicks(3), NotImplementedError);
    EXPECT_THROW(record.set_props_pathStartTick(3), NotImplementedError);
    EXPECT_EQ(record.props_pathID(), 0);

    Path path(3, PathFlags{}, 10, 0.5f);
    path.path_id = 5;
    // One flag is set beforehand to show that SetPath adds its flags to those already waiting and
    // does not replace them.
    record.DirtyFlags = DirtyFlag::Position;
    record.SetPath(path, Clock{777}, 2, 2.5f);
    EXPECT_EQ(record.props_pathID(), 5);
    EXPECT_EQ(record.props_pathStartTick(), 777u);
    EXPECT_EQ(record.props_pathInstanceTicks(), 2500u);
    // The speed argument of 2 goes through the same tenths as set_props_pathSpeed.
    EXPECT_EQ(record.props_pathSpeedRaw(), 20u);
    EXPECT_EQ(record.DirtyFlags, DirtyFlag::Position | 0x26000);
    // 155648 is 0x26000, the three bits added above. The number is spelled out so that a
    // renumbered flag fails here.
    EXPECT_EQ(DirtyFlag::props_Extra | DirtyFlag::props_PathID | DirtyFlag::props_pathInstanceTicks, 155648);
}

TEST_F(InstanceDataTest, SetPathChecksEverythingBeforeWriting) {
    Path path(3, PathFlags{}, 10, 0.5f);
    path.path_id = 5;
    struct Refused {
        float completion, start, speed;
        const char* message;
    };
    // The start time must be at least 0 and below the completion time, so 10 of 10 is refused.
    // With a completion time of 0 and a start of 0 both rules are broken and the completion
    // message appears, so that check comes first.
    for (const Refused& r : std::vector<Refused>{{10, 10, 1, "Error, invalid start time"},
                                                 {10, -1, 1, "Error, invalid start time"},
                                                 {0, 0, 1, "Error, path completion time must be positive, non-zero number"},
                                                 {0.005f, 0, 1, "Error, path completion time must be positive, non-zero number"},
                                                 {-2, 0, 1, "Error, path completion time must be positive, non-zero number"},
                                                 {10, 1, 1000.5f, "Error, speed must be betweem 0 and 1000!"}}) {
        // Building the path is not what fails: a bad completion time is accepted here and refused
        // by SetPath.
        Path p(3, PathFlags{}, r.completion, 0.5f);
        p.path_id = 5;
        // Cleared for each case, so a flag raised before the refusal would show. The last case
        // matters most: its path and times are good, and the bad speed must still stop everything.
        record.DirtyFlags = 0;
        ExpectError([&] { record.SetPath(p, Clock{9}, r.speed, r.start); }, r.message);
        EXPECT_EQ(record.props_pathID(), 0) << r.message;
        EXPECT_EQ(record.props_pathStartTick(), 0u);
        EXPECT_EQ(record.DirtyFlags, 0);
    }
    // 0.01 is accepted where 0.005 was refused, and the start of 0 is still valid because it is
    // below the completion time.
    record.SetPath(Path(3, PathFlags{}, 0.01f, 0), Clock{}, 1, 0.0f);
    EXPECT_EQ(record.props_pathInstanceTicks(), 0u) << "one hundredth is the shortest path";
}

TEST_F(InstanceDataTest, AConstantMotionPathTakesAnyStartTimeAsZero) {
    // With use_constants the completion time is 0, which SetPath refuses for an ordinary path.
    // Here neither that nor a start of -5 or 1e9 is refused, and the start is stored as 0.
    Path constant(4, Clock{12345}, PathFlags{.use_constants = true}, 0, 0);
    constant.path_id = 2;
    for (const float start : {-5.0f, 0.0f, 1e9f}) {
        record.SetPath(constant, Clock{1}, 3, start);
        EXPECT_EQ(record.props_pathInstanceTicks(), 0u) << start;
        EXPECT_EQ(record.props_pathID(), 2);
    }
}

TEST_F(InstanceDataTest, ABoneRecordRefusesEveryPropertyAccess) {
    InstanceData<BoneProperties> bone(type, false);
    // The bone flag and index live in the record's own words and not in the property block, so
    // these setters work on a bone.
    bone.set_IsBone(true);
    bone.set_BoneIndex(3);
    EXPECT_TRUE(bone.IsBone());
    // Asking for properties is refused by the constructor already, so no bone record with a
    // property block can be made.
    EXPECT_THROW(InstanceData<BoneProperties>(type, true), NotImplementedError);
    // Each accessor has to compile for BoneProperties and fail only when called. The lambdas hold
    // the calls back until the loop runs them one at a time.
    const std::vector<std::function<void()>> accesses = {
        [&] { bone.props_offset(); },          [&] { bone.set_props_offset({}); },
        [&] { bone.props_tiling(); },          [&] { bone.set_props_tiling({}); },
        [&] { bone.props_color(); },           [&] { bone.set_props_color(1); },
        [&] { bone.props_instanceTicks(); },   [&] { bone.set_props_instanceTicks(1); },
        [&] { bone.props_animationID(); },     [&] { bone.set_props_animationID(1); },
        [&] { bone.props_extra(); },           [&] { bone.set_props_extra(1); },
        [&] { bone.props_pad2(); },            [&] { bone.set_props_pad2(1); },
        [&] { bone.props_pathID(); },          [&] { bone.props_pathInstanceTicks(); },
        [&] { bone.props_pathStartTick(); },   [&] { bone.props_color32(); },
        [&] { bone.set_props_color32({}); },   [&] { bone.props_AnimationSpeed(); },
        [&] { bone.set_props_AnimationSpeed(1); }, [&] { bone.props_AnimationSpeedRaw(); },
        [&] { bone.props_AnimationSeconds(); }, [&] { bone.set_props_AnimationSeconds(1); },
        [&] { bone.props_IsTextureAnimation(); }, [&] { bone.set_props_IsTextureAnimation(true); },
        [&] { bone.props_AnimationPlayOnce(); }, [&] { bone.set_props_AnimationPlayOnce(true); },
        [&] { bone.props_AnimationCulling(); }, [&] { bone.set_props_AnimationCulling(true); },
        [&] { bone.props_pathSpeed(); },       [&] { bone.set_props_pathSpeed(1); },
        [&] { bone.props_pathSpeedRaw(); },
        [&] { bone.SetPath(Path(2, PathFlags{}, 1, 0), Clock{}, 1, 0.0f); },
    };
    // The number in the message is the position in the list above, read left to right from 0:
    // access 2 is the props_tiling getter.
    for (std::size_t i = 0; i < accesses.size(); ++i) EXPECT_THROW(accesses[i](), NotImplementedError) << "access " << i;
}

TEST_F(InstanceDataTest, RecordsAreIndependentValues) {
    // The property block is copied along with the record, so changes to the copy do not reach the
    // original. The mesh type is a shared pointer value: both records refer to the same type,
    // which has to outlive them.
    InstanceData<InstanceProperties> copy = record;
    copy.set_props_AnimationSpeed(5);
    copy.position = {1, 2, 3};
    EXPECT_FLOAT_EQ(record.props_AnimationSpeed(), 1);
    EXPECT_EQ(record.position, engine::Vector3{});
    EXPECT_EQ(copy.mesh_type(), record.mesh_type());
}

}  // namespace
}  // namespace GPUInstance
