// The clip time rule of skinned instances.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gpu_instancing/AnimationTime.h"

namespace GPUAnimation {
namespace {

// Speed is in tenths, so 10 is normal pace. The start offset is added after the speed is applied,
// which is why speed 0 still gives 3000 / 10000 = 0.3. Looping takes the remainder, 15,000 to
// 5,000 or 0.5, while playing once stops at the last tick, 9,999. A length of 0 must be caught
// before the division.
TEST(AnimationTimeTest, TheClipTimeScalesTheElapsedTicksAndLoopsOrHoldsTheEnd) {
    struct Case {
        std::uint32_t length, speed;
        std::uint64_t ticks, start;
        std::uint32_t instanceTicks;
        bool once;
        float want;
        const char* why;
    };
    const std::vector<Case> cases{
        {10000, 10, 16000, 1000, 0, false, 0.5f, "speed 1, 15,000 ticks of a 10,000-tick clip"},
        {10000, 10, 16000, 1000, 0, true, 0.9999f, "played once: held at the end"},
        {10000, 20, 8500, 1000, 0, false, 0.5f, "speed 2 doubles the elapsed time"},
        {10000, 10, 1000, 1000, 2500, false, 0.25f, "the start offset"},
        {10000, 10, 1000, 1000, 9999, true, 0.9999f, "one tick before the end"},
        {10000, 0, 99000, 1000, 3000, false, 0.3f, "speed 0 stands"},
        {0, 10, 16000, 1000, 0, false, 0, "a clip of no length stands at 0"},
        {0, 10, 16000, 1000, 0, true, 0, "a clip of no length played once too"},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(calculateAnimationTime(c.length, c.speed, c.ticks, c.start, c.instanceTicks, c.once), c.want) << c.why;
}

}  // namespace
}  // namespace GPUAnimation
