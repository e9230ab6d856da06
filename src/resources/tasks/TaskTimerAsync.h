#pragma once
// A countdown in whole seconds on a background task. It is no longer running once the countdown
// has ended, so it reads as timed out only between the last second and that end. The ended action
// runs on the background thread.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>

#include "core/runtime/AsyncMgr.h"

namespace Qolibs {

class TaskTimerAsync {
public:
    explicit TaskTimerAsync(float durationSeconds);
    // Stops a running countdown: a dropped timer never calls its action.
    ~TaskTimerAsync();
    TaskTimerAsync(const TaskTimerAsync&) = delete;
    TaskTimerAsync& operator=(const TaskTimerAsync&) = delete;

    // Completes when this start's countdown ends; at once when the timer is already running.
    std::shared_future<void> StartTimerAsync();
    void StopTimer();
    void ResetTimer();
    bool IsRunningAndTimeout() const;
    float RemainingTime() const;

    std::function<void()> TimerEndedAction;

private:
    // What a countdown shares with its timer; the countdown may outlive the timer object.
    struct Shared {
        std::atomic<float> remainingTime;
        std::atomic<bool> isRunning{false};
        std::mutex ownerMutex;
        TaskTimerAsync* owner;
    };

    static void Countdown(const std::shared_ptr<Shared>& shared, std::stop_token stop, double start);

    float timerDuration;
    std::shared_ptr<Shared> mShared;
    AsyncMgr::Task timerTask;
    std::stop_source cancellationTokenSource;
};

}  // namespace Qolibs
