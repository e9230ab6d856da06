// The delta queues: merging of changes within a batch, uploads in slices with the batch moving
// only once drained, the live-id list and its upload records, per-group counts that follow
// liveness, refusals that queue nothing, a seeded run whose every upload is replayed from the
// device's frame record into mirrors of the GPU tables, and the bind-pose queue.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/DeviceUploads.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupBindPosesDeltaBuffer.h"
#include "gpu_instancing/InstanceMeshDeltaBuffer.h"

namespace GPUInstance {
namespace {

using checks::DeviceUploads;
using checks::ExpectError;
using Queue = InstanceMeshDeltaBuffer<instance_delta>;

// Shared by the refusal test and the seeded run. The queue raises it when a deletion names an id
// that is not live, including one that has already been deleted.
constexpr const char* kNotLive = "Error, index is not initialized for remove instance id indirect id";

// Fields other than id, group and flags keep their defaults. The group is written even when flags
// lacks GroupID: for an id that is not yet live the queue counts the instance in that group, while
// for a live id it ignores the group unless the flag is set.
instance_delta Change(int id, std::int32_t flags, int group = 1) {
    instance_delta delta{};
    delta.id = id;
    delta.groupID = group;
    delta.DirtyFlags = flags;
    return delta;
}
// All flags over default fields make the record reset the instance's whole row when it is applied.
// Its own group is 0, so the group whose count must drop travels separately, as the last argument
// of UpdateInstance.
instance_delta Deletion(int id) { return Change(id, DirtyFlag::All, 0); }

// A queue with its two GPU buffers; each call uploads one slice through a command buffer run on
// the device and answers what the frame record shows.
struct Device {
    // Must stay declared before the two buffers: members are initialised in declaration order, and
    // both buffers take their size from queue.MaxDeltaCount().
    Queue queue;
    std::shared_ptr<engine::ComputeBuffer> deltas =
        std::make_shared<engine::ComputeBuffer>(queue.MaxDeltaCount(), instance_delta::kByteStride);
    std::shared_ptr<engine::ComputeBuffer> indirect =
        std::make_shared<engine::ComputeBuffer>(queue.MaxDeltaCount(), IndirectIDDelta::kByteStride);

    // The first two parameters are swapped on the way to the queue: Device(128, 512) builds
    // queue(512, 128, ...), so 128 limits a slice and 512 is the starting capacity. The final true
    // turns on the counts per group.
    explicit Device(int maxDeltaCount = 128, int capacity = 64, int groups = 16) : queue(capacity, maxDeltaCount, groups, true) {}

    // A fresh command buffer for each call keeps the records of one slice apart from those of the
    // next. An empty result means nothing was pending, which the draining loops use as their end
    // condition.
    std::vector<instance_delta> UploadDeltas() {
        engine::CommandBuffer cmd("deltas");
        const int n = queue.UpdateComputeBuffer(deltas, cmd);
        auto records = DeviceUploads(cmd).To<instance_delta>(deltas);
        EXPECT_EQ(static_cast<int>(records.size()), n);
        return records;
    }
    // Drains separately from the deltas: uploading all deltas leaves these slot records pending
    // until this is called.
    std::vector<IndirectIDDelta> UploadIndirect() {
        engine::CommandBuffer cmd("indirect ids");
        const int n = queue.UpdateIndirectIDComputeBuffer(indirect, cmd);
        auto records = DeviceUploads(cmd).To<IndirectIDDelta>(indirect);
        EXPECT_EQ(static_cast<int>(records.size()), n);
        return records;
    }
    // Reads the CPU list in slot order, whether or not the slots have been uploaded yet, so tests
    // can compare it with what the device received.
    std::vector<int> LiveIDs() const {
        std::vector<int> ids;
        const auto& list = queue.IndirectIDBuffer().LiveList();
        for (int k = 0; k < list.Count(); ++k) ids.push_back(list[k].instance_id);
        return ids;
    }
};

TEST(DeltaQueueTest, ChangesOfOneIdMergeWithinABatchAndNotAcrossIt) {
    Device device;
    instance_delta first = Change(7, DirtyFlag::Position);
    first.position = {1, 2, 3};
    instance_delta second = Change(7, DirtyFlag::Rotation);
    second.rotation = {0, 0.6f, 0, 0.8f};
    device.queue.UpdateInstance(first, false, 0);
    device.queue.UpdateInstance(second, false, 0);
    EXPECT_EQ(device.queue.CurrentDeltaCount(), 1);
    const auto batch = device.UploadDeltas();
    ASSERT_EQ(batch.size(), 1u);
    // The flags of both changes are combined, Position and Rotation together giving 3, so neither
    // change is lost although one record remains.
    EXPECT_EQ(batch[0].DirtyFlags, 3);
    EXPECT_EQ(batch[0].rotation, second.rotation) << "the newest values";
    // The merged record takes all its values from the second change, so the {1, 2, 3} of the first
    // is replaced by the default position while its flag stays set. A caller must therefore pass
    // the instance's full current state with each change, not just the fields it flags.
    EXPECT_EQ(batch[0].position, second.position);

    // The earlier upload drained the batch, so id 7 gets a new record here that carries no
    // Rotation flag over from the old one.
    device.queue.UpdateInstance(first, false, 0);
    const auto next = device.UploadDeltas();
    ASSERT_EQ(next.size(), 1u) << "a new batch appends";
    EXPECT_EQ(next[0].DirtyFlags, DirtyFlag::Position);

    device.queue.UpdateInstance(Change(7, DirtyFlag::Scale), false, 0);
    device.queue.UpdateInstance(Deletion(7), true, 1);
    const auto deleted = device.UploadDeltas();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].DirtyFlags, DirtyFlag::All) << "a deletion merged over a change keeps All";
}

