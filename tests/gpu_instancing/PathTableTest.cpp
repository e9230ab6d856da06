// Paths and the path table: the completion-time rules, the packed up direction, the float record
// of each path, merging of changes within one batch, and uploads in batches of MaxDeltaCount, read
// back from the frame record of the command buffer they were recorded into.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;
using engine::Vector3;

// A clock whose time the test sets by hand. Path reads it through Ticks(), at 10000 ticks to the
// second.
struct Clock {
    std::uint64_t ticks = 0;
    std::uint64_t Ticks() const { return ticks; }
};

// A packed direction is an integer carried in a float. As a float, 0xFF00 is a denormal near
// 9e-41, so the tests compare bits rather than values.
std::uint32_t BitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// The weight 0.25 set here is what the tests later find in the third float of a record.
Path MakePath(int length, float seconds = 10, PathFlags flags = {}) { return Path(length, flags, seconds, 0.25f); }

TEST(PathTest, CompletionTimeIsKeptInHundredthsAndRangeChecked) {
    Path path = MakePath(2);
    // A refused time must leave the former one in place. NaN compares false with every bound, so a
    // check that merely looks for values outside the range would let it through.
    for (const float refused : {0.01f, 0.0f, -1.0f, 10000.5f, std::nanf("")}) {
        ExpectError([&] { path.SetPathCompletionTime(refused); },
                    "Error invalid path completion time specified. Try a shorter or longer completion time please.");
        EXPECT_FLOAT_EQ(path.PathCompletionTime(), 10) << refused;
    }
    struct Case {
        float seconds;
        float raw;
        std::uint32_t ticks;
    };
    // The raw value is in hundredths of a second and one hundredth is 100 ticks: 1.5 s gives 150
    // and 15000 ticks. The smallest time tried is 0.02 s, as 0.01 s is already refused.
    for (const Case& c : std::vector<Case>{{0.02f, 2, 200}, {1.5f, 150, 15000}, {10000, 1000000, 100000000}}) {
        path.SetPathCompletionTime(c.seconds);
        EXPECT_FLOAT_EQ(path.RawPathCompletionTime(), c.raw);
        EXPECT_FLOAT_EQ(path.PathCompletionTime(), c.seconds);
        EXPECT_EQ(path.PathCompletionTicks(), c.ticks) << c.seconds;
    }
    // The constructor does not refuse what SetPathCompletionTime refuses; such a path ends up with
    // 0 ticks, so code that divides by the ticks has to expect zero.
    EXPECT_EQ(MakePath(2, 0.005f).PathCompletionTicks(), 0u) << "under one hundredth";
    EXPECT_EQ(MakePath(2, -3).PathCompletionTicks(), 0u);
}

TEST(PathTest, EachFlagIsOneBitAndTheLengthCarriesAFraction) {
    // The flag fields fill the bits from the lowest up, so the one false field clears bit 1: 32 +
    // 16 + 8 + 4 + 1 = 61. The added 0.1 lets a cut to integer give 61 and 3 even if the float
    // comes out slightly low.
    const Path all = Path(3, PathFlags{true, false, true, true, true, true}, 1, 0.5f);
    EXPECT_EQ(all.flags, 0b111101);
    EXPECT_FLOAT_EQ(all.Flags2Float(), 61.1f);
    EXPECT_EQ(all.Length(), 3);
    EXPECT_FLOAT_EQ(all.LengthFloat(), 3.1f);
    EXPECT_FLOAT_EQ(all.AvgWeight, 0.5f);
    EXPECT_FALSE(all.Initialized());

    Path path = MakePath(2);
    // Clearing one flag must leave the others, so just the camera bit remains.
    path.set_smoothing(true);
    path.set_look_at_camera(true);
    path.set_smoothing(false);
    EXPECT_EQ(path.flags, 1 << Path::kLookAtCamera);
    EXPECT_TRUE(path.look_at_camera());
    EXPECT_FALSE(path.smoothing());
    path.SetLength(7);
    EXPECT_EQ(path.Length(), 7);
}

