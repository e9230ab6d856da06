/*
 * Maps elapsed engine ticks to a clip fraction by scaling, reducing and dividing.
 */
#include "gpu_instancing/AnimationTime.h"

namespace GPUAnimation {

std::uint64_t ReduceAnimationTicks(std::uint64_t e, std::uint32_t L, bool playOnce) {
    if (L == 0) return e;
    // With L = 10000, e = 12000 is held at 9999, where looping gives 2000; L itself would
    // normalise to 1, which interpolation excludes.
    if (playOnce && e >= L) return L - 1;
    return e % L;
}

float NormalisedAnimationTime(std::uint64_t e, std::uint32_t L) {
    if (L == 0) return 0;
    return static_cast<float>(static_cast<double>(e)) / static_cast<float>(static_cast<double>(L));
}

float calculateAnimationTime(std::uint32_t L, std::uint32_t S, std::uint64_t T, std::uint64_t tickStart,
                             std::uint32_t instanceTicks, bool playOnce) {
    // Multiplying first keeps fractional speeds: 15 ticks at S = 5 give 75 / 10 = 7.
    const std::uint64_t e = (T - tickStart) * S / 10 + instanceTicks;
    return NormalisedAnimationTime(ReduceAnimationTicks(e, L, playOnce), L);
}

}  // namespace GPUAnimation
