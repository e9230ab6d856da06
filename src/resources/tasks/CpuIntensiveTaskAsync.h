#pragma once
// Runs one piece of work on a background thread behind a counting gate per kind of task; the
// gate's size can be changed at run time.
#include <functional>
#include <future>
#include <stop_token>

namespace Qolibs {

class CpuIntensiveTaskAsync {
public:
    enum class TaskType { Default = 0, Download = 1 };

    CpuIntensiveTaskAsync(std::function<void()> cpuIntensiveWork, TaskType taskType);

    // Completes once the work has ended or was cancelled while waiting for the gate. The work
    // may refer to nothing that dies before that.
    std::future<void> StartRunAsync();
    void Cancel();

    // One limit is shared by both kinds: a value equal to the last one set changes nothing.
    // Otherwise the kind's gate grows so that, idle, it admits `value` pieces of work; a value at
    // or below its free permits throws ArgumentOutOfRangeException with the limit already taken.
    static void SetMaxThreads(int value, TaskType taskType);
    static int FreePermits(TaskType taskType);
    // How many times work of that kind looked for a permit and found none: a test waits on it to
    // know that work is held at the gate before it checks that none got past.
    static int PermitRefusals(TaskType taskType);

private:
    struct Run;
    static void RunAsync(const Run& run);

    const std::function<void()> cpuIntensiveWork;
    std::stop_source cts;
    const TaskType taskType;
};

}  // namespace Qolibs