TEST(PathTest, AConstantMotionPathTakesTheClockAndNeedsFourPoints) {
    const Clock clock{25000};
    // With a clock, the raw time holds plain seconds: 25000 ticks are 2.5, not 250. Without one,
    // the given 99 s are kept in hundredths as usual, 9900.
    const Path constant(4, clock, PathFlags{.use_constants = true}, 99, 0);
    EXPECT_TRUE(constant.use_constants());
    EXPECT_FLOAT_EQ(constant.RawPathCompletionTime(), 2.5f) << "the clock's seconds replace the path time";
    EXPECT_FLOAT_EQ(Path(4, PathFlags{.use_constants = true}, 99, 0).RawPathCompletionTime(), 9900) << "no clock given";
    ExpectError([&] { Path(3, clock, PathFlags{.use_constants = true}, 1, 0); }, "Error, must have 4 points for use_constants=True");

    Path three = MakePath(3);
    // A caller that catches this error holds a changed path: the constant motion flag is on and
    // its time is the clock's.
    ExpectError([&] { three.SetUseConstants(true, clock); }, "Error, must have 4 points for use_constants=True");
    EXPECT_TRUE(three.use_constants()) << "the flag and the time were written before the check";
    EXPECT_FLOAT_EQ(three.RawPathCompletionTime(), 2.5f);
    // Switching constant motion off ignores the clock and does not bring the former time back.
    three.SetUseConstants(false, Clock{1});
    EXPECT_FALSE(three.use_constants());
    EXPECT_FLOAT_EQ(three.RawPathCompletionTime(), 2.5f);
}

TEST(PathingTest, DirectionsPackIntoBytesWithSignBits) {
    struct Case {
        Vector3 direction;
        std::uint32_t bits;
    };
    // From the top, bits 26, 25 and 24 are the signs of z, y and x, followed by one byte each for
    // the sizes of x, y and z. For (0.6, -0.8, 0): 0.6 * 255 = 153 = 0x99, 0.8 * 255 = 204 = 0xCC,
    // and the y sign adds 0x02000000.
    for (const Case& c : std::vector<Case>{{{0, 1, 0}, 0xFF00},
                                           {{-1, 0, 0}, 0x01FF0000},
                                           {{0, -1, 0}, 0x0200FF00},
                                           {{0, 0, -1}, 0x040000FF},
                                           {{0.6f, -0.8f, 0}, 0x0299CC00},
                                           {{0, 0, 0}, 0}}) {
        EXPECT_EQ(Pathing::PackDirectionBits(c.direction), c.bits) << c.direction.x << ", " << c.direction.y << ", " << c.direction.z;
        EXPECT_EQ(BitsOf(Pathing::PackDirection(c.direction)), c.bits);
        const Vector3 back = Pathing::UnpackDirection(std::bit_cast<float>(c.bits));
        // One byte step is 1/255, so that is the precision a round trip may lose. The axes below
        // come back exactly, because 255/255 is 1.
        EXPECT_NEAR(back.x, c.direction.x, 1.0f / 255);
        EXPECT_NEAR(back.y, c.direction.y, 1.0f / 255);
        EXPECT_NEAR(back.z, c.direction.z, 1.0f / 255);
    }
    for (const Vector3 axis : {Vector3{-1, 0, 0}, Vector3{0, -1, 0}, Vector3{0, 0, 1}})
        EXPECT_EQ(Pathing::UnpackDirection(Pathing::PackDirection(axis)), axis);
    // Unclamped, 1.5 * 255 would need nine bits and spill into the sign bit of x. Components above
    // 1 therefore stop at 255, and NaN packs as 0.
    EXPECT_EQ(Pathing::PackDirectionBits({1.5f, std::nanf(""), 0}), 0x00FF0000u) << "bytes stay in their field";
}

// One batch as the frame record shows its two uploads.
struct Upload {
    // The two arrays run in parallel: ids[r] names the path whose floats start at r times the
    // stride in records.
    std::vector<std::int32_t> ids;
    std::vector<float> records;
};

