// The executor's upload pass: each kernel takes only the flagged fields of a delta, writes where
// the placement rules put it, and leaves alone every delta at or beyond the pass's count.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/ExecutorFixture.h"
#include "gpu_instancing/GpuRecords.h"

namespace GPUInstance {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace F = DirtyFlag;

// Seeds a destination buffer and a delta buffer, runs one kernel by name and compares what it left
// behind with a result worked out on the CPU. The fixture supplies the whole path: Put and PutAll
// fill buffers, program holds the count parameters, Run dispatches a kernel with a number of
// threads, and At and Read fetch the outcome. Buffers and parameters must be set before Run and
// keep their contents between runs, so several tests build a second pass on the state of the
// first. Before and Change give the old and the new instance record, and ExpectRecord compares
// whole records, so an unflagged field that moved fails as surely as a flagged one that did not.
class UploadKernelsTest : public checks::ExecutorFixture {};

// The old contents of a slot. Every field differs from the value Change gives it, so a skipped or
// a stray write cannot compare equal by chance.
instance_data Before() {
    instance_data r;
    r.position = {1, 2, 3};
    r.rotation = {0, 0, 0, 1};
    r.scale = {1, 1, 1};
    r.groupID = 7;
    r.data1 = 20;
    r.parentID = 4;
    r.propertyID = 9;
    r.skeletonID = 2;
    r.data2 = 0x0101;
    return r;
}

// Fills the whole payload whatever the flags say, so the unflagged fields carry values that must
// not reach the table. The id picks the slot; it is not itself a field of the stored record.
instance_delta Change(std::int32_t id, std::int32_t flags) {
    instance_delta d;
    d.position = {10, 20, 30};
    d.rotation = {0, 1, 0, 0};
    d.scale = {2, 3, 4};
    d.id = id;
    d.groupID = 11;
    // A low value together with bit 24, so the comparison covers the upper part of the word as
    // well as 40.
    d.data1 = 40 | 1 << 24;
    d.parentID = 6;
    d.propertyID = 12;
    d.skeletonID = 4;
    d.data2 = 0x0302;
    d.DirtyFlags = flags;
    return d;
}

// EXPECT rather than ASSERT lets one run report all the wrong fields of a record, with the case
// named by why.
void ExpectRecord(const instance_data& got, const instance_data& want, const char* why) {
    EXPECT_EQ(got.position, want.position) << why;
    EXPECT_EQ(got.rotation, want.rotation) << why;
    EXPECT_EQ(got.scale, want.scale) << why;
    EXPECT_EQ(got.groupID, want.groupID) << why;
    EXPECT_EQ(got.data1, want.data1) << why;
    EXPECT_EQ(got.parentID, want.parentID) << why;
    EXPECT_EQ(got.propertyID, want.propertyID) << why;
    EXPECT_EQ(got.skeletonID, want.skeletonID) << why;
    EXPECT_EQ(got.data2, want.data2) << why;
}

TEST_F(UploadKernelsTest, AnInstanceDeltaChangesOnlyItsFlaggedFieldsAndADeletionClearsTheSlot) {
    // Source of the expected values. Its flags play no part, because the apply functions read only
    // the payload, which Change makes the same for any flags.
    const instance_delta full = Change(5, F::All);
    struct Case {
        std::int32_t flags;
        const char* why;
        // Makes on the CPU the change that the kernel should make for these flags. The lambdas
        // capture nothing, so they convert to a plain function pointer.
        void (*apply)(instance_data&, const instance_delta&);
    };
    // The first four rows cover the nine fields of the record, each field in one row. The last row
    // sets only flags that belong to property records, so the instance must come through
    // unchanged.
    const std::vector<Case> cases{
        {F::Position, "position", [](instance_data& r, const instance_delta& d) { r.position = d.position; }},
        {F::Rotation | F::Scale, "rotation and scale",
         [](instance_data& r, const instance_delta& d) { r.rotation = d.rotation, r.scale = d.scale; }},
        {F::GroupID | F::Data1 | F::ParentID, "group, data1, parent",
         [](instance_data& r, const instance_delta& d) { r.groupID = d.groupID, r.data1 = d.data1, r.parentID = d.parentID; }},
        {F::propertyID | F::SkeletonID | F::data2, "property, skeleton, data2",
         [](instance_data& r, const instance_delta& d) { r.propertyID = d.propertyID, r.skeletonID = d.skeletonID, r.data2 = d.data2; }},
        {F::props_Color | F::props_PathID, "property flags only", [](instance_data&, const instance_delta&) {}},
    };
    program->SetInt("DELTA_COUNT", 1);
    for (const Case& c : cases) {
        // Restores the slot for each case; otherwise a field written by an earlier case would
        // already hold the new value and hide a missing write.
        Put("transformBuffer", 5, Before());
        Put("deltaBuffer", 0, Change(5, c.flags));
        ASSERT_TRUE(Run("UpdateBuffers", 1));
        instance_data want = Before();
        c.apply(want, full);
        ExpectRecord(At<instance_data>("transformBuffer", 5), want, c.why);
    }

    Put("transformBuffer", 5, Before());
    // Only the id and the flags are set. The slot must end equal to a default instance_data, with
    // nothing of Before left in it. DELTA_COUNT is still 1 from above.
    instance_delta deletion;
    deletion.id = 5;
    deletion.DirtyFlags = F::All;
    Put("deltaBuffer", 0, deletion);
    ASSERT_TRUE(Run("UpdateBuffers", 1));
    ExpectRecord(At<instance_data>("transformBuffer", 5), instance_data{}, "deletion");
}

TEST_F(UploadKernelsTest, UpdateBuffersClearsEveryGroupsInstanceCountAndNoDeltaAtOrBeyondItsCount) {
    // A non-zero fill tells a word that was cleared from one that was never touched.
    for (std::int64_t word = 0; word < maxMeshTypes * kIndirectArgCountPerGroup; ++word) Put<std::uint32_t>("argsBuffer", word, 7);
    for (std::int32_t id : {1, 2, 3}) Put("transformBuffer", id, Before());
    // All three ids are valid, so with a count of 2 it is only the position in the buffer that
    // keeps the delta for id 3 out.
    PutAll<instance_delta>("deltaBuffer", 0, {Change(1, F::Position), Change(2, F::Position), Change(3, F::Position)});
    // These take places 3 to 5 and stay beyond the count in the first run; they come into play
    // when it rises to 6.
    PutAll<instance_delta>("deltaBuffer", 3, {Change(0, F::All), Change(64, F::All), Change(-3, F::All)});
    program->SetInt("DELTA_COUNT", 2);
    ASSERT_TRUE(Run("UpdateBuffers", 2));
    EXPECT_EQ(At<instance_data>("transformBuffer", 2).position, Vector3(10, 20, 30));
    EXPECT_EQ(At<instance_data>("transformBuffer", 3).position, Vector3(1, 2, 3)) << "the third delta lies beyond the count";
    for (std::int64_t g = 0; g < maxMeshTypes; ++g) {
        // A group has five argument words and word 1 is its instance count. For group 2 that means
        // word 11 is zeroed while words 10 and 14, the first and last of its block, keep their 7.
        ASSERT_EQ(At<std::uint32_t>("argsBuffer", 5 * g + 1), 0u) << "group " << g;
        ASSERT_EQ(At<std::uint32_t>("argsBuffer", 5 * g), 7u) << "group " << g;
        ASSERT_EQ(At<std::uint32_t>("argsBuffer", 5 * g + 4), 7u) << "group " << g;
    }

    // Now the three bad ids are within the count. Run must still succeed, and had id 0 been
    // accepted, slot 0 would hold 10, 20, 30.
    program->SetInt("DELTA_COUNT", 6);
    ASSERT_TRUE(Run("UpdateBuffers", 6)) << "ids 0, past the table and negative are dropped";
    EXPECT_EQ(At<instance_data>("transformBuffer", 0).position, Vector3()) << "slot 0 stays empty";
}

TEST_F(UploadKernelsTest, IndirectIdDeltasFillTheirSlotsBelowTheirCount) {
    struct Case {
        const char* kernel;
        const char* list;
        const char* deltas;
        const char* count;
    };
    // The instance list and the property list follow the same rules, so both kernels get identical
    // data and expectations.
    for (const Case& c : {Case{"IndirectIDUpdate", "indirectInstanceIDBuffer", "indirectInstanceIDDeltaBuffer", "INDIRECT_ID_DELTA_COUNT"},
                          Case{"IndirectPropertyIDUpdate", "indirectPropertyIDBuffer", "indirectPropertyIDDeltaBuffer",
                               "INDIRECT_PROPERTY_ID_DELTA_COUNT"}}) {
        // A delta is the value first, then the slot: {9, 3} writes 9 into slot 3. The fourth and
        // fifth wait beyond the first count of 3.
        PutAll<IndirectIDDelta>(c.deltas, 0, {{5, 0}, {9, 3}, {0, 1}, {8, 2}, {7, 999}});
        // Slot 1 starts occupied, so the delta {0, 1} has something to erase: a value of 0 is
        // written like any other, not skipped.
        Put<std::int32_t>(c.list, 1, 4);
        program->SetInt(c.count, 3);
        ASSERT_TRUE(Run(c.kernel, 3));
        EXPECT_EQ(Read<std::int32_t>(c.list, 0, 4), (std::vector<std::int32_t>{5, 0, 0, 9})) << c.kernel;
        // The larger count lets in {8, 2}, which fills slot 2, and {7, 999}, whose slot does not
        // exist.
        program->SetInt(c.count, 5);
        ASSERT_TRUE(Run(c.kernel, 5)) << "a slot past the list is dropped";
        EXPECT_EQ(At<std::int32_t>(c.list, 2), 8) << c.kernel;
    }
}

TEST_F(UploadKernelsTest, AHierarchyRecordIsAppliedOnceAndMarkedSpent) {
    // The table is one run of perDepth slots for each depth, so slot s of depth d lies at d *
    // perDepth + s.
    const int perDepth = caps.instancesPerDepth;
    // The fields are slot, depth, id and dirty: {3, 1, 6, 1} puts id 6 in slot 3 of depth 1. The
    // third record has dirty 0 and must be ignored, and the last one writes id 0 to empty a slot.
    PutAll<hierarchy_delta>("hierarchyDeltaBuffer", 0, {{0, 0, 5, 1}, {3, 1, 6, 1}, {2, 2, 7, 0}, {1, 0, 0, 1}});
    Put<std::int32_t>("hierarchyDepthBuffer", 1, 9);
    ASSERT_TRUE(Run("UpdateHierarchy", 4));
    EXPECT_EQ(At<std::int32_t>("hierarchyDepthBuffer", 0), 5);
    EXPECT_EQ(At<std::int32_t>("hierarchyDepthBuffer", perDepth + 3), 6);
    EXPECT_EQ(At<std::int32_t>("hierarchyDepthBuffer", 2 * perDepth + 2), 0) << "a spent record";
    EXPECT_EQ(At<std::int32_t>("hierarchyDepthBuffer", 1), 0) << "a slot emptied";
    // The kernel writes back into its own input, so a record left in the buffer is not applied a
    // second time.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At<hierarchy_delta>("hierarchyDeltaBuffer", i).dirty, 0);

    // A later pass with one record leaves the spare threads' old records alone.
    Put<std::int32_t>("hierarchyDepthBuffer", perDepth + 3, 8);
    // Only record 0 is replaced. Records 1 to 3 remain from the first pass with dirty at 0.
    Put<hierarchy_delta>("hierarchyDeltaBuffer", 0, {0, 0, 4, 1});
    ASSERT_TRUE(Run("UpdateHierarchy", 1));
    EXPECT_EQ(At<std::int32_t>("hierarchyDepthBuffer", 0), 4);
    // Applying the old record 1 again would have turned this 8 back into 6.
    EXPECT_EQ(At<std::int32_t>("hierarchyDepthBuffer", perDepth + 3), 8);
}

TEST_F(UploadKernelsTest, BindPosesLandInTheirGroupsBlockAndCancelledOrUncountedEntriesDoNot) {
    // An entry is one float for the group, then 16 floats for each of kBones matrices.
    const int stride = 16 * kBones + 1;
    // Element e of bone b gets base + 16 * b + e, so a value read back tells which entry, bone and
    // element it came from.
    const auto entry = [&](int at, float group, float base) {
        Put<float>("groupBindPosesDeltaBuffer", at * stride, group);
        for (int f = 0; f < 16 * kBones; ++f) Put<float>("groupBindPosesDeltaBuffer", at * stride + 1 + f, base + static_cast<float>(f));
    };
    // The group travels as a float whose whole part counts: 3.1 goes to group 3, while 0.1 gives 0
    // and is written nowhere.
    entry(0, 3.1f, 100);
    entry(1, 0.1f, 200);  // cancelled
    entry(2, 1.1f, 300);
    entry(3, 2.1f, 400);  // beyond the count
    program->SetInt("BIND_POSE_DELTA_COUNT", 3);
    ASSERT_TRUE(Run("UpdateGroupBindPosesBuffer", 3));
    using Matrix = GPUInstanceBoneMatrix4x4;
    // Groups are numbered from 1, so group 3 starts at matrix 2 * kBones. Bone 1 begins 16 floats
    // into the entry, hence 100 + 16; the last element of bone 0 is 100 + 15.
    EXPECT_EQ(At<Matrix>("groupBindPosesBuffer", (3 - 1) * kBones + 1).m[0], 116.0f) << "group 3, bone 1";
    EXPECT_EQ(At<Matrix>("groupBindPosesBuffer", (3 - 1) * kBones).m[15], 115.0f);
    EXPECT_EQ(At<Matrix>("groupBindPosesBuffer", 0).m[0], 300.0f) << "group 1 from matrix 0";
    EXPECT_EQ(At<Matrix>("groupBindPosesBuffer", (2 - 1) * kBones).m[0], 0.0f) << "the entry beyond the count";
}

TEST_F(UploadKernelsTest, APropertyDeltaChangesOnlyItsFlaggedFieldsAndANewPathStartRestartsThePathClock) {
    // No field is zero and none matches the delta below, so a kept, a replaced and a cleared field
    // can all be told apart.
    instance_properties before;
    before.offset = {1, 1};
    before.tiling = {2, 2};
    before.instance_id = 3;
    before.color = 4;
    before.instanceTicks = 5;
    before.animationID = 6;
    before.pathID = 7;
    before.extra = 8;
    before.pathInstanceTicks = 9;
    before.pad2 = 10;
    instance_properties_delta d;
    d.offset = {-1, -1};
    d.tiling = {-2, -2};
    d.instance_id = 13;
    d.color = 14;
    d.instanceTicks = 15;
    d.animationID = 16;
    d.pathID = 17;
    d.extra = 18;
    // This picks the record to change. It is separate from instance_id, which is an ordinary
    // stored field.
    d.propertyID = 2;
    d.pathInstanceTicks = 19;
    d.pad2 = 20;
    struct Case {
        std::int32_t flags;
        const char* why;
        void (*apply)(instance_properties&, const instance_properties_delta&);
    };
    // In the row for a new path start, pad2 must become 0, which is neither the 10 in the record
    // nor the 20 in the delta. Only its own flag, in the next row, copies the delta's value.
    const std::vector<Case> cases{
        {F::props_Offset | F::props_Tiling, "texture",
         [](instance_properties& r, const instance_properties_delta& c) { r.offset = c.offset, r.tiling = c.tiling; }},
        {F::props_InstanceId | F::props_Color, "owner and colour",
         [](instance_properties& r, const instance_properties_delta& c) { r.instance_id = c.instance_id, r.color = c.color; }},
        {F::props_InstanceTicks | F::props_AnimationID | F::props_Extra, "animation",
         [](instance_properties& r, const instance_properties_delta& c) {
             r.instanceTicks = c.instanceTicks, r.animationID = c.animationID, r.extra = c.extra;
         }},
        {F::props_PathID | F::props_pathInstanceTicks, "a new path start",
         [](instance_properties& r, const instance_properties_delta& c) { r.pathID = c.pathID, r.pathInstanceTicks = c.pathInstanceTicks, r.pad2 = 0; }},
        {F::props_pad2, "the free word", [](instance_properties& r, const instance_properties_delta& c) { r.pad2 = c.pad2; }},
        {F::Position | F::ParentID, "instance flags only", [](instance_properties&, const instance_properties_delta&) {}},
    };
    program->SetInt("PROPERTY_DELTA_COUNT", 1);
    for (const Case& c : cases) {
        Put("propertyBuffer", 2, before);
        // The payload stays the same through all cases; only the flags change, so apply can read
        // its expected values from d itself.
        d.DirtyFlags = c.flags;
        Put("propertyDeltaBuffer", 0, d);
        ASSERT_TRUE(Run("UpdatePropertyBuffers", 1));
        instance_properties want = before;
        c.apply(want, d);
        const auto got = At<instance_properties>("propertyBuffer", 2);
        EXPECT_EQ(got.offset, want.offset) << c.why;
        EXPECT_EQ(got.tiling, want.tiling) << c.why;
        EXPECT_EQ(got.instance_id, want.instance_id) << c.why;
        EXPECT_EQ(got.color, want.color) << c.why;
        EXPECT_EQ(got.instanceTicks, want.instanceTicks) << c.why;
        EXPECT_EQ(got.animationID, want.animationID) << c.why;
        EXPECT_EQ(got.pathID, want.pathID) << c.why;
        EXPECT_EQ(got.extra, want.extra) << c.why;
        EXPECT_EQ(got.pathInstanceTicks, want.pathInstanceTicks) << c.why;
        EXPECT_EQ(got.pad2, want.pad2) << c.why;
    }

    instance_properties_delta deletion;
    deletion.propertyID = 2;
    deletion.DirtyFlags = F::All;
    // PROPERTY_DELTA_COUNT is still 1, so the deletion is the one record this pass takes. The last
    // case left color 4 and pad2 10 in the table, and both must go to 0.
    PutAll<instance_properties_delta>("propertyDeltaBuffer", 0, {deletion, d});
    ASSERT_TRUE(Run("UpdatePropertyBuffers", 1));
    EXPECT_EQ(At<instance_properties>("propertyBuffer", 2).color, 0) << "a deletion clears the record";
    EXPECT_EQ(At<instance_properties>("propertyBuffer", 2).pad2, 0);
}

TEST_F(UploadKernelsTest, APathRecordGoesToRecordIdMinusOneAndRecordsBeyondTheCountStayOut) {
    const int stride = caps.pathFloatStride;
    // Float f of record j holds 100 * (j + 1) + f, so record 1 runs from 200 and its origin shows
    // in the value.
    for (int j = 0; j < 3; ++j)
        for (int f = 0; f < stride; ++f) Put<float>("pathsDeltaBuffer", j * stride + f, static_cast<float>(100 * (j + 1) + f));
    // The ids lie in a buffer parallel to the records and are out of order: record 0 is path 2,
    // record 1 is path 1 and record 2 is path 5.
    PutAll<std::int32_t>("pathsDeltaIDBuffer", 0, {2, 1, 5});
    program->SetInt("PATH_DELTA_COUNT", 2);
    ASSERT_TRUE(Run("UpdatePathsBuffer", 2));
    EXPECT_EQ(Read<float>("pathsBuffer", stride, 2), (std::vector<float>{100, 101})) << "path 2 at record 1";
    // The last float of path 2 shows that the record is copied over its full stride, not just at
    // its start.
    EXPECT_EQ(At<float>("pathsBuffer", 2 * stride - 1), static_cast<float>(100 + stride - 1));
    EXPECT_EQ(Read<float>("pathsBuffer", 0, 2), (std::vector<float>{200, 201})) << "path 1 at record 0";
    EXPECT_EQ(At<float>("pathsBuffer", 4 * stride), 0.0f) << "path 5 lies beyond the count";
}

}  // namespace
}  // namespace GPUInstance
