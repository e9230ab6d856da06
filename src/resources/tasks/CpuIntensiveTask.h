#pragma once
// Runs one piece of blocking work on a thread of its own while a routine on the main thread
// waits for it, frame by frame. At most maxThreads pieces run at once across the program; a
// piece beyond that waits in its routine.
#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>

#include "engine/scene/Routine.h"

namespace Qolibs {

class CpuIntensiveTask {
public:
    explicit CpuIntensiveTask(std::function<void()> cpuIntensiveWork);
    // Cancelling ends only the wait, never the work, so the object waits here for its thread.
    ~CpuIntensiveTask();
    CpuIntensiveTask(const CpuIntensiveTask&) = delete;
    CpuIntensiveTask& operator=(const CpuIntensiveTask&) = delete;

    // The waiting routine; it refers to this object, which must outlive it.
    engine::Routine Run();
    void StartRun();
    void Cancel();

    static void SetMaxThreads(int value);
    static int CurrentThreads();

private:
    void RunWork();

    static std::atomic<int> maxThreads;
    static std::atomic<int> currentThreads;

    const std::function<void()> cpuIntensiveWork;
    std::atomic<bool> isWorkDone{false};
    std::stop_source cts;
    std::jthread mThread;
};

}  // namespace Qolibs