class PathTableTest : public ::testing::Test {
protected:
    static constexpr int kPoints = 4;
    // At most 64 records go out in one upload. Four points give a stride of 4 + 5 * 4 = 24 floats.
    InstanceMeshPropertyPaths table{kPoints, 64};
    // Every coordinate differs, so a value written to the wrong place in a record shows up.
    std::vector<Vector3> points = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    std::vector<float> times = {0, 0.25f, 0.5f, 1};
    std::vector<Vector3> ups = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};

    std::vector<Upload> uploads;
    // Must stay below the table, since members are initialized in the order of their declaration
    // and this size comes from the table's stride.
    std::shared_ptr<engine::ComputeBuffer> deltas =
        std::make_shared<engine::ComputeBuffer>(64 * table.PathFloatStride(), static_cast<int>(sizeof(float)));
    std::shared_ptr<engine::ComputeBuffer> deltaIds = std::make_shared<engine::ComputeBuffer>(64, static_cast<int>(sizeof(std::int32_t)));

    // The frame record is shared by the whole process; left in place, its entries would be seen by
    // the next test.
    void TearDown() override { engine::Graphics::ClearFrame(); }

    // Records the next batch, runs it and reads what went to each buffer from the frame record.
    int Drain() {
        engine::CommandBuffer cmd("paths");
        const int n = table.UpdateComputeBuffers(deltas, deltaIds, cmd);
        // Clearing between recording and execution leaves this batch as the sole content of the
        // frame record.
        engine::Graphics::ClearFrame();
        engine::Graphics::ExecuteCommandBuffer(cmd);
        Upload upload;
        int seen = 0;
        for (const engine::FrameEntry& entry : engine::Graphics::frame()) {
            if (entry.kind != engine::FrameEntryKind::Compute) continue;
            const engine::ComputeCommand& command = entry.compute().command;
            EXPECT_EQ(command.kind, engine::ComputeCommandKind::SetBufferData);
            EXPECT_EQ(command.element, 0);
            ++seen;
            // The buffer tells the two uploads apart, so their order does not matter.
            if (command.buffer == deltaIds) upload.ids = command.DataAs<std::int32_t>();
            if (command.buffer == deltas) upload.records = command.DataAs<float>();
        }
        // An empty queue must record no command at all, not an upload of length zero. These checks
        // are EXPECT because the ASSERT macros return without a value and cannot be used in a
        // function that returns int.
        EXPECT_EQ(seen, n > 0 ? 2 : 0);
        if (n > 0) {
            EXPECT_EQ(upload.ids.size(), static_cast<std::size_t>(n));
            EXPECT_EQ(deltaIds->GetData<std::int32_t>(0, n), upload.ids) << "the ids reached their buffer";
            EXPECT_EQ(deltas->GetData<float>(0, n * table.PathFloatStride()), upload.records);
            // Empty batches are not stored, so uploads.back() stays the last real upload and the
            // size shows whether something was sent.
            uploads.push_back(std::move(upload));
        }
        return n;
    }
    // Allocation writes the new id into the path and queues its record. The usual length 3 is one
    // less than the table's 4 points, so records also contain a point past the length.
    Path Allocated(int length = 3) {
        Path path = MakePath(length);
        table.AllocateNewPath(path, points, times, ups, 0);
        return path;
    }
    // Float `i` of record `r` of the last upload.
    float At(int r, int i) const { return uploads.back().records[static_cast<std::size_t>(r * table.PathFloatStride() + i)]; }
};

TEST_F(PathTableTest, TheStrideFollowsThePointCountFromTwoToSixtyFour) {
    // The stride is 4 header floats plus 5 for each point: 4 + 5 * 2 = 14 and 4 + 5 * 64 = 324.
    EXPECT_EQ(InstanceMeshPropertyPaths(2, 64).PathFloatStride(), 14);
    EXPECT_EQ(InstanceMeshPropertyPaths(64, 64).PathFloatStride(), 324);
    for (const int refused : {1, 65, 0})
        ExpectError([&] { InstanceMeshPropertyPaths(refused, 64); },
                    "Error invalid path size specified. Path must be between 2 and 64 points!");
}

TEST_F(PathTableTest, ARecordCarriesTheHeaderThePointsAndNullPointsBeyondTheLength) {
    const Path path = Allocated(3);
    EXPECT_EQ(path.path_id, 1);
    EXPECT_EQ(table.NumPathAllocated(), 1);
    ASSERT_EQ(Drain(), 1);
    ASSERT_EQ(uploads.back().ids, std::vector<std::int32_t>{1});
    ASSERT_EQ(uploads.back().records.size(), 24u);
    // The header is the flags, the completion time in hundredths, the average weight and the
    // length. With no flag set, the first float is just the added 0.1.
    EXPECT_FLOAT_EQ(At(0, 0), 0.1f);
    EXPECT_FLOAT_EQ(At(0, 1), 1000);
    EXPECT_FLOAT_EQ(At(0, 2), 0.25f);
    EXPECT_FLOAT_EQ(At(0, 3), 3.1f);
    for (int k = 0; k < 3; ++k) {
        // A point takes five floats: x, y, z, its time and its packed up. Point 2 thus starts at 4
        // + 5 * 2 = 14.
        const int p = 4 + 5 * k;
        EXPECT_EQ((Vector3{At(0, p), At(0, p + 1), At(0, p + 2)}), points[k]) << k;
        EXPECT_EQ(At(0, p + 3), times[k]) << k;
        EXPECT_EQ(BitsOf(At(0, p + 4)), Pathing::PackDirectionBits(ups[k])) << k;
    }
    EXPECT_EQ((Vector3{At(0, 19), At(0, 20), At(0, 21)}), Vector3{}) << "point 3 lies past the length";
    // A point past the length gets time 1 and the up (0, 1, 0), not whatever the arrays hold
    // there: times[3] and ups[3] exist but are not used.
    EXPECT_EQ(At(0, 22), 1.0f);
    EXPECT_EQ(BitsOf(At(0, 23)), 0xFF00u);
}

