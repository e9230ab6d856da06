// The records the GPU reads, byte for byte: each record filled with distinct values must give the
// bytes written here from the layout's offsets (32-bit little-endian words, no padding).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupTables.h"

namespace GPUInstance {
namespace {

// Prints the object's bytes in memory order, so 0x11223344 reads "44332211" on a little-endian
// machine. All sizeof(T) bytes are printed, so padding or an extra member would lengthen the
// string and fail the comparison. T must be trivially copyable for the memcpy to be valid.
template <typename T>
std::string Hex(const T& record) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &record, sizeof(T));
    std::string out;
    // Two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        out += digits;
    }
    return out;
}

// Words of the expected images, separated for reading.
std::string Words(std::initializer_list<const char*> words) {
    std::string out;
    for (const char* w : words) out += w;
    return out;
}

const engine::Vector3 kPosition{1, 2, 3};                  // 3f800000 40000000 40400000
const engine::Quaternion kRotation{0.5f, -0.5f, 0.25f, 1};  // 3f000000 bf000000 3e800000 3f800000
const engine::Vector3 kScale{4, 5, 6};                     // 40800000 40a00000 40c00000
// Adjacent literals join into one string of ten words, 40 bytes. Each word is the constant noted
// above with its bytes reversed: 1.0f is 3f800000 and appears as "0000803f".
const char* const kTransformWords =
    "0000803f" "00000040" "00004040"
    "0000003f" "000000bf" "0000803e" "0000803f"
    "00008040" "0000a040" "0000c040";

TEST(GpuRecordsTest, TheInstanceDeltaAndRecordHoldTheirWordsAtTheirOffsets) {
    instance_delta delta;
    delta.position = kPosition;
    delta.rotation = kRotation;
    delta.scale = kScale;
    delta.id = 0x11223344;
    delta.groupID = 0x0A0B;
    delta.data1 = 0x01020304;
    // A negative value shows that the word is stored in two's complement: -2 is fffffffe, printed
    // "feffffff".
    delta.parentID = -2;
    delta.propertyID = 0x55;
    delta.skeletonID = 0x66;
    delta.DirtyFlags = 0x26000;
    delta.data2 = 0x7F000001;
    // Ten transform words and eight more make 72 bytes, the stride the upload kernel's delta
    // buffer has.
    EXPECT_EQ(Hex(delta), Words({kTransformWords, "44332211", "0b0a0000", "04030201", "feffffff", "55000000",
                                 "66000000", "00600200", "0100007f"}));

    // The stored record lacks the delta's id and DirtyFlags, which leaves 16 words or 64 bytes.
    // The fields after the gap move up, so each layout needs its own image.
    instance_data record;
    record.position = kPosition;
    record.rotation = kRotation;
    record.scale = kScale;
    record.groupID = 0x0A0B;
    record.data1 = 0x01020304;
    record.parentID = -2;
    record.propertyID = 0x55;
    record.skeletonID = 0x66;
    record.data2 = 0x7F000001;
    EXPECT_EQ(Hex(record), Words({kTransformWords, "0b0a0000", "04030201", "feffffff", "55000000", "66000000", "0100007f"}));
}

TEST(GpuRecordsTest, ThePropertyDeltaAndRecordHoldTheirWordsAtTheirOffsets) {
    instance_properties_delta delta;
    delta.offset = {0.5f, 0.25f};
    delta.tiling = {2, 4};
    delta.instance_id = 0x11;
    delta.color = 0x01020304;
    delta.instanceTicks = 0xDEADBEEF;
    delta.animationID = 0x22;
    delta.pathID = 0x33;
    delta.extra = 0x0A002710;
    delta.propertyID = 0x44;
    delta.DirtyFlags = -1;
    delta.pathInstanceTicks = 2500;
    delta.pad2 = 0x55;
    // Offset comes before tiling, each as x and then y. Both records start with these four words.
    const char* const texture = "0000003f" "0000803e" "00000040" "00008040";
    // 14 words, 56 bytes. 2500 is 0x9c4 and so reads "c4090000".
    EXPECT_EQ(Hex(delta), Words({texture, "11000000", "04030201", "efbeadde", "22000000", "33000000", "1027000a",
                                 "44000000", "ffffffff", "c4090000", "55000000"}));

    // Without propertyID and DirtyFlags the record is 12 words, 48 bytes, and pathInstanceTicks
    // follows extra directly.
    instance_properties record;
    record.offset = {0.5f, 0.25f};
    record.tiling = {2, 4};
    record.instance_id = 0x11;
    record.color = 0x01020304;
    record.instanceTicks = 0xDEADBEEF;
    record.animationID = 0x22;
    record.pathID = 0x33;
    record.extra = 0x0A002710;
    record.pathInstanceTicks = 2500;
    record.pad2 = 0x55;
    EXPECT_EQ(Hex(record), Words({texture, "11000000", "04030201", "efbeadde", "22000000", "33000000", "1027000a",
                                  "c4090000", "55000000"}));
}