TEST(DeltaQueueTest, UploadsGoInSlicesAndTheBatchMovesOnlyOnceDrained) {
    // The queue can hold all 300 changes, but each upload takes at most 128, hence 128 + 128 + 44.
    Device device(128, 512);
    for (int id = 1; id <= 300; ++id) device.queue.UpdateInstance(Change(id, DirtyFlag::Position), false, 0);
    std::vector<int> uploaded;
    for (const std::size_t expected : {128u, 128u, 44u}) {
        // Read before each upload, so it still shows 1 ahead of the third slice. The counter moves
        // to 2 only when the last 44 records have gone.
        EXPECT_EQ(device.queue.FrameCount(), 1) << "the batch waits for the drain";
        const auto slice = device.UploadDeltas();
        EXPECT_EQ(slice.size(), expected);
        for (const auto& record : slice) uploaded.push_back(record.id);
    }
    EXPECT_EQ(device.queue.FrameCount(), 2);
    ASSERT_EQ(uploaded.size(), 300u);
    for (int k = 0; k < 300; ++k) ASSERT_EQ(uploaded[static_cast<std::size_t>(k)], k + 1) << "queue order";
    EXPECT_TRUE(device.UploadDeltas().empty());
    EXPECT_EQ(device.queue.FrameCount(), 3) << "an empty upload starts a new batch too";

    // All 300 slot records are still waiting here, because the uploads above drained the deltas
    // alone. The same limit of 128 cuts them into slices.
    std::vector<int> slices;
    while (device.queue.CurrentIndirectIDDeltaCount() > 0) slices.push_back(static_cast<int>(device.UploadIndirect().size()));
    EXPECT_EQ(slices, (std::vector<int>{128, 128, 44}));
    EXPECT_TRUE(device.UploadIndirect().empty());
    // Counts the live instances rather than pending records, so draining leaves it at 300.
    EXPECT_EQ(device.queue.IndirectBufferInstanceCount(), 300);
}

