/*
 * Serves monotonic and wall time from two separate states, each with its own mutex and an optional
 * override. While an override is set, readings come from it; otherwise they come from the standard
 * clocks. Overriding one clock leaves the other alone.
 */
#include "engine/runtime/Clock.h"

#include <mutex>
#include <optional>
#include <thread>

namespace engine {
namespace {
struct MonotonicState {
    std::mutex mutex;
    // Empty means real time; a value is the virtual reading itself, in seconds.
    std::optional<double> virtualNow;
};
MonotonicState& monotonic() {
    static MonotonicState s;
    return s;
}

double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct WallState {
    std::mutex mutex;
    std::optional<WallClock::TimePoint> pinned;
};
WallState& wall() {
    static WallState s;
    return s;
}
}  // namespace

double MonotonicClock::Now() {
    std::lock_guard lock(monotonic().mutex);
    return monotonic().virtualNow ? *monotonic().virtualNow : RealSeconds();
}

void MonotonicClock::UseVirtual(bool useVirtual) {
    std::lock_guard lock(monotonic().mutex);
    auto& now = monotonic().virtualNow;
    if (!useVirtual) {
        now.reset();
    } else if (!now) {
        // Seeded from the real clock, so readings do not jump back on the switch. Asking again
        // while already virtual keeps the time advanced so far.
        now = RealSeconds();
    }
}

bool MonotonicClock::IsVirtual() {
    std::lock_guard lock(monotonic().mutex);
    return monotonic().virtualNow.has_value();
}

void MonotonicClock::Advance(double seconds) {
    std::lock_guard lock(monotonic().mutex);
    // Does nothing in real time.
    if (monotonic().virtualNow) *monotonic().virtualNow += seconds;
}

void MonotonicClock::SleepFor(double seconds) {
    if (seconds <= 0) return;
    {
        // The lock ends with this block, so a real sleep below does not hold up other threads
        // reading the clock.
        std::lock_guard lock(monotonic().mutex);
        if (monotonic().virtualNow) {
            *monotonic().virtualNow += seconds;
            return;
        }
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

WallClock::TimePoint WallClock::Now() {
    std::lock_guard lock(wall().mutex);
    return wall().pinned ? *wall().pinned : std::chrono::system_clock::now();
}

void WallClock::Set(TimePoint instant) {
    std::lock_guard lock(wall().mutex);
    wall().pinned = instant;
}

void WallClock::UseReal() {
    std::lock_guard lock(wall().mutex);
    wall().pinned.reset();
}

}  // namespace engine
