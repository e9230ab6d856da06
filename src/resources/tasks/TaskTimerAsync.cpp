/*
 * Runs a countdown on a background task that works on the Shared block, not on the timer, so the
 * timer may go away first. Each start gets its own stop source and end signal; the token tells an
 * old countdown that it no longer owns the shared state. The timer itself is reached only through
 * owner, under ownerMutex.
 */
#include "resources/tasks/TaskTimerAsync.h"

#include "engine/runtime/Clock.h"
#include "resources/tasks/MonotonicWait.h"

namespace Qolibs {

namespace {
// Fulfils the start's future however the countdown ends, also when it never got to run.
struct EndSignal {
    // The task's function shares ownership of the signal, so the future completes when the last
    // copy of it is destroyed.
    std::promise<void> ended;
    ~EndSignal() { ended.set_value(); }
};
}  // namespace

TaskTimerAsync::TaskTimerAsync(float durationSeconds)
    : timerDuration(durationSeconds), mShared(std::make_shared<Shared>()) {
    mShared->remainingTime = durationSeconds;
    mShared->owner = this;
}

TaskTimerAsync::~TaskTimerAsync() {
    StopTimer();
    std::lock_guard lock(mShared->ownerMutex);
    mShared->owner = nullptr;
}

std::shared_future<void> TaskTimerAsync::StartTimerAsync() {
    if (mShared->isRunning) {
        std::promise<void> done;
        done.set_value();
        return done.get_future().share();
    }
    mShared->isRunning = true;
    // A stop request cannot be taken back, so each start needs a new source; the earlier countdown
    // keeps its old token and stays stopped.
    cancellationTokenSource = std::stop_source();
    auto signal = std::make_shared<EndSignal>();
    std::shared_future<void> ended = signal->ended.get_future().share();
    timerTask = AsyncMgr::Instance()->StartAsyncTask(
        [shared = mShared, stop = cancellationTokenSource.get_token(), signal, start = engine::MonotonicClock::Now()] {
            Countdown(shared, stop, start);
        });
    return ended;
}

// The seconds count from the start, not from whenever the background thread got going.
void TaskTimerAsync::Countdown(const std::shared_ptr<Shared>& shared, std::stop_token stop, double start) {
    for (int second = 1; shared->remainingTime > 0 && !stop.stop_requested(); ++second) {
        // From a start at 10, a duration of 2.5 waits until 11, 12 and 13 and leaves 1.5, 0.5 and
        // -0.5, so it ends after three seconds. The wait ignores stop requests, so a stopped
        // countdown ends at its next full second.
        MonotonicWait::DelayUntil(start + second);
        // A stopped countdown leaves the timer alone: a later start owns it now.
        if (!stop.stop_requested()) shared->remainingTime = shared->remainingTime - 1;
    }
    if (stop.stop_requested()) return;
    std::function<void()> action;
    {
        std::lock_guard lock(shared->ownerMutex);
        // Copied under the lock and called outside it, since the destructor takes the same mutex
        // and the action may destroy the timer.
        if (shared->owner != nullptr) action = shared->owner->TimerEndedAction;
    }
    if (action) action();
    // Cleared after the action, so the timer still reads as timed out while it runs. If the action
    // stops and restarts the timer, the token check leaves the new start's flag alone.
    if (!stop.stop_requested()) shared->isRunning = false;
}

void TaskTimerAsync::StopTimer() {
    if (!mShared->isRunning) return;
    mShared->isRunning = false;
    cancellationTokenSource.request_stop();
    AsyncMgr::Instance()->StopAsyncTask(timerTask);
    mShared->remainingTime = timerDuration;
}

void TaskTimerAsync::ResetTimer() { mShared->remainingTime = timerDuration; }

bool TaskTimerAsync::IsRunningAndTimeout() const { return mShared->isRunning && mShared->remainingTime <= 0; }

float TaskTimerAsync::RemainingTime() const { return mShared->remainingTime; }

}  // namespace Qolibs
