#pragma once
// The two clocks code may read instead of std::chrono: a monotonic one for stopwatches, time-outs
// and frame pacing, and a wall clock for stamps and names. Tests switch either to a value they
// control, so nothing time-dependent has to wait for real time to pass.
#include <chrono>

namespace engine {

class MonotonicClock {
public:
    // Seconds on a steady scale; only differences mean anything.
    static double Now();
    // Virtual time starts at the current reading and moves only through Advance (and SleepFor).
    static void UseVirtual(bool useVirtual);
    static bool IsVirtual();
    static void Advance(double seconds);
    // Blocks for that long in real time; under virtual time it advances the clock instead.
    static void SleepFor(double seconds);
};

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Pins the clock at that instant until UseReal.
    static void Set(TimePoint instant);
    static void UseReal();
};

}  // namespace engine