TEST(DeltaQueueTest, TheLiveListStaysDenseWithOneRecordPerSlotAndBatch) {
    Device device;
    for (const int id : {1, 2, 3}) device.queue.UpdateInstance(Change(id, DirtyFlag::Position), false, 0);
    device.queue.UpdateInstance(Deletion(1), true, 1);
    // Removing id 1 frees slot 0, and the last id, 3, moves into it. The list stays without gaps
    // but does not keep insertion order.
    EXPECT_EQ(device.LiveIDs(), (std::vector<int>{3, 2}));
    EXPECT_EQ(device.queue.IndirectBufferInstanceCount(), 2);
    // Each pair is {instance id, slot}. Three additions and one removal give three records: slot 0
    // is rewritten from 1 to 3, slot 1 keeps 2, and the vacated slot 2 is cleared to 0.
    EXPECT_EQ(device.UploadIndirect(), (std::vector<IndirectIDDelta>{{3, 0}, {2, 1}, {0, 2}}));
    device.UploadDeltas();

    // Adding after a removal in one batch reuses the freed slot's record.
    device.queue.UpdateInstance(Deletion(2), true, 1);
    // Deleting 2 clears slot 1 and adding 9 fills it again before any upload, so the pending
    // record for slot 1 is overwritten and the device sees just {9, 1}.
    device.queue.UpdateInstance(Change(9, DirtyFlag::Position), false, 0);
    EXPECT_EQ(device.LiveIDs(), (std::vector<int>{3, 9}));
    EXPECT_EQ(device.UploadIndirect(), (std::vector<IndirectIDDelta>{{9, 1}}));
    device.UploadDeltas();

    // A change of a live id queues nothing more for its slot.
    device.queue.UpdateInstance(Change(9, DirtyFlag::Scale), false, 0);
    EXPECT_EQ(device.queue.CurrentIndirectIDDeltaCount(), 0);
    device.UploadDeltas();

    Device single;
    single.queue.UpdateInstance(Change(4, DirtyFlag::Position), false, 0);
    single.UploadDeltas();
    single.UploadIndirect();
    // With one live id there is nothing to move into the gap, so the slot is simply cleared. Id 0
    // can mark an empty slot because the queue refuses it as an instance id.
    single.queue.UpdateInstance(Deletion(4), true, 1);
    EXPECT_EQ(single.queue.IndirectBufferInstanceCount(), 0);
    EXPECT_EQ(single.UploadIndirect(), (std::vector<IndirectIDDelta>{{0, 0}}));
}

TEST(DeltaQueueTest, RefusalsQueueAndCountNothing) {
    Device device;
    // The baseline each refusal must leave intact: one delta, one slot record and one instance in
    // group 2. The change has no GroupID flag, yet a new id is still counted in the group it
    // names.
    device.queue.UpdateInstance(Change(3, DirtyFlag::Position, 2), false, 0);
    struct Case {
        instance_delta delta;
        bool deleted;
        std::uint16_t group;
        const char* message;
    };
    // Two cases sit close to valid input. Deletion(5) names group 2, whose count is 1, so lowering
    // the count before checking liveness would show. Group 16 is the first one outside the 16
    // counted groups, 0 to 15.
    const std::vector<Case> cases = {
        {Change(0, DirtyFlag::Position), false, 0, "Error, tried to update with invalid id! All instances must have a non NULL positive id."},
        {Change(-1, DirtyFlag::Position), false, 0, "Error, tried to update with invalid id! All instances must have a non NULL positive id."},
        {Change(100'000'001, DirtyFlag::Position), false, 0, "Delta Buffer size too large! 100 million is too many"},
        {Deletion(5), true, 2, kNotLive},
        {Deletion(3), true, 0, "Error, type to be deleted is null!"},
        {Change(6, DirtyFlag::Position, 16), false, 0, "Error, group id outside the counted groups"},
    };
    // The state is checked after each refusal, not once at the end, so a partial change is
    // reported with the message of the case that caused it.
    for (const Case& c : cases) {
        ExpectError([&] { device.queue.UpdateInstance(c.delta, c.deleted, c.group); }, c.message);
        EXPECT_EQ(device.queue.CurrentDeltaCount(), 1) << c.message;
        EXPECT_EQ(device.queue.CurrentIndirectIDDeltaCount(), 1) << c.message;
        EXPECT_EQ(device.queue.NumInstancesForGroup(2), 1u) << c.message;
        EXPECT_EQ(device.queue.NumInstancesForGroup(0), 0u) << c.message;
    }
    device.queue.UpdateInstance(Deletion(3), true, 2);
    // The first deletion succeeded, so the id is no longer live. The repeat must be refused before
    // the count is touched, which leaves group 2 at 0.
    ExpectError([&] { device.queue.UpdateInstance(Deletion(3), true, 2); }, kNotLive);
    EXPECT_EQ(device.queue.NumInstancesForGroup(2), 0u);

    Device grown(128, 64);
    // Id 5000 lies far beyond the starting capacity of 64. The index grows to 10000, twice the id,
    // instead of refusing it.
    grown.queue.UpdateInstance(Change(5000, DirtyFlag::Position), false, 0);
    EXPECT_EQ(grown.queue.IndexLength(), 10000);
    EXPECT_EQ(grown.queue.MaxInstanceID(), 5000);
}

