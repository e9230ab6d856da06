#include "gpu_instancing/engine/Ticks.h"

#include "gpu_instancing/engine/StopWatchTimer.h"

namespace GPUInstance {
namespace {

constexpr double kRoundingSlack = 1e-3;

}  // namespace

std::uint64_t Ticks::CalcDeltaTicks(std::uint64_t ticks, StopWatchTimer& s) {
    s.TimeMultiplier = GlobalTimeSpeed;
    const double milliseconds = s.Tick();
    // The clock's readings are differences of large seconds values (time since boot): a whole
    // 10 ms step can come back a hair short (9.9999999 ms), which truncation would turn into 90
    // ticks. A thousandth of a tick (0.1 microseconds) absorbs that rounding.
    const auto total = static_cast<std::uint64_t>(milliseconds * 10.0 + kRoundingSlack);
    return (total - ticks) / 10 * 10;
}

}  // namespace GPUInstance
