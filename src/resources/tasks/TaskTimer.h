#pragma once
// A countdown that runs frame by frame in a routine on the main thread. Once it has reached zero
// it stays running (and timed out) until StopTimer.
#include <functional>

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace Qolibs {

class TaskTimer {
public:
    explicit TaskTimer(float durationSeconds);
    ~TaskTimer();
    TaskTimer(const TaskTimer&) = delete;
    TaskTimer& operator=(const TaskTimer&) = delete;

    void StartTimer();
    void StopTimer();
    void ResetTimer();
    bool IsRunningAndTimeout() const;

    std::function<void()> TimerEndedAction;

private:
    engine::Routine Countdown();

    float timerDuration;
    float remainingTime;
    bool isRunning = false;
    engine::RoutineHandle timerCoroutine;
};

}  // namespace Qolibs