TEST(DeltaQueueTest, GroupCountsFollowLivenessAcrossBatches) {
    Device device;
    // Each loop stops at the first empty upload, and that last empty delta upload itself starts
    // another batch. The count must therefore depend on whether an id is live, not on whether it
    // was seen in the current batch.
    auto drain = [&] {
        while (device.UploadDeltas().size() > 0) {}
        while (device.UploadIndirect().size() > 0) {}
    };
    device.queue.UpdateInstance(Change(1, DirtyFlag::All, 3), false, 0);
    device.queue.UpdateInstance(Change(2, DirtyFlag::All, 3), false, 0);
    drain();
    for (int batch = 0; batch < 3; ++batch) {
        device.queue.UpdateInstance(Change(1, DirtyFlag::Position, 3), false, 0);
        drain();
    }
    EXPECT_EQ(device.queue.NumInstancesForGroup(3), 2u) << "changed in several batches, counted once";
    device.queue.UpdateInstance(Change(2, DirtyFlag::Position, 5), false, 0);
    EXPECT_EQ(device.queue.NumInstancesForGroup(5), 0u) << "no GroupID flag, no move";
    // The flag makes the move count: group 3 goes from 2 to 1 and group 5 from 0 to 1. Later
    // deletions must name the group the instance is in now, so id 2 is deleted from 5 and not from
    // 3.
    device.queue.UpdateInstance(Change(2, DirtyFlag::GroupID, 5), false, 0);
    EXPECT_EQ(device.queue.NumInstancesForGroup(3), 1u);
    EXPECT_EQ(device.queue.NumInstancesForGroup(5), 1u);
    device.queue.UpdateInstance(Deletion(2), true, 5);
    device.queue.UpdateInstance(Deletion(1), true, 3);
    EXPECT_EQ(device.queue.NumInstancesForGroup(3), 0u);
    EXPECT_EQ(device.queue.NumInstancesForGroup(5), 0u);

}

// The two changes share property id 3 but name instances 40 and 41. One delta and one live entry
// show that the property id is the key. With counting off, asking for a group's count is an error.
TEST(DeltaQueueTest, APropertyQueueMergesByPropertyIdAndCountsNothing) {
    InstanceMeshDeltaBuffer<instance_properties_delta> properties(64, 64, 4096, false);
    instance_properties_delta change{};
    change.propertyID = 3;
    change.instance_id = 40;
    change.DirtyFlags = DirtyFlag::props_Color;
    properties.UpdateInstance(change, false, 0);
    change.instance_id = 41;
    change.DirtyFlags = DirtyFlag::props_Offset;
    properties.UpdateInstance(change, false, 0);
    EXPECT_EQ(properties.CurrentDeltaCount(), 1);
    EXPECT_EQ(properties.IndirectBufferInstanceCount(), 1);
    ExpectError([&] { properties.NumInstancesForGroup(1); }, "Error, this delta buffer does not count instances per group");
    // Passes group 0, which a counting queue refuses for the deletion of a live id.
    properties.UpdateInstance(change, true, 0);
    EXPECT_EQ(properties.IndirectBufferInstanceCount(), 0) << "no group needed to delete";
}

// The GPU view of one queue, fed only by what the frame record shows: the instance table (each
// record's flagged fields) and the compacted live-id list.
struct Mirror {
    // Both vectors have one element more than the number of ids, so an id indexes its row directly
    // and row 0 stays at its default. A 0 in the live list means an empty slot.
    std::vector<instance_data> table;
    std::vector<int> live;

    explicit Mirror(int ids) : table(static_cast<std::size_t>(ids) + 1), live(static_cast<std::size_t>(ids) + 1, 0) {}

