/*
 * Counts down by the frame time in a routine that StartTimer launches and StopTimer ends.
 * isRunning stays true after zero, so a new start needs StopTimer first, which also refills the
 * time.
 */
#include "resources/tasks/TaskTimer.h"

#include "core/runtime/CoroutineMgr.h"
#include "engine/runtime/Time.h"

namespace Qolibs {

TaskTimer::TaskTimer(float durationSeconds) : timerDuration(durationSeconds), remainingTime(durationSeconds) {}

// The routine refers to this timer, so it must not outlive it.
TaskTimer::~TaskTimer() { StopTimer(); }

void TaskTimer::StartTimer() {
    if (isRunning) return;
    isRunning = true;
    timerCoroutine = CoroutineMgr::Instance().StartCoroutine(Countdown());
}

void TaskTimer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    CoroutineMgr::Instance().StopCoroutine(timerCoroutine);
    timerCoroutine = {};
    remainingTime = timerDuration;
}

void TaskTimer::ResetTimer() { remainingTime = timerDuration; }

bool TaskTimer::IsRunningAndTimeout() const { return isRunning && remainingTime <= 0; }

engine::Routine TaskTimer::Countdown() {
    // One second at 0.25 per frame reaches 0 on the fourth pass; the action follows a frame later,
    // when the loop test fails. A duration of 0 or less skips the loop and goes straight to the
    // action.
    while (remainingTime > 0) {
        remainingTime -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (TimerEndedAction) TimerEndedAction();
}

}  // namespace Qolibs
