/*
 * Banks run time in seconds at Stop, adds the current run when read, and lets Tick turn the growth
 * since the last Tick into scaled milliseconds.
 */
#include "gpu_instancing/engine/StopWatchTimer.h"

#include <algorithm>

#include "engine/runtime/Clock.h"

namespace GPUInstance {

void StopWatchTimer::Start() {
    if (mRunning) return;
    mStartedAt = engine::MonotonicClock::Now();
    mRunning = true;
}

void StopWatchTimer::Stop() {
    if (!mRunning) return;
    mBankedSeconds += engine::MonotonicClock::Now() - mStartedAt;
    mRunning = false;
}

void StopWatchTimer::Restart() {
    // Reset goes first because it clears mRunning; otherwise Start would return early on a running
    // stopwatch.
    Reset();
    Start();
}

void StopWatchTimer::Reset() {
    ClearScaledTime();
    mRunning = false;
    mBankedSeconds = 0;
}

double StopWatchTimer::Tick() {
    TimeMultiplier = std::max(TimeMultiplier, 0.0);
    const double elapsed = ElapsedMilliseconds();
    // At multiplier 2, moving from 10 to 15 real milliseconds adds 10.
    _modified_time += TimeMultiplier * (elapsed - _previous_true_elapsed);
    _previous_true_elapsed = elapsed;
    return _modified_time;
}

double StopWatchTimer::ElapsedMilliseconds() const {
    const double running = mRunning ? engine::MonotonicClock::Now() - mStartedAt : 0.0;
    return (mBankedSeconds + running) * 1000.0;
}

void StopWatchTimer::ClearScaledTime() {
    _modified_time = 0;
    _previous_true_elapsed = 0;
    TimeMultiplier = 1.0;
}

}  // namespace GPUInstance