TEST(GpuRecordsTest, TheSmallRecordsAndTheDrawArgumentsHoldTheirWords) {
    // Aggregate initialisation fills members in declaration order, so reordering the members of
    // one of these structs changes its image and fails here.
    EXPECT_EQ(Hex(hierarchy_delta{3, 2, 0x100, 1}), "03000000" "02000000" "00010000" "01000000");
    EXPECT_EQ(Hex(IndirectIDDelta{7, -1}), "07000000" "ffffffff");
    EXPECT_EQ(Hex(DrawArguments{36, 0, 6, 24, 0}), "24000000" "00000000" "06000000" "18000000" "00000000");
}

TEST(GpuRecordsTest, ABoneMatrixIsStoredRowByRow) {
    engine::Matrix4x4 matrix;
    // The engine matrix is indexed by column first, while the values count along the rows: row 0
    // holds 1 to 4, so m[1][0] is 2. The record must therefore transpose; a plain copy of the
    // engine's memory would start 1, 5, 9.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) matrix.m[column][row] = static_cast<float>(row * 4 + column + 1);
    EXPECT_EQ(Hex(GPUInstanceBoneMatrix4x4(matrix)),
              Words({"0000803f", "00000040", "00004040", "00008040", "0000a040", "0000c040", "0000e040", "00000041",
                     "00001041", "00002041", "00003041", "00004041", "00005041", "00006041", "00007041", "00008041"}));
    std::array<float, 16> rows{};
    for (int i = 0; i < 16; ++i) rows[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
    // Sixteen floats are taken as already being in row order and are not transposed, so both ways
    // of building give the same record.
    EXPECT_EQ(GPUInstanceBoneMatrix4x4(rows), GPUInstanceBoneMatrix4x4(matrix)) << "sixteen floats in row order";
    EXPECT_EQ(static_cast<engine::Matrix4x4>(GPUInstanceBoneMatrix4x4(matrix)), matrix) << "and back";
    const auto moved = GPUInstanceBoneMatrix4x4(engine::Matrix4x4::TRS({5, 6, 7}, engine::Quaternion::identity(), {1, 1, 1}));
    // Row by row, the translation is the last element of the first three rows, at 3, 7 and 11, and
    // 15 is the corner.
    EXPECT_EQ((std::vector<float>{moved.m[3], moved.m[7], moved.m[11], moved.m[15]}), (std::vector<float>{5, 6, 7, 1}))
        << "the translation ends each row";
}

TEST(GpuRecordsTest, ABoneWeightCopiesTheEngineWeightInOrder) {
    const engine::BoneWeight weight{3, 1, 4, 1, 0.5f, 0.25f, 0.125f, 0.125f};
    const BoneWeight copy(weight);
    EXPECT_EQ((std::vector<int>{copy.b0, copy.b1, copy.b2, copy.b3}), (std::vector<int>{3, 1, 4, 1}));
    // These fractions are exact in binary, so comparing them with plain equality is sound.
    EXPECT_EQ((std::vector<float>{copy.w0, copy.w1, copy.w2, copy.w3}), (std::vector<float>{0.5f, 0.25f, 0.125f, 0.125f}));
}

TEST(GpuRecordsTest, DeltasAreKnownByTheirIdAndGroupInTheLowSixteenBits) {
    instance_delta a, b;
    a.id = b.id = 9;
    // The ids agree while the positions differ, so equality and hash must leave the position out.
    // Equal deltas need equal hashes, or the set below could keep both.
    a.groupID = 0x12345;
    b.position = {1, 1, 1};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<instance_delta>{}(a), std::hash<instance_delta>{}(b));
    EXPECT_EQ(a.GetID(), 9);
    EXPECT_EQ(a.GetGroupID(), 0x2345);
    std::unordered_set<instance_delta> byId = {a, b};
    // Inserting an equal delta keeps the element already there. Code that wants the newer delta in
    // such a set has to remove the old one first.
    EXPECT_EQ(byId.size(), 1u);

    instance_properties_delta p;
    p.propertyID = 4;
    p.instance_id = 8;
    // The identity of a property delta is its propertyID and not its instance_id, hence the two
    // different values. It carries no group of its own and reports 1.
    EXPECT_EQ(p.GetID(), 4);
    EXPECT_EQ(p.GetGroupID(), 1);
    static_assert(InstanceMeshDelta<instance_delta> && InstanceMeshDelta<instance_properties_delta>);
}

}  // namespace
}  // namespace GPUInstance