TEST_F(PathTableTest, PointsStartAtTheStartIndex) {
    Path path = MakePath(2);
    // The start index applies to the arrays, not to the record: points[2] lands in the first place
    // at float 4, and points[3] in the second at float 9.
    table.AllocateNewPath(path, points, times, ups, 2);
    Drain();
    EXPECT_EQ((Vector3{At(0, 4), At(0, 5), At(0, 6)}), points[2]);
    EXPECT_EQ((Vector3{At(0, 9), At(0, 10), At(0, 11)}), points[3]);
    EXPECT_EQ(At(0, 12), 1.0f);
}

TEST_F(PathTableTest, TwoUpdatesInOneBatchLeaveOneRecordWithTheLastState) {
    Path path = Allocated();
    // The allocation above already queued this path, so the update must rewrite that waiting
    // record instead of adding a second one.
    points[0] = {-5, -5, -5};
    path.AvgWeight = 0.75f;
    table.UpdatePath(path, points, times, ups, 0);
    EXPECT_EQ(table.CurrentDeltaCount(), 1);
    ASSERT_EQ(Drain(), 1);
    EXPECT_FLOAT_EQ(At(0, 2), 0.75f);
    EXPECT_EQ(At(0, 4), -5);
    EXPECT_EQ(Drain(), 0);
    // After the upload the former record is gone. The path must not be taken as still waiting, or
    // this change would be lost.
    table.UpdatePath(path, points, times, ups, 0);
    EXPECT_EQ(Drain(), 1) << "a new batch queues the path again";
}

TEST_F(PathTableTest, AHundredRecordsGoSixtyFourThenThirtySixAndTheBatchMovesOnlyThen) {
    std::vector<Path> paths;
    for (int i = 0; i < 100; ++i) paths.push_back(Allocated());
    // The count is what the next upload will carry, so it stops at 64 while 100 records wait.
    EXPECT_EQ(table.CurrentDeltaCount(), 64);
    ASSERT_EQ(Drain(), 64);
    EXPECT_EQ(uploads.back().ids.front(), 1);
    EXPECT_EQ(uploads.back().ids.back(), 64);
    EXPECT_EQ(table.CurrentDeltaCount(), 36);

    // Still the same batch: a change to a path waiting in it rewrites its record.
    paths[80].AvgWeight = 9;
    // Ids start at 1, so paths[80] has id 81. Its record was slot 80, but the first 64 have left,
    // so it now sits in slot 16. The update has to find it there.
    table.UpdatePath(paths[80], points, times, ups, 0);
    ASSERT_EQ(Drain(), 36);
    EXPECT_EQ(uploads.back().ids.front(), 65);
    EXPECT_EQ(uploads.back().ids.back(), 100);
    EXPECT_EQ(uploads.back().records.size(), 36u * table.PathFloatStride());
    EXPECT_FLOAT_EQ(At(80 - 64, 2), 9);

    EXPECT_EQ(Drain(), 0);
    // The queue ran empty, so a new batch has begun and the same path is queued afresh.
    table.UpdatePath(paths[80], points, times, ups, 0);
    ASSERT_EQ(Drain(), 1);
    EXPECT_EQ(uploads.back().ids, std::vector<std::int32_t>{81});
}

TEST_F(PathTableTest, DeletedDrawnAgainAndUpdatedInOneBatchLeavesOneRecord) {
    Path path = Allocated();
    Drain();
    // The deletion queues a record for id 1 and frees the id at once, so the next path can draw it
    // while that record still waits.
    table.DeletePath(path);
    EXPECT_EQ(path.path_id, 0);
    EXPECT_EQ(table.NumPathAllocated(), 0);
    Path again = MakePath(3);
    again.path_id = table.AllocateNewPathID();
    EXPECT_EQ(again.path_id, 1);
    again.AvgWeight = 0.5f;
    table.UpdatePath(again, points, times, ups, 0);
    ASSERT_EQ(Drain(), 1);
    EXPECT_EQ(uploads.back().ids, std::vector<std::int32_t>{1});
    EXPECT_FLOAT_EQ(At(0, 2), 0.5f) << "the update overwrote the deletion's record";
    EXPECT_EQ((Vector3{At(0, 4), At(0, 5), At(0, 6)}), points[0]);
}

