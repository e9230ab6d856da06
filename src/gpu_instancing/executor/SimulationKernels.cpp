// The draw pass's simulation: property clocks, flip-books, instances on paths and posed bones.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "gpu_instancing/AnimationTime.h"
#include "gpu_instancing/BoneAnimation.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/Truncate.h"
#include "gpu_instancing/executor/KernelTables.h"
#include "gpu_instancing/executor/Kernels.h"
#include "gpu_instancing/executor/LookRotation.h"

namespace GPUInstance::executor {
namespace {

using engine::Vector3;
using Paths = InstanceMeshPropertyPaths;

// A flip-book's clock runs over one second.
constexpr std::uint32_t kFlipBookTicks = 10000;
// Sizes the fixed arrays of PathRecord; ReadPath refuses a larger PATH_COUNT, so they cannot
// overflow.
constexpr int kMaxPathPoints = 64;

// The bone animation that map entry `entry` names (a GPU animation id plus a bone index): its
// record's index in the animation table, 0 for none.
std::int64_t FirstBoneAnimation(const Table<std::int32_t>& map, const Table<float>& animations, std::int64_t entry) {
    if (entry <= 0 || !map.Has(entry)) return 0;
    const std::int32_t record = map.Get(entry);
    // The length field must lie inside the table too, so callers can read it from the record
    // without another check.
    return record > 0 && animations.Has(record + GPUAnimation::BoneAnimation::anim_length_seconds) ? record : 0;
}

// A bone animation record's length in ticks (whole hundredths x 100).
std::uint32_t AnimationTickLength(const Table<float>& animations, std::int64_t record) {
    // A stored 150 gives 15,000 ticks, which is 1.5 s. Zero, a negative value and NaN all fail the
    // test below and give 0.
    const float hundredths = animations.Get(record + GPUAnimation::BoneAnimation::anim_length_seconds);
    return hundredths > 0 ? TruncateToUint32Bits(hundredths) * 100u : 0u;
}

// The length of the clock the record's animation runs on; 0 when it has none.
std::uint32_t ClockLength(const instance_properties& r, const Table<std::int32_t>& map, const Table<float>& animations,
                          const Table<float>& flipBooks) {
    // animationID indexes the flip-book table directly, but for bone clips it is an entry of the
    // map. Without a bone index added, that entry is the clip's first bone.
    if (IsTextureAnimation(r.extra)) return r.animationID > 0 && flipBooks.Has(r.animationID) ? kFlipBookTicks : 0;
    const std::int64_t record = FirstBoneAnimation(map, animations, r.animationID);
    return record > 0 ? AnimationTickLength(animations, record) : 0;
}

// Raw speeds count tenths, so 10 is normal speed: 160 ticks at raw 15 give 240. Multiplying before
// dividing keeps the fraction of the speed, and the 64-bit product leaves room for it.
std::uint64_t Step(std::int64_t deltaTicks, std::uint32_t rawSpeed) { return static_cast<std::uint64_t>(deltaTicks) * rawSpeed / 10; }

// Frame trunc(fract(t) x n) of the flip-book at clock t seconds sets offset and tiling.
void ShowFlipBookFrame(instance_properties& r, const Table<float>& flipBooks) {
    // The book's first float is its frame count, and the frames follow it. A count larger than the
    // whole table is refused before it enters the index arithmetic.
    const std::int64_t frames = TruncateToInt64(flipBooks.Get(r.animationID));
    if (frames <= 0 || frames > flipBooks.size()) return;
    const float seconds = static_cast<float>(r.instanceTicks) * 0.0001f;
    const float fraction = seconds - std::floor(seconds);
    // With 8 frames, a clock of 3,000 ticks is 0.3 s, and 0.3 x 8 = 2.4 shows frame 2.
    const std::int64_t frame = std::min<std::int64_t>(TruncateToInt64(fraction * static_cast<float>(frames)), frames - 1);
    const std::int64_t at = r.animationID + 1 + frame * TextureUVAnimation::kFloatsPerFrame;
    // Only the last of the four floats needs a check, since the start is positive. A frame outside
    // the table leaves the old offset and tiling.
    if (!flipBooks.Has(at + 3)) return;
    r.offset = {flipBooks.Get(at), flipBooks.Get(at + 1)};
    r.tiling = {flipBooks.Get(at + 2), flipBooks.Get(at + 3)};
}

// One path record unpacked for the path functions.
struct PathRecord {
    Path path;
    std::array<Vector3, kMaxPathPoints> points{};
    std::array<float, kMaxPathPoints> times{};
    std::array<float, kMaxPathPoints> ups{};
};

// Unpacks path `id` into `out`; false means the path must not be used, though `out` may already be
// overwritten. Each record has room for pathCount points however few its path uses, so the stride
// is the same for all: id 3 starts at 2 x stride.
bool ReadPath(const Table<float>& paths, std::int64_t pathCount, std::int32_t id, PathRecord& out) {
    const std::int64_t stride = pathCount * Paths::kPathPointFloatStride + Paths::NumPathArgs;
    const std::int64_t at = (std::int64_t{id} - 1) * stride;
    // With id at least 1 the start is not negative, so finding the record's last float inside the
    // table covers all the reads below.
    if (id < 1 || pathCount < 2 || pathCount > kMaxPathPoints || !paths.Has(at + stride - 1)) return false;
    out.path.flags = static_cast<std::int32_t>(TruncateToInt64(paths.Get(at + Paths::Flags)));
    out.path._completion_time = paths.Get(at + Paths::CompletionTime);
    out.path.AvgWeight = paths.Get(at + Paths::AvgWeight);
    out.path._len = paths.Get(at + Paths::Length);
    for (std::int64_t p = 0; p < pathCount; ++p) {
        const std::int64_t point = at + Paths::NumPathArgs + p * Paths::kPathPointFloatStride;
        const auto k = static_cast<std::size_t>(p);
        out.points[k] = {paths.Get(point), paths.Get(point + 1), paths.Get(point + 2)};
        out.times[k] = paths.Get(point + 3);
        out.ups[k] = paths.Get(point + 4);
    }
    // A path may use fewer points than its record holds. The upper bound keeps later spans of
    // Length() elements within the points just read.
    return out.path.Length() >= 2 && out.path.Length() <= pathCount;
}

// The camera's axes, read once per thread group, and the rotation that faces them, made at most
// once per thread group for each way a path can face (upright, or turned about y only): every
// instance on a path that looks at the camera takes the same one.
class CameraFacing {
public:
    explicit CameraFacing(const KernelContext& k) {
        const engine::Vector4 f = k.Vector("globalCameraForward"), u = k.Vector("globalCameraUp");
        mForward = {f.x, f.y, f.z};
        mUp = {u.x, u.y, u.z};
    }
    const engine::Quaternion& Rotation(const Path& p) {
        // Sharing one rotation per slot is right only while yaw_only is the one path property that
        // changes what OrientOnPath does to these inputs.
        std::optional<engine::Quaternion>& made = mFacing[p.yaw_only() ? 1 : 0];
        if (!made) {
            // The instance faces against the view direction: a camera looking along +z gives a
            // direction of -z.
            Vector3 direction = -mForward, up = mUp;
            Pathing::OrientOnPath(p, direction, up);
            made = LookRotation(direction, up);
        }
        return *made;
    }

private:
    Vector3 mForward, mUp;
    std::array<std::optional<engine::Quaternion>, 2> mFacing;
};

// Advances the path clock in pad2 and returns where the record's instance stands on its path and
// how it is turned.
void FollowPath(CameraFacing& camera, std::int64_t deltaTicks, instance_properties& r, PathRecord& record, Vector3& position,
                engine::Quaternion& rotation) {
    const Path& p = record.path;
    Vector3 direction, up;
    // pad2 is a signed field used as plain storage for an unsigned clock; the casts both ways keep
    // its bits.
    auto clock = static_cast<std::uint32_t>(r.pad2);
    if (p.use_constants()) {
        // Constant motion counts real time from its start, whatever the speed.
        clock += static_cast<std::uint32_t>(deltaTicks);
        r.pad2 = static_cast<std::int32_t>(clock);
        // The clock goes in as seconds, so 25,000 ticks are 2.5 s. This branch returns before the
        // camera test, so constant motion takes its rotation from the pose alone.
        Pathing::ConstantPathPose(record.points, record.times, 0, static_cast<float>(clock) * 0.0001f, position, direction, up);
        rotation = LookRotation(direction, up);
        return;
    }
    // Step returns 64 bits, so the sum is reduced to the path's range before it is narrowed to the
    // 32-bit clock.
    clock = static_cast<std::uint32_t>(Pathing::ReducePathTicks(p, clock + Step(deltaTicks, InstancePacking::PathSpeedRaw(r.extra))));
    r.pad2 = static_cast<std::int32_t>(clock);
    // pathInstanceTicks goes in only when the time is worked out and is never added to the stored
    // clock, so it does not build up from frame to frame.
    Pathing::InterpolatePath(p, record.points, Pathing::PathTimeOfTicks(p, clock, r.pathInstanceTicks), position, direction, up,
                             std::span<const float>(record.ups).first(static_cast<std::size_t>(p.Length())), record.times, 0);
    if (p.look_at_camera()) {
        rotation = camera.Rotation(p);
        return;
    }
    Pathing::OrientOnPath(p, direction, up);
    rotation = LookRotation(direction, up);
}

}  // namespace

// Each thread takes one property record from the live list, advances its animation clock and then
// its path clock, and writes it back. Instances on a path also get a new position and rotation in
// the transform table.
void PropertySimulation(const KernelContext& k) {
    auto transforms = Bound<instance_data>(k, "transformBuffer");
    const auto animations = Bound<float>(k, "animationsBuffer");
    const auto map = Bound<std::int32_t>(k, "animToBoneAnimMapBuffer");
    const auto flipBooks = Bound<float>(k, "textureAnimationsBuffer");
    auto records = Bound<instance_properties>(k, "propertyBuffer");
    const auto live = Bound<std::int32_t>(k, "indirectPropertyIDBuffer");
    const auto paths = Bound<float>(k, "pathsBuffer");
    if (!transforms || !animations || !map || !flipBooks || !records || !live || !paths) return;
    const std::int64_t deltaTicks = Count(k, "DELTA_TICKS"), pathCount = Count(k, "PATH_COUNT");
    CameraFacing camera(k);
    // Scratch space shared by the group's threads; its contents count only after ReadPath has
    // returned true for the current record.
    PathRecord path;
    ForEachThread(k, Count(k, "PROPERTY_COUNT"), [&](std::int64_t i) {
        // The thread number is a place in the live list, not a record id. Id 0 means no record.
        const std::int32_t id = live->Get(i);
        if (id <= 0 || !records->Has(id)) return;
        instance_properties r = records->Get(id);
        if (const std::uint32_t length = ClockLength(r, *map, *animations, *flipBooks); length > 0) {
            // Widened to 64 bits so the sum cannot wrap before it is reduced. For a length of
            // 15,000, a clock at 14,900 plus 160 ticks becomes 60 when looping and 14,999 when
            // played once.
            const std::uint64_t ticks = std::uint64_t{r.instanceTicks} + Step(deltaTicks, InstancePacking::AnimationSpeedRaw(r.extra));
            r.instanceTicks = static_cast<std::uint32_t>(GPUAnimation::ReduceAnimationTicks(ticks, length, PlaysOnce(r.extra)));
            if (IsTextureAnimation(r.extra)) ShowFlipBookFrame(r, *flipBooks);
        }
        if (r.pathID > 0 && ReadPath(*paths, pathCount, r.pathID, path)) {
            Vector3 position;
            engine::Quaternion rotation;
            FollowPath(camera, deltaTicks, r, path, position, rotation);
            // The path clock has already moved on, so a record without a valid owner still keeps
            // its time. For a valid owner the whole transform is read and rewritten, which leaves
            // its scale and packed words unchanged.
            if (r.instance_id > 0 && transforms->Has(r.instance_id)) {
                instance_data owner = transforms->Get(r.instance_id);
                owner.position = position;
                owner.rotation = rotation;
                transforms->Set(r.instance_id, owner);
            }
        }
        records->Set(id, r);
    });
}

// Poses bones from the clocks stored in the property records without advancing them, so it must
// follow PropertySimulation to show the current step.
void MotionUpdate(const KernelContext& k) {
    auto transforms = Bound<instance_data>(k, "transformBuffer");
    const auto animations = Bound<float>(k, "animationsBuffer");
    const auto map = Bound<std::int32_t>(k, "animToBoneAnimMapBuffer");
    const auto live = Bound<std::int32_t>(k, "indirectInstanceIDBuffer");
    const auto records = Bound<instance_properties>(k, "propertyBuffer");
    if (!transforms || !animations || !map || !live || !records) return;
    // One buffer serves all threads of the group, so its storage is reused rather than allocated
    // per bone.
    GPUAnimation::BoneAnimation bone;
    ForEachThread(k, Count(k, "instanceCount"), [&](std::int64_t i) {
        const std::int32_t id = live->Get(i);
        if (id <= 0 || !transforms->Has(id)) return;
        instance_data r = transforms->Get(id);
        // A bone skipped here or below keeps the transform it already has.
        if (!IsBone(r.data1) || HasDisabledBoneAnimation(r.data1) || r.propertyID <= 0 || !records->Has(r.propertyID)) return;
        // The owning mesh's property record carries the clip, its clock and how it plays.
        const instance_properties owner = records->Get(r.propertyID);
        if (IsTextureAnimation(owner.extra) || owner.animationID <= 0) return;
        // A clip's map entries lie in bone order: animation id 12 and bone 3 read entry 15.
        const std::int64_t record = FirstBoneAnimation(*map, *animations, std::int64_t{owner.animationID} + InstancePacking::BoneIndex(r.data2));
        if (record == 0) return;
        // The record's first float is its key count. It is checked against the table size before
        // the multiplication, and then the record's last float is checked, so the copy below stays
        // inside the table.
        const std::int64_t keys = TruncateToInt64(animations->Get(record));
        if (keys < 1 || keys > animations->size()) return;
        const std::int64_t floats = keys * GPUAnimation::BoneAnimation::animation_stride + GPUAnimation::BoneAnimation::arg_count;
        if (!animations->Has(record + floats - 1)) return;
        bone.data.resize(static_cast<std::size_t>(floats));
        for (std::int64_t f = 0; f < floats; ++f) bone.data[static_cast<std::size_t>(f)] = animations->Get(record + f);
        const std::uint32_t length = AnimationTickLength(*animations, record);
        // The stored clock was reduced to the length of the clip's first bone, so it is reduced
        // again to this bone's own length before it becomes a normalised time.
        const float t = GPUAnimation::NormalisedAnimationTime(
            GPUAnimation::ReduceAnimationTicks(owner.instanceTicks, length, PlaysOnce(owner.extra)), length);
        r.position = bone.InterpPosition(t);
        r.rotation = bone.InterpRotation(t);
        r.scale = bone.InterpScale(t);
        transforms->Set(id, r);
    });
}

}  // namespace GPUInstance::executor