    // Copies a field only if its flag is set, so a flag lost in merging leaves a stale value that
    // the later comparison finds. A new field in instance_data needs a line here and a place in
    // the expected record built in drain.
    void Apply(const instance_delta& d) {
        instance_data& r = table.at(static_cast<std::size_t>(d.id));
        const auto has = [&](std::int32_t flag) { return (d.DirtyFlags & flag) != 0; };
        if (has(DirtyFlag::Position)) r.position = d.position;
        if (has(DirtyFlag::Rotation)) r.rotation = d.rotation;
        if (has(DirtyFlag::Scale)) r.scale = d.scale;
        if (has(DirtyFlag::GroupID)) r.groupID = d.groupID;
        if (has(DirtyFlag::Data1)) r.data1 = d.data1;
        if (has(DirtyFlag::ParentID)) r.parentID = d.parentID;
        if (has(DirtyFlag::propertyID)) r.propertyID = d.propertyID;
        if (has(DirtyFlag::SkeletonID)) r.skeletonID = d.skeletonID;
        if (has(DirtyFlag::data2)) r.data2 = d.data2;
    }
};

TEST(DeltaQueueTest, ASeededRunReplayedFromTheFrameRecordKeepsTheMirrorsEqual) {
    constexpr int kIds = 400;
    constexpr int kGroups = 8;
    // The starting capacity of 64 is well below the 400 ids and the up to 300 operations per
    // batch, so the run also covers growth and uploads in several slices.
    Device device(64, 64, kGroups);
    Mirror mirror(kIds);
    std::map<int, instance_delta> model;  // live id -> its whole record
    // The fixed seed repeats the same run with a given standard library. The results of
    // uniform_int_distribution may differ between libraries, so nothing below relies on particular
    // draws.
    std::mt19937 random(20260);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto value = [&] { return static_cast<float>(pick(-1000, 1000)) / 8; };

    // Replays a whole batch before comparing, since the mirrors match the model only once all
    // slices are applied. The ASSERT macros return from this lambda alone, so the caller must
    // check for a fatal failure afterwards.
    auto drain = [&] {
        // Kept across the slices of the batch, so an id repeated in a later slice is caught as
        // well as one repeated within a slice.
        std::set<int> ids;
        for (auto records = device.UploadDeltas(); !records.empty(); records = device.UploadDeltas()) {
            ASSERT_LE(records.size(), 64u);
            for (const auto& record : records) {
                ASSERT_TRUE(ids.insert(record.id).second) << "id " << record.id << " twice in a batch";
                mirror.Apply(record);
            }
        }
        std::set<int> slots;
        for (auto records = device.UploadIndirect(); !records.empty(); records = device.UploadIndirect()) {
            for (const auto& record : records) {
                ASSERT_TRUE(slots.insert(record.indirect_index).second) << "slot " << record.indirect_index << " twice in a batch";
                mirror.live.at(static_cast<std::size_t>(record.indirect_index)) = record.instance_id;
            }
        }
        const int count = device.queue.IndirectBufferInstanceCount();
        ASSERT_EQ(count, static_cast<int>(model.size()));
        const std::vector<int> cpu = device.LiveIDs();
        ASSERT_EQ(std::vector<int>(mirror.live.begin(), mirror.live.begin() + count), cpu);
        ASSERT_EQ(std::set<int>(cpu.begin(), cpu.end()).size(), cpu.size()) << "a live id twice";
        // Slots past the live count must have been cleared by the removals that vacated them; an
        // id left there would mean a removal sent no record for its slot.
        for (int k = count; k < kIds; ++k) ASSERT_EQ(mirror.live[static_cast<std::size_t>(k)], 0) << "slot " << k;
        std::vector<std::uint32_t> perGroup(kGroups, 0);
        for (int id = 1; id <= kIds; ++id) {
            const auto live = model.find(id);
            // For an id that is not live the expected row is all defaults, which holds only if its
            // deletion reached the mirror with all flags set.
            instance_data expected{};
            if (live != model.end()) {
                ASSERT_TRUE(std::set<int>(cpu.begin(), cpu.end()).contains(id)) << id;
                const instance_delta& d = live->second;
                expected = {d.position, d.rotation, d.scale, d.groupID, d.data1, d.parentID, d.propertyID, d.skeletonID, d.data2};
                ++perGroup[static_cast<std::size_t>(d.GetGroupID())];
            }
            // Compares bytes, so values must match exactly, without tolerance.
            ASSERT_EQ(std::memcmp(&mirror.table[static_cast<std::size_t>(id)], &expected, sizeof(expected)), 0) << "id " << id;
        }
        for (int g = 0; g < kGroups; ++g) ASSERT_EQ(device.queue.NumInstancesForGroup(static_cast<std::uint16_t>(g)), perGroup[static_cast<std::size_t>(g)]) << g;
    };

    int operations = 0;
    // The limit is tested between batches, so the last batch is completed and the total can pass
    // 20000 by up to 299.
    while (operations < 20000) {
        const int batch = pick(1, 300);
        for (int k = 0; k < batch; ++k, ++operations) {
            const int id = pick(1, kIds);
            const auto live = model.find(id);
            if (live == model.end()) {
                // About one in ten picks of an id that is not live tries to delete it. The model
                // is left alone, so the next drain also confirms that the refusal changed nothing.
                if (pick(0, 9) == 0) {
                    ExpectError([&] { device.queue.UpdateInstance(Deletion(id), true, 1); }, kNotLive);
                    continue;
                }
                // An added instance carries all flags because its row may hold nothing but
                // defaults. Groups run from 1 to 7, so the count of group 0 must stay 0
                // throughout.
                instance_delta added = Change(id, DirtyFlag::All, pick(1, kGroups - 1));
                added.position = {value(), value(), value()};
                added.scale = {1, value(), 1};
                added.data1 = pick(0, 1 << 20);
                model[id] = added;
                device.queue.UpdateInstance(added, false, 0);
            } else if (pick(0, 3) == 0) {
                // The group has to be copied before the erase, which destroys the record the
                // iterator points to.
                const std::uint16_t group = live->second.GetGroupID();
                model.erase(live);
                device.queue.UpdateInstance(Deletion(id), true, group);
            } else {
                instance_delta& record = live->second;
                // The flags can end up 0, with a chance of 1/2 x 1/2 x 2/3 x 2/3 x 3/4 = 1/12, so
                // a change that flags nothing is exercised too.
                std::int32_t flags = 0;
                if (pick(0, 1)) { record.position = {value(), value(), value()}; flags |= DirtyFlag::Position; }
                if (pick(0, 1)) { record.rotation = {0, 0, value(), 1}; flags |= DirtyFlag::Rotation; }
                if (pick(0, 2) == 0) { record.groupID = pick(1, kGroups - 1); flags |= DirtyFlag::GroupID; }
                if (pick(0, 2) == 0) { record.data2 = pick(0, 255); flags |= DirtyFlag::data2; }
                if (pick(0, 3) == 0) { record.skeletonID = pick(1, 50); flags |= DirtyFlag::SkeletonID; }
                // The record holds the instance's whole state but flags just this step's changes.
                // Sending it whole keeps fields flagged earlier in the batch correct when the
                // queue merges and takes the newest values.
                record.DirtyFlags = flags;
                device.queue.UpdateInstance(record, false, 0);
            }
        }
        drain();
        if (HasFatalFailure()) return;
    }
}

