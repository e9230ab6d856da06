#pragma once
// The instance mesh engine's time unit: ticks of 1/10,000 s, stepped in whole milliseconds.
// GlobalTimeSpeed scales every step; nothing in the system changes it (tests do). Main thread.
#include <cstdint>

namespace GPUInstance {

class StopWatchTimer;

class Ticks {
public:
    static constexpr std::uint32_t TicksPerSecond = 10000;
    // The single-precision value of 0.0001, as the kernels see it.
    static constexpr double SecondsPerTick = 9.999999747378752e-05;
    static inline double GlobalTimeSpeed = 1.0;

    // The step from `ticks` to the stopwatch's scaled reading, in whole milliseconds (multiples of
    // 10 ticks); the fraction left over counts in a later step, since each is measured against the
    // running total.
    static std::uint64_t CalcDeltaTicks(std::uint64_t ticks, StopWatchTimer& s);
};

}  // namespace GPUInstance
