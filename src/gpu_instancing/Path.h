#pragma once
// A path as the CPU describes it: its id in the path table, its flag bits, its completion time in
// hundredths of a second, the averaging weight and its point count (stored as count + 0.1, the way
// the GPU record carries it). The points themselves live in the caller's arrays. A plain value.
// A constant-motion path (use_constants) has exactly four points, which hold angular velocity,
// velocity, start rotation and start position; its completion time is the engine time it was
// set up at, in seconds.
// Thread: the owner's; the path table reads it under the front end's lock.
#include <cstdint>
#include <optional>

#include "gpu_instancing/Bits.h"
#include "gpu_instancing/TickSource.h"

namespace GPUInstance {

struct PathFlags {
    bool loop = false;
    bool use_constants = false;
    bool avg_path = false;
    bool smoothing = false;
    bool yaw_only = false;
    bool look_at_camera = false;
};

class Path {
public:
    enum FlagBit : std::int32_t { kLoop = 0, kUseConstants = 1, kAvgPath = 2, kSmoothing = 3, kYawOnly = 4, kLookAtCamera = 5 };
    static constexpr std::int32_t kConstantPathLength = 4;

    Path() = default;
    // `path_time` in seconds, unchecked. A constant-motion path refuses any length but 4, after
    // its fields were written; with a clock, its completion time becomes the clock's seconds.
    Path(int path_length, PathFlags flags, float path_time, float avg_weight) : Path(path_length, flags, path_time, avg_weight, std::nullopt) {}
    template <TickSource M>
    Path(int path_length, const M& m, PathFlags flags, float path_time, float avg_weight)
        : Path(path_length, flags, path_time, avg_weight, std::optional<std::uint64_t>(m.Ticks())) {}

    std::int32_t path_id = 0;  // 0 until the path table allocates it
    std::int32_t flags = 0;
    float _completion_time = 0;  // hundredths of a second
    float AvgWeight = 0;         // weight of a point against its two neighbours when averaged
    float _len = 0;              // point count + 0.1

    bool loop() const { return Bits::GetBit(flags, kLoop); }
    void set_loop(bool on) { flags = Bits::SetBit(flags, kLoop, on); }
    bool use_constants() const { return Bits::GetBit(flags, kUseConstants); }
    bool avg_path() const { return Bits::GetBit(flags, kAvgPath); }
    void set_avg_path(bool on) { flags = Bits::SetBit(flags, kAvgPath, on); }
    bool smoothing() const { return Bits::GetBit(flags, kSmoothing); }
    void set_smoothing(bool on) { flags = Bits::SetBit(flags, kSmoothing, on); }
    bool yaw_only() const { return Bits::GetBit(flags, kYawOnly); }
    void set_yaw_only(bool on) { flags = Bits::SetBit(flags, kYawOnly, on); }
    bool look_at_camera() const { return Bits::GetBit(flags, kLookAtCamera); }
    void set_look_at_camera(bool on) { flags = Bits::SetBit(flags, kLookAtCamera, on); }

    // Sets or clears the constant-motion bit; setting it takes the clock's seconds as the
    // completion time and then refuses a length other than 4 (both fields stay written).
    template <TickSource M>
    void SetUseConstants(bool val, const M& m) {
        flags = Bits::SetBit(flags, kUseConstants, val);
        if (!val) return;
        _completion_time = Seconds(m.Ticks());
        RequireConstantPathLength();
    }

    std::int32_t Length() const;
    float LengthFloat() const { return _len; }
    void SetLength(int length) { _len = static_cast<float>(length) + 0.1f; }

    // Seconds. Writes outside 0.02 to 10,000 are refused.
    float PathCompletionTime() const { return _completion_time * 0.01f; }
    void SetPathCompletionTime(float seconds);
    float RawPathCompletionTime() const { return _completion_time; }
    // Whole hundredths x 100: ticks of 1/10,000 s; 0 for a time under 0.01 s.
    std::uint32_t PathCompletionTicks() const;
    float Flags2Float() const { return static_cast<float>(flags) + 0.1f; }
    bool Initialized() const { return path_id > 0; }

private:
    Path(int path_length, PathFlags flags, float path_time, float avg_weight, std::optional<std::uint64_t> ticks);
    static float Seconds(std::uint64_t ticks);
    void RequireConstantPathLength() const;
};

}  // namespace GPUInstance