// The pose queue with one GPU buffer; each upload is read back from the frame record.
struct PoseDevice {
    static constexpr int kBones = 3;
    // One leading float for the group id and 16 for each of three bones make 49 floats per entry.
    static constexpr int kStride = 16 * kBones + 1;
    GroupBindPosesDeltaBuffer poses{2, kStride, kBones};
    std::shared_ptr<engine::ComputeBuffer> buffer = std::make_shared<engine::ComputeBuffer>(2 * kStride, static_cast<int>(sizeof(float)));

    // The queue returns a number of entries while the frame record yields floats, hence the factor
    // kStride: two entries appear as 98 floats.
    std::vector<float> Upload() {
        engine::CommandBuffer cmd("poses");
        const int n = poses.UpdateComputeBuffer(buffer, cmd);
        auto floats = DeviceUploads(cmd).To<float>(buffer);
        EXPECT_EQ(static_cast<int>(floats.size()), n * kStride);
        return floats;
    }
};

// Reads through m(r, c), so the result does not depend on how the matrix stores its elements.
std::vector<float> RowMajor(const engine::Matrix4x4& m) {
    std::vector<float> rows;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows.push_back(m(r, c));
    return rows;
}
// Skips whole entries, then the id float, then earlier bones. Entry 1, bone 2 starts at 49 + 1 +
// 32 = 82 and ends with the last of 98 floats.
std::vector<float> Bone(const std::vector<float>& entries, int entry, int bone) {
    const auto at = entries.begin() + entry * PoseDevice::kStride + 1 + bone * 16;
    return {at, at + 16};
}

