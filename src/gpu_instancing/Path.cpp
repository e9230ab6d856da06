/*
 * Converts a path's settings between the units callers use and the raw fields a record carries:
 * seconds in, hundredths stored, ticks out. The point count is stored as a float and recovered by
 * truncation.
 */
#include "gpu_instancing/Path.h"

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/Truncate.h"

namespace GPUInstance {

Path::Path(int path_length, PathFlags f, float path_time, float avg_weight, std::optional<std::uint64_t> ticks) {
    _completion_time = path_time * 100;
    AvgWeight = avg_weight;
    SetLength(path_length);
    set_loop(f.loop);
    flags = Bits::SetBit(flags, kUseConstants, f.use_constants);
    set_avg_path(f.avg_path);
    set_smoothing(f.smoothing);
    set_yaw_only(f.yaw_only);
    set_look_at_camera(f.look_at_camera);
    if (!f.use_constants) return;
    if (ticks) _completion_time = Seconds(*ticks);
    RequireConstantPathLength();
}

// The product is taken in double because a float holds whole ticks exactly up to 2^24.
float Path::Seconds(std::uint64_t ticks) { return static_cast<float>(static_cast<double>(ticks) * kSecondsPerTick); }

void Path::RequireConstantPathLength() const {
    if (Length() != kConstantPathLength) throw Error("Error, must have 4 points for use_constants=True");
}

// The stored 0.1 keeps truncation on the intended count: 4 is held as 4.1 and reads as 4.
std::int32_t Path::Length() const { return static_cast<std::int32_t>(TruncateToInt64(_len)); }

void Path::SetPathCompletionTime(float seconds) {
    // Written as a negated range so that NaN is refused too.
    if (!(seconds >= 0.02f && seconds <= 10000.0f))
        throw Error("Error invalid path completion time specified. Try a shorter or longer completion time please.");
    _completion_time = seconds * 100;
}

std::uint32_t Path::PathCompletionTicks() const {
    // 1.239 s is held as 123.9, truncates to 123 and gives 12300 ticks.
    return _completion_time > 0 ? TruncateToUint32Bits(_completion_time) * 100u : 0u;
}

}  // namespace GPUInstance