TEST_F(PathTableTest, ADeletedPathSendsPointsAtTheOriginWithItsHeader) {
    Path path = Allocated(3);
    // The table is not told about this change. The flag still appears in the record, because the
    // deletion takes its header from the path passed in.
    path.set_loop(true);
    Drain();
    table.DeletePath(path);
    ASSERT_EQ(Drain(), 1);
    EXPECT_FLOAT_EQ(At(0, 0), 1.1f);
    EXPECT_FLOAT_EQ(At(0, 3), 3.1f);
    for (int k = 0; k < kPoints; ++k) {
        const int p = 4 + 5 * k;
        EXPECT_EQ((Vector3{At(0, p), At(0, p + 1), At(0, p + 2)}), Vector3{}) << k;
        // Points within the length get time 0, and the one past it keeps the usual 1.
        EXPECT_EQ(At(0, p + 3), k < 3 ? 0.0f : 1.0f) << k;
        EXPECT_EQ(BitsOf(At(0, p + 4)), 0xFF00u) << k;
    }
    EXPECT_EQ(table.PathIDs().InstanceCount(), 0);
}

TEST_F(PathTableTest, UpdatesAndDeletionsOfUnknownIdsAreRefusedAndQueueNothing) {
    Path first = Allocated();
    Path second = Allocated();
    Drain();
    // Copied before the deletion, because DeletePath sets the id of its argument to 0. The copy
    // still carries the freed id 2.
    const Path stale = second;
    table.DeletePath(second);
    Drain();
    const std::size_t before = uploads.size();

    ExpectError([&] { table.UpdatePath(stale, points, times, ups, 0); }, "Error, input path id does not exist!");
    Path staleCopy = stale;
    ExpectError([&] { table.DeletePath(staleCopy); }, "Error, input path id does not exist!");
    EXPECT_EQ(staleCopy.path_id, 2);
    // Two different refusals: id 2 was handed out and freed, so it does not exist, while 3 was not
    // handed out yet and 0 means no id, so both are invalid.
    Path beyond = MakePath(3);
    beyond.path_id = 3;
    ExpectError([&] { table.UpdatePath(beyond, points, times, ups, 0); }, "Error, input an invalid path id");
    ExpectError([&] { table.DeletePath(beyond); }, "Error, input an invalid path id");
    ExpectError([&] { table.UpdatePath(MakePath(3), points, times, ups, 0); }, "Error, input an invalid path id");
    ExpectError([&] { table.UpdatePath(first, points, {}, ups, 0); }, "Error, required parameters path_up and path_t");
    Path unallocated = MakePath(3);
    ExpectError([&] { table.AllocateNewPath(unallocated, points, times, {}, 0); }, "Error, required parameters path_up and path_t");
    // The arrays are checked before an id is drawn, so a refused allocation uses none up.
    EXPECT_EQ(unallocated.path_id, 0);

    // Start 2 with length 3 would read index 4 of four entries; below, two times are too few for
    // three points. Neither may leave a half-written record in the queue, which the zero count
    // afterwards confirms.
    EXPECT_THROW(table.UpdatePath(first, points, times, ups, 2), std::out_of_range) << "points 2 to 4 of four";
    EXPECT_THROW(table.UpdatePath(first, points, std::vector<float>{0, 1}, ups, 0), std::out_of_range);
    EXPECT_EQ(table.CurrentDeltaCount(), 0);
    EXPECT_EQ(Drain(), 0);
    EXPECT_EQ(uploads.size(), before);
    EXPECT_EQ(table.NumPathAllocated(), 1);
}

TEST_F(PathTableTest, AConstantMotionPathNeedsNoTimesOrUps) {
    Path constant(4, PathFlags{.use_constants = true}, 1, 0);
    // Other paths are refused without times or ups. A constant motion path may leave both out, and
    // its record is then filled with defaults.
    table.AllocateNewPath(constant, points, {}, {}, 0);
    ASSERT_EQ(Drain(), 1);
    EXPECT_EQ(At(0, 4 + 3), 0.0f) << "no time array: time 0";
    EXPECT_EQ(BitsOf(At(0, 4 + 4)), 0xFF00u) << "no up array: up (0, 1, 0)";
}

}  // namespace
}  // namespace GPUInstance