TEST(DeltaQueueTest, PosesAreCheckedPaddedCancelledAndUploadedInSlices) {
    PoseDevice device;
    // One matrix for a queue of three bones, so the other two must be filled with identity.
    const std::vector<engine::Matrix4x4> pose = {engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::identity(), {2, 2, 2})};
    ExpectError([&] { device.poses.AddPose(0, pose); }, "Error, input NULL ID for add pose");
    ExpectError([&] { device.poses.AddPose(65535, pose); }, "Error, group id too big");
    ExpectError([&] { device.poses.AddPose(4, std::vector<engine::Matrix4x4>(4)); }, "Error, input bind pose has too many bones");
    ExpectError([&] { device.poses.RemovePose(4); }, "Error, failed to remove pose!");
    EXPECT_EQ(device.poses.CurrentDeltaCount(), 0);
    // 65534 is accepted where 65535 was refused, and a second pose for the same id is refused
    // while the first is still present.
    device.poses.AddPose(65534, pose);
    ExpectError([&] { device.poses.AddPose(65534, pose); }, "Error, tried to add the same group id twice");
    EXPECT_EQ(device.poses.CurrentDeltaCount(), 1);

    const auto padded = device.Upload();
    ASSERT_EQ(padded.size(), static_cast<std::size_t>(PoseDevice::kStride));
    // The id is stored as a float with 0.1 added. Near 65534 floats are 1/256 apart, so the
    // fraction survives even at this size, as 65534.1015625.
    EXPECT_FLOAT_EQ(padded[0], 65534.1f);
    EXPECT_EQ(Bone(padded, 0, 0), RowMajor(pose[0]));
    EXPECT_FLOAT_EQ(Bone(padded, 0, 0)[3], 1) << "row-major: m03 is the x translation";
    for (const int bone : {1, 2}) EXPECT_EQ(Bone(padded, 0, bone), RowMajor(engine::Matrix4x4::identity())) << bone;
    device.poses.RemovePose(65534);
    EXPECT_EQ(device.poses.CurrentDeltaCount(), 0) << "an uploaded pose queues nothing on removal";

    const std::vector<engine::Matrix4x4> other(3, engine::Matrix4x4::TRS({0, 5, 0}, engine::Quaternion::identity(), {1, 1, 1}));
    device.poses.AddPose(7, pose);
    // Removed before its upload, the pose keeps its place in the queue but is blanked to id 0 and
    // zero matrices. Adding 7 again appends a new entry, so three are pending: the blank one, 7
    // and 8.
    device.poses.RemovePose(7);
    device.poses.AddPose(7, other);
    device.poses.AddPose(8, other);
    const auto first = device.Upload();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(2 * PoseDevice::kStride)) << "two entries per upload";
    // The blanked entry still takes one of the two places in this upload, its id float being 0 +
    // 0.1. That pushes group 8 into the next upload.
    EXPECT_FLOAT_EQ(first[0], 0.1f);
    for (int bone = 0; bone < PoseDevice::kBones; ++bone) EXPECT_EQ(Bone(first, 0, bone), std::vector<float>(16, 0)) << bone;
    EXPECT_FLOAT_EQ(first[PoseDevice::kStride], 7.1f);
    EXPECT_EQ(Bone(first, 1, 2), RowMajor(other[2]));
    const auto second = device.Upload();
    ASSERT_EQ(second.size(), static_cast<std::size_t>(PoseDevice::kStride));
    EXPECT_FLOAT_EQ(second[0], 8.1f);
    EXPECT_TRUE(device.Upload().empty());
}

}  // namespace
}  // namespace GPUInstance
