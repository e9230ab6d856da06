#include "gpu_instancing/engine/Ticks.h"

#include "gpu_instancing/engine/StopWatchTimer.h"

namespace GPUInstance {

std::uint64_t Ticks::CalcDeltaTicks(std::uint64_t ticks, StopWatchTimer& s) {
    s.TimeMultiplier = GlobalTimeSpeed;
    const double milliseconds = s.Tick();
    const auto total = static_cast<std::uint64_t>(milliseconds * 10.0);
    return (total - ticks) / 10 * 10;
}

}  // namespace GPUInstance
